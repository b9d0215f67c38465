// libFuzzer target for the tournament, music, event and AI table steps: parses the input as
// default.xbe and runs the steps into one temporary folder, reused by every input. The steps
// must finish on any executable, whatever its sections hold.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

#include "extract/tables/table_steps.h"
#include "fuzz_check.h"
#include "fuzz_support.h"
#include "setup/game_disc.h"
#include "setup/xbe_image.h"

namespace {

std::string table_steps_dir;
int table_steps_quiet_fd = -1;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    table_steps_dir = qt_fuzz::scratch_folder();
    std::filesystem::create_directories(table_steps_dir + "/tables");
    table_steps_quiet_fd = open("/dev/null", O_WRONLY);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameDisc disc;
    std::string error;
    xbe_parse(disc.xbe, std::vector<std::uint8_t>(data, data + size), "default.xbe", error);
    // No game folder: the music step lists nothing.
    disc.source.root = table_steps_dir + "/no_game";
    FamilyManifest manifest;
    extract::TablesContext context{disc, disc.xbe, table_steps_dir + "/tables", manifest, {}, 0, 0};

    const int saved_out = dup(1);
    const int saved_err = dup(2);
    if (table_steps_quiet_fd >= 0) {
        dup2(table_steps_quiet_fd, 1);
        dup2(table_steps_quiet_fd, 2);
    }
    const bool tournaments = extract::run_tournament_table_writers(context);
    const bool music = extract::run_music_table_writers(context);
    const bool events = extract::run_event_table_writers(context);
    const bool ai = extract::write_ai_tuning_tables(context);
    std::fflush(stdout);
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    close(saved_out);
    close(saved_err);

    CHECK(tournaments && music && events && ai);
    CHECK(context.files_written == 15);
    CHECK(manifest.entries.size() == 15);
    return 0;
}
