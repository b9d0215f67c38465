/*
 * Checks a data folder for its manifest, and answers a request for setup with a message on stderr
 * and kSetupFailed, without opening a window.
 */
#include "setup/first_run_setup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

bool game_data_present(const std::string& data_dir)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(data_dir) / "manifest.sexp", error);
}

int run_setup(const std::string& data_dir)
{
    std::fprintf(stderr, "setup: no first-run setup in this build; %s holds no game data\n",
                 data_dir.c_str());
    return kSetupFailed;
}
