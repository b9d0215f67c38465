/*
 * Checks the music file list and the song catalogue, both written from a poked image. MusicRun
 * adds a Media/sound folder with chosen file names, which the file list is matched against to fill
 * on_disc and the printed count. The catalogue test needs no such folder and uses a plain
 * TablesRun. The step test runs both writers together and shows that a failure in the first stops
 * the second. Expected rows are spelled out in full, so a change in wrapping, quoting or
 * signedness shows up here.
 */
#include "extract/tables/music_tables.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "game_tables_fixture.h"
#include "table_reader.h"

namespace {

using namespace tables_test;

constexpr std::uint32_t kMusicFiles = 0x254398;
constexpr std::uint32_t kCatalogue = 0x1efcc8;
// A record is 428 bytes, so song 80, the last of the 81, starts at 0x1f8288.
constexpr std::uint32_t kRecord = 0x1ac;

// A run whose game folder holds Media/sound with the given files.
struct MusicRun {
    explicit MusicRun(XbeImage xbe, const std::vector<std::string>& sound_files) : run(std::move(xbe))
    {
        // The run's own temporary directory holds the fake disc, so it can't mix with another
        // test's files.
        const std::filesystem::path sound = run.dir / "game" / "Media" / "sound";
        std::filesystem::create_directories(sound);
        // The files hold a single byte, as these tests look at names and not at sound data.
        for (const std::string& name : sound_files)
            std::ofstream(sound / name) << "x";
        run.disc.source.root = (run.dir / "game").string();
    }
    TablesRun run;
};

TEST(MusicFilesTable, OnDiscFoldsAsciiCaseOnly)
{
    XbeImage xbe = game_tables_xbe();
    // One case each: a match in another case, a wrong extension, a name with a folder in front,
    // mixed case on the table's side, and a file that is absent. Only entries 0 and 3 match, hence
    // the count of 2.
    const char* names[] = {"bgm01.wav", "bgm01.wma", "sound\\bgm01.wav", "Bgm02.Wav", "bgm03.wav"};
    for (std::uint32_t i = 0; i < 5; ++i) {
        // Strings sit 0x40 bytes apart, more than the longest name here needs, and the table holds
        // their addresses.
        poke_string(xbe, kGameTablesStrings + 0x40 * i, names[i]);
        poke_u32(xbe, kMusicFiles + 4 * i, kGameTablesStrings + 0x40 * i);
    }
    MusicRun music(std::move(xbe), {"BGM01.WAV", "bgm02.wav", "other.wav"});
    music.run.disc.source.root = (music.run.dir / "game").string();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(extract::write_music_files_table(music.run.context));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "tables: 2 of 202 music files on the disc\n");
    const std::string text = read_table(music.run, "music_files");
    EXPECT_EQ(text.substr(0, text.find('\n')),
              ";; music_files: music_files (char *) at 0x254398 in the retail XBE, "
              "202 rows. Written by gs_extract (tables);");
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 202u);
    EXPECT_EQ(rows[0], "(music_file (id 0) (file \"bgm01.wav\") (on_disc 1))");
    EXPECT_EQ(rows[1], "(music_file (id 1) (file \"bgm01.wma\") (on_disc 0))");
    // The backslash is escaped in the output, so the single one in the name is written as two.
    EXPECT_EQ(rows[2], "(music_file (id 2) (file \"sound\\\\bgm01.wav\") (on_disc 0))");
    EXPECT_EQ(rows[3], "(music_file (id 3) (file \"Bgm02.Wav\") (on_disc 1))");
    EXPECT_EQ(rows[4], "(music_file (id 4) (file \"bgm03.wav\") (on_disc 0))");
    // Entries 5 to 201 stay zero: a null pointer is written as nil and is never on the disc.
    EXPECT_EQ(rows[201], "(music_file (id 201) (file nil) (on_disc 0))");
}

TEST(MusicFilesTable, EmptyFolderCountsNothing)
{
    // The folder exists but is empty, so one real name and 201 null pointers must all count as
    // missing while the writer still succeeds.
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "bgm01.wav");
    poke_u32(xbe, kMusicFiles, kGameTablesStrings);
    MusicRun music(std::move(xbe), {});
    testing::internal::CaptureStdout();
    ASSERT_TRUE(extract::write_music_files_table(music.run.context));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "tables: 0 of 202 music files on the disc\n");
}

