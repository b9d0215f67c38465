/*
 * Builds the made-up disc, writes it out as a game folder, and runs the audio extraction over it
 * to see that absent sound data doesn't make the family fail. The parsed executable, the catalogue
 * and the opened source are put into one GameDisc, in that order, before the extraction reads it.
 * Its printed output, the four tables it writes and the manifest entries are then checked.
 */
#include "make_test_disc/disc_audio.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/families.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/game_disc.h"
#include "support/test_support.h"

// The audio family runs whole on the made-up copy: its banks are absent (counted unread),
// its stages enter known ambiences, and no track or movie is on the disc.
TEST(AudioFamily, RunsWholeOnTheMadeUpDisc)
{
    qt_test::TempDir dir;
    std::vector<TestDiscFile> files;
    std::string error;
    ASSERT_TRUE(build_test_disc(1, files, error)) << error;
    // The disc's files can lie in subfolders, so each parent folder is made before its file is
    // written.
    for (const TestDiscFile& file : files) {
        std::filesystem::create_directories((dir / "game" / file.path).parent_path());
        qt_test::write_file(dir / "game" / file.path, std::string(file.bytes.begin(), file.bytes.end()));
    }
    GameDisc disc;
    // The first file of the disc is the executable. It has to be parsed before the catalogue on
    // the next line is read from it.
    ASSERT_TRUE(xbe_parse(disc.xbe, files.at(0).bytes, "default.xbe", error)) << error;
    read_game_catalogue(disc.xbe, disc.binlinks, disc.assets);
    SourceFailure failure = SourceFailure::none;
    ASSERT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
    ExtractContext context;
    context.out_dir = (dir / "data").string();
    FamilyManifest manifest;
    // Both streams are captured, since the counts go to one and the warnings to the other. The
    // captures end before any assert, so a failure can print them.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool ok = extract::extract_audio(disc, context, manifest);
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ok) << err;
    // Rows of the movie table with an empty name are no movie, told at most once.
    EXPECT_EQ(err.find("audio: movie  is not on the disc"), std::string::npos) << err;
    const std::size_t empty = err.find("with an empty name");
    // Passes when the message is absent or appears once; the second search starts one character
    // later to find a repeat.
    EXPECT_TRUE(empty == std::string::npos || err.find("with an empty name", empty + 1) == std::string::npos)
        << err;
    EXPECT_TRUE(out.starts_with("audio: 0 SE cues decoded, 4 unread\n")) << out;
    EXPECT_NE(out.find("audio: 0 movies copied, 0 ADX tracks decoded\n"), std::string::npos) << out;
    for (const char* file : {"reverb.sexp", "volume.sexp", "music.sexp", "movies.sexp"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data/audio" / file)) << file;
    // Asserted because entries 0 and 4 are read next, the first and the last of the five.
    ASSERT_EQ(manifest.entries.size(), 5u);
    EXPECT_TRUE(manifest.entries[0].starts_with("(dsp-image (asset 1924)"));
    EXPECT_EQ(manifest.entries[4], "(movie-table (table 0x25943c) (file \"audio/movies.sexp\"))");
}
