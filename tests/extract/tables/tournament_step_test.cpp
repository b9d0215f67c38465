/*
 * Runs the tournament table step and the ai tuning writer on a made-up game image, first with
 * every path free and then with a folder standing where an output file should go.
 * tourney_step_files holds both the expected order and the row counts, and its index is matched
 * against the manifest's, so a change in the step's order has to be made there too. A failure is
 * judged by the captured error text, the files_written count, the manifest and the disk.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// The step's files in the order it writes them, with their row counts.
struct TourneyStepFile {
    const char* name;
    std::size_t rows;
};

const TourneyStepFile tourney_step_files[] = {
    {"tournaments", 56},  {"tournament_rules", 28}, {"opponent_pools", 272},
    {"day_schedule", 60}, {"shop_stock", 248},      {"tournament_groups", 5},
};

TEST(TournamentStep, WritesSixFilesInOrder)
{
    TablesRun run(game_tables_xbe());
    ASSERT_TRUE(extract::run_tournament_table_writers(run.context));
    EXPECT_EQ(run.context.files_written, 6);
    ASSERT_EQ(run.manifest.entries.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const TourneyStepFile& file = tourney_step_files[i];
        // Just the head and the tail of an entry are checked here; the source name and address
        // between them depend on the table.
        EXPECT_TRUE(run.manifest.entries[i].starts_with(std::string("(table (file \"tables/") + file.name +
                                                        ".sexp\") "))
            << run.manifest.entries[i];
        EXPECT_TRUE(run.manifest.entries[i].ends_with(" (rows " + std::to_string(file.rows) + "))"))
            << run.manifest.entries[i];
        EXPECT_EQ(table_rows(read_table(run, file.name)).size(), file.rows) << file.name;
    }
}

// A folder where a file goes: the step fails with its path, writes nothing after it and
// keeps what came before.
TEST(TournamentStep, StopsAtTheFirstFileItCannotWrite)
{
    for (std::size_t blocked = 0; blocked < 6; ++blocked) {
        const std::string file = std::string(tourney_step_files[blocked].name) + ".sexp";
        TablesRun run(game_tables_xbe());
        // A folder can't be opened for writing as a file, so the write fails even for a user whom
        // file permissions would not stop.
        std::filesystem::create_directories(run.dir / "tables" / file);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(extract::run_tournament_table_writers(run.context)) << file;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "tables: can't write " + (run.dir / "tables").string() + "/" + file + "\n");
        // The blocked index equals the number of files written before it: with opponent_pools
        // blocked, index 2, both the count and the manifest stop at 2.
        EXPECT_EQ(run.context.files_written, static_cast<int>(blocked)) << file;
        EXPECT_EQ(run.manifest.entries.size(), blocked) << file;
        for (std::size_t other = 0; other < 6; ++other) {
            if (other == blocked)
                continue;
            const std::filesystem::path path =
                run.dir / "tables" / (std::string(tourney_step_files[other].name) + ".sexp");
            EXPECT_EQ(std::filesystem::is_regular_file(path), other < blocked) << file << " " << path;
        }
    }
}

TEST(AiTuningTable, FailsOnAFileItCannotWrite)
{
    TablesRun run(game_tables_xbe());
    std::filesystem::create_directories(run.dir / "tables" / "ai.sexp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(extract::write_ai_tuning_tables(run.context));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tables: can't write " + (run.dir / "tables").string() + "/ai.sexp\n");
    EXPECT_EQ(run.context.files_written, 0);
    EXPECT_TRUE(run.manifest.entries.empty());
}

} // namespace
