/*
 * Checks the writers of the side tables by poking a few records into a test image, running one
 * writer on it and comparing the rows of the file it wrote as text. The image is moved into a
 * TablesRun, so every poke has to come before that. The run then holds the output directory, the
 * manifest and the count of written files that the tests look at. The last test runs the whole
 * step, which adds the order of the files and the stop at a failure.
 */
#include "extract/tables/event_side_tables.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// Image addresses of the tables. The pokes below step 8 bytes per subtitle and 12 bytes per help
// or impact record.
constexpr std::uint32_t kMovies = 0x25943c;
constexpr std::uint32_t kSubtitles = 0x17cf88;
constexpr std::uint32_t kHelp = 0x1de000;
constexpr std::uint32_t kImpact = 0x253320;

// Without a line end, find gives npos and the whole text comes back.
std::string header_of(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

TEST(MovieFilesTable, MoviesAndSubtitlesUpToTheEndRecord)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "opening.sfd");
    poke_string(xbe, kGameTablesStrings + 0x20, "a \"line\"");
    poke_u32(xbe, kMovies, kGameTablesStrings);
    // Start and end are signed 16-bit values: 0xfffe has to come out as -2, and the 0x8000 below
    // as -32768.
    poke_u16(xbe, kSubtitles, 0xfffe);
    poke_u16(xbe, kSubtitles + 2, 90);
    poke_u32(xbe, kSubtitles + 4, kGameTablesStrings + 0x20);
    poke_u16(xbe, kSubtitles + 8, 100);
    poke_u16(xbe, kSubtitles + 10, 0x8000);
    // Record 2 starts with the end mark 0xffff. Record 3 behind it gets a start of 7, which would
    // show up as an extra row if the writer read on.
    poke_u16(xbe, kSubtitles + 16, 0xffff);
    poke_u16(xbe, kSubtitles + 24, 7);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_movie_files_table(run.context));
    EXPECT_EQ(run.context.files_written, 2);

    const std::vector<std::string> movies = table_rows(read_table(run, "movies"));
    ASSERT_EQ(movies.size(), 11u);
    EXPECT_EQ(movies[0], "(movie (id 0) (file \"opening.sfd\"))");
    // The last movie's pointer was never poked, and a missing string is written as nil, without
    // quotes.
    EXPECT_EQ(movies[10], "(movie (id 10) (file nil))");

    const std::string text = read_table(run, "ending_subtitles");
    EXPECT_EQ(header_of(text),
              ";; ending_subtitles: ending_subtitles (Subtitle) at 0x17cf88 in the retail XBE, 2 "
              "rows. Written by gs_extract (tables);");
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "(subtitle (id 0) (start -2) (end 90) (text \"a \\\"line\\\"\"))");
    EXPECT_EQ(rows[1], "(subtitle (id 1) (start 100) (end -32768) (text nil))");
}

// The end mark at the first record, at the last of 64 and just past them.
TEST(MovieFilesTable, SubtitleCountsAtTheEdges)
{
    struct Case {
        std::uint32_t end_record; // 64 for none
        std::size_t rows;
    };
    for (const Case c : {Case{0, 0}, Case{63, 63}, Case{64, 64}}) {
        XbeImage xbe = game_tables_xbe();
        // Seventy starts are poked, so there is data to read behind each expected end. Start is
        // three times the index, which ties a row to its record: with 63 rows the last one has id
        // 62 and start 186.
        for (std::uint32_t i = 0; i < 70; ++i)
            poke_u16(xbe, kSubtitles + 8 * i, static_cast<std::uint16_t>(i == c.end_record ? 0xffff : i * 3));
        TablesRun run(std::move(xbe));
        ASSERT_TRUE(extract::write_movie_files_table(run.context));
        const std::string text = read_table(run, "ending_subtitles");
        // The space before the number keeps a longer count from matching, as "10 rows." would for
        // 0.
        EXPECT_NE(header_of(text).find(" " + std::to_string(c.rows) + " rows."), std::string::npos)
            << header_of(text);
        const std::vector<std::string> rows = table_rows(text);
        EXPECT_EQ(rows.size(), c.rows);
        // The size check above doesn't end the test, so an empty list must be kept away from
        // back() and from c.rows - 1, which would wrap around.
        if (!rows.empty()) {
            // rfind with position 0 matches only at the start of the row, so this is a prefix test
            // that leaves end and text open.
            EXPECT_EQ(rows.back().rfind("(subtitle (id " + std::to_string(c.rows - 1) + ") (start " +
                                            std::to_string(3 * (c.rows - 1)) + ") ",
                                        0),
                      0u)
                << rows.back();
        }
    }
}