TEST(MusicTableStep, CountPrintedEvenWhenTheFileFailsAndTheCatalogueIsNotTried)
{
    MusicRun music(game_tables_xbe(), {});
    // A directory at the output path makes the file impossible to open for writing.
    // create_directory makes just the last part of the path, so the run's tables folder has to
    // exist by now.
    std::filesystem::create_directory(music.run.dir / "tables" / "music_files.sexp");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(extract::run_music_table_writers(music.run.context));
    const std::string err = testing::internal::GetCapturedStderr();
    // The count goes out even though the file could not be written, so it doesn't depend on the
    // write's success.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "tables: 0 of 202 music files on the disc\n");
    EXPECT_NE(err.find("tables: can't write"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(music.run.dir / "tables" / "music.sexp"));
    EXPECT_EQ(music.run.context.files_written, 0);

    // The same empty image without the obstacle: both files are written, which shows that the
    // blocked path alone caused the failure above.
    MusicRun whole(game_tables_xbe(), {});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(extract::run_music_table_writers(whole.run.context));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(whole.run.context.files_written, 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(whole.run.dir / "tables" / "music.sexp"));
}

TEST(MusicCatalogueTable, FieldsTextsAndBio)
{
    XbeImage xbe = game_tables_xbe();
    poke_i32(xbe, kCatalogue, 17);
    // The title starts at 0x004 and takes 101 bytes, ending right where the artist begins at
    // 0x069. It is poked without a terminator so that the reader has to stop at the field's
    // length.
    const std::string full_title(101, 'T');
    poke_bytes(xbe, kCatalogue + 0x004, full_title.data(), full_title.size());
    poke_string(xbe, kCatalogue + 0x069, "An \"Artist\"");
    poke_string(xbe, kCatalogue + 0x133, "C");
    poke_i32(xbe, kCatalogue + 0x198, 1500);
    poke_i32(xbe, kCatalogue + 0x19c, -1);
    // The bio is written as an address, not followed to a text; zero in the next record comes out
    // as nil.
    poke_u32(xbe, kCatalogue + 0x1a0, 0x1de230);
    poke_i32(xbe, kCatalogue + 0x1a4, 1786);
    poke_i32(xbe, kCatalogue + 0x1a8, 1908);
    // Reaches the last record, so a wrong record size or row count would miss the -5.
    poke_i32(xbe, kCatalogue + kRecord * 80, -5);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_music_catalogue_table(run.context));
    const std::string text = read_table(run, "music");
    EXPECT_EQ(
        text.substr(0, text.find('\n')),
        ";; music: music_sonic_amp_catalogue (MusicRecord) at 0x1efcc8 in the retail XBE, 81 rows. Written "
        "by gs_extract (tables);");
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 81u);
    // The title fills its field, so it is written whole and no more of the artist joins it.
    EXPECT_EQ(
        rows[0],
        "(song (id 0) (wave 17)\n  (title \"" + full_title +
            "\")\n  (artist \"An \\\"Artist\\\"\") (lyricist \"\") (composer \"C\") (jacket_sprite 1500) "
            "(chart_sprite -1)\n  (bio 0x1de230) (listen_sprite_a 1786) (listen_sprite_b 1908))");
    EXPECT_EQ(
        rows[1],
        "(song (id 1) (wave 0) (title \"\") (artist \"\") (lyricist \"\") (composer \"\") (jacket_sprite 0)\n"
        "  (chart_sprite 0) (bio nil) (listen_sprite_a 0) (listen_sprite_b 0))");
    // rfind from position 0 is a starts-with test; the rest of the row doesn't matter here.
    EXPECT_EQ(rows[80].rfind("(song (id 80) (wave -5) ", 0), 0u) << rows[80];
    // The quoted artist's escapes and the wrapped rows split alike by a reader of its own.
    const TableForms forms = read_table_forms(run.dir / "tables" / "music.sexp");
    // Reads the file a second way: the form count, texts and heads must agree with the line-based
    // split above.
    EXPECT_EQ(forms.count, 81);
    EXPECT_EQ(forms.forms, rows);
    EXPECT_EQ(forms.heads, std::vector<std::string>(81, "song"));
}

} // namespace
