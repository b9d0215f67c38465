// libFuzzer target for the tournament, music, event and AI table steps: parses the input as
// default.xbe and runs one of the steps' table writers, picked by the input's last byte, into
// one temporary folder reused by every input (one writer a run keeps a run short; the fuzzer
// reaches each). A writer must finish on any executable, whatever its sections hold, and
// write the files it writes over an empty one, which are fifteen for the four steps.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

#include "extract/tables/app_state_table.h"
#include "extract/tables/event_side_tables.h"
#include "extract/tables/event_trigger_table.h"
#include "extract/tables/music_tables.h"
#include "extract/tables/table_steps.h"
#include "extract/tables/tournament_tables.h"
#include "fuzz_check.h"
#include "fuzz_support.h"
#include "setup/game_disc.h"
#include "setup/xbe_image.h"

namespace {

std::string table_steps_dir;
int table_steps_quiet_fd = -1;

using TableStepRun = bool (*)(extract::TablesContext& context);
// The tournament, music, event and AI steps' writers, each step's in its order.
constexpr TableStepRun table_steps_runs[] = {
    extract::write_tournaments_table,    extract::write_tournament_rules_table,
    extract::write_opponent_pools_table, extract::write_day_schedule_table,
    extract::write_shop_stock_tables,    extract::write_tournament_groups_table,
    extract::write_music_files_table,    extract::write_music_catalogue_table,
    extract::write_app_state_table,      extract::write_event_trigger_table,
    extract::write_movie_files_table,    extract::write_help_talk_items_table,
    extract::write_impact_fx_table,      extract::write_ai_tuning_tables,
};
constexpr std::size_t table_steps_count = sizeof table_steps_runs / sizeof table_steps_runs[0];
// The files each writer writes over an executable with no sections.
std::int32_t table_steps_files[table_steps_count] = {};

// Runs one writer over the image with the standard streams quiet; the files it wrote, or -1.
std::int32_t table_steps_run(GameDisc& disc, std::size_t step)
{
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
    const bool ok = table_steps_runs[step](context);
    std::fflush(stdout);
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    close(saved_out);
    close(saved_err);
    CHECK(context.files_written == static_cast<std::int32_t>(manifest.entries.size()));
    return ok ? context.files_written : -1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    table_steps_dir = qt_fuzz::scratch_folder();
    std::filesystem::create_directories(table_steps_dir + "/tables");
    table_steps_quiet_fd = open("/dev/null", O_WRONLY);
    std::int32_t total = 0;
    for (std::size_t step = 0; step < table_steps_count; ++step) {
        GameDisc empty;
        table_steps_files[step] = table_steps_run(empty, step);
        CHECK(table_steps_files[step] > 0);
        total += table_steps_files[step];
    }
    CHECK(total == 15);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameDisc disc;
    std::string error;
    xbe_parse(disc.xbe, std::vector<std::uint8_t>(data, data + size), "default.xbe", error);
    const std::size_t step = size > 0 ? data[size - 1] % table_steps_count : 0;
    CHECK(table_steps_run(disc, step) == table_steps_files[step]);
    return 0;
}