TEST(HelpTalkItemsTable, StatesByNameAndLabels)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "Story");
    // Parent 35 is one more than the last id, 34, and is still written as it stands.
    poke_u16(xbe, kHelp, 35);
    poke_u16(xbe, kHelp + 2, 159);
    poke_u32(xbe, kHelp + 4, kGameTablesStrings);
    // The word at offset 8 has no field in the row. Its decimal form is 305419896, which the last
    // check looks for in the whole text.
    poke_u32(xbe, kHelp + 8, 0x12345678);
    poke_u16(xbe, kHelp + 12, 0);
    // State 0x80 has a name made from its hex value, talk_80, while the number beside it is
    // decimal, 128.
    poke_u16(xbe, kHelp + 14, 0x80);
    // Record 34 is the last one, so this also shows that the table is read to its end. Both halves
    // are signed: 0xffff gives -1.
    poke_u16(xbe, kHelp + 12 * 34, 0xffff);
    poke_u16(xbe, kHelp + 12 * 34 + 2, 0xffff);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_help_talk_items_table(run.context));
    const std::string text = read_table(run, "pepper_talk");
    EXPECT_EQ(header_of(text),
              ";; pepper_talk: pepper_talk_items (PepperTalkItem) at 0x1de000 in the retail XBE, "
              "35 rows. Written by gs_extract (tables);");
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 35u);
    EXPECT_EQ(rows[0], "(item (id 0) (parent 35) (state 159 none) (label \"Story\"))");
    EXPECT_EQ(rows[1], "(item (id 1) (parent 0) (state 128 talk_80) (label nil))");
    EXPECT_EQ(rows[34], "(item (id 34) (parent -1) (state -1 unknown) (label nil))");
    EXPECT_EQ(text.find("305419896"), std::string::npos);
}

TEST(ImpactFxTable, ScaleEffectSetAndMark)
{
    XbeImage xbe = game_tables_xbe();
    poke_f32(xbe, kImpact, 1.5f);
    poke_i32(xbe, kImpact + 4, -3);
    poke_u8(xbe, kImpact + 8, 255);
    // The byte after the mark must not reach the row. The mark is a single unsigned byte, hence
    // 255 and not -1 or a wider number.
    poke_u8(xbe, kImpact + 9, 0x77);
    poke_f32(xbe, kImpact + 12 * 10, 0.1f);
    poke_i32(xbe, kImpact + 12 * 10 + 4, 12);
    poke_u8(xbe, kImpact + 12 * 10 + 8, 1);
    // Record 11 lies just past the table, and the count of 11 rows shows that it is left out.
    poke_f32(xbe, kImpact + 12 * 11, 9.0f);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_impact_fx_table(run.context));
    const std::vector<std::string> rows = table_rows(read_table(run, "impact_fx"));
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], "(impact_fx (id 0) (scale 1.5) (effect_set -3) (mark 255))");
    EXPECT_EQ(rows[1], "(impact_fx (id 1) (scale 0) (effect_set 0) (mark 0))");
    EXPECT_EQ(rows[10], "(impact_fx (id 10) (scale 0.1) (effect_set 12) (mark 1))");
}

// The list is in writing order, and the manifest entries are compared with it by position.
TEST(EventTableStep, WritesTheSixFilesAndStopsAtTheFirstFailure)
{
    const std::vector<std::string> files = {"states",           "event_triggers", "movies",
                                            "ending_subtitles", "pepper_talk",    "impact_fx"};
    {
        TablesRun run(game_tables_xbe());
        // The captured text is dropped: what the step prints on success is not part of this test.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(extract::run_event_table_writers(run.context));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.context.files_written, 6);
        // This has to be an ASSERT, as the loop below indexes the entries by the list's size.
        ASSERT_EQ(run.manifest.entries.size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_NE(run.manifest.entries[i].find("\"tables/" + files[i] + ".sexp\""), std::string::npos)
                << run.manifest.entries[i];
    }
    TablesRun run(game_tables_xbe());
    // A directory in the file's place makes opening it for writing fail. The two files before it
    // in the order must stay, and ending_subtitles, which comes from the same writer as movies,
    // must not appear.
    std::filesystem::create_directory(run.dir / "tables" / "movies.sexp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(extract::run_event_table_writers(run.context));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("tables: can't write " + (run.dir / "tables" / "movies.sexp").string()),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(run.dir / "tables" / "states.sexp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(run.dir / "tables" / "event_triggers.sexp"));
    for (const char* absent : {"ending_subtitles", "pepper_talk", "impact_fx"})
        EXPECT_FALSE(std::filesystem::exists(run.dir / "tables" / (std::string(absent) + ".sexp"))) << absent;
    // Only finished files count, so the failed one isn't included.
    EXPECT_EQ(run.context.files_written, 2);
}

} // namespace
