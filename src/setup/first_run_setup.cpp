#include "setup/first_run_setup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/launch_options.h"

bool game_data_present(const LaunchOptions& options)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(options.data_dir) / "manifest.sexp", error);
}

int run_setup(const LaunchOptions& options)
{
    std::fprintf(stderr, "setup: no first-run setup in this build; %s holds no game data\n",
                 options.data_dir.c_str());
    return setup_failed;
}
