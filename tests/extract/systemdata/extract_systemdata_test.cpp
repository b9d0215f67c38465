/*
 * Runs the systemdata family end to end on a temporary game folder and checks its result, printed
 * lines, manifest entries and PNG files. SystemdataDisc has a Python script make the source
 * pictures and opens the folder as a game source; run_systemdata then calls the extractor with
 * stdout and stderr captured. The same script decodes the PNGs through Pillow, and their pixels
 * are compared with what convert_system_picture returns for the same source bytes.
 */
#include "extract/families.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/systemdata/system_picture.h"
#include "setup/game_source.h"
#include "support/test_support.h"

namespace {

// The arguments pass through a shell, so callers put single quotes round each path. The result is
// that of std::system, 0 when the script succeeds.
int systemdata_fixtures_run(const std::string& arguments)
{
    const std::string command =
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_SYSTEM_PICTURE_FIXTURES + "' " + arguments;
    return std::system(command.c_str());
}

std::vector<std::uint8_t> systemdata_bytes(const std::filesystem::path& path)
{
    const std::string text = qt_test::read_file(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A copy whose Media/systemdata holds the fixture pictures (or nothing), and its data folder.
struct SystemdataDisc {
    // Declared before the disc, so the folder is made first and destroyed last.
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;

    explicit SystemdataDisc(bool with_pictures)
    {
        // Made in both cases, so a disc without pictures still has a Media folder, only with no
        // systemdata in it.
        std::filesystem::create_directories(dir / "game/Media/binlink");
        if (with_pictures) {
            // EXPECT and not ASSERT: a fatal assertion returns from its function, which gtest
            // can't do in a constructor.
            EXPECT_EQ(systemdata_fixtures_run("make '" + (dir / "game/Media/systemdata").string() + "'"), 0);
        }
        SourceFailure failure = SourceFailure::none;
        std::string error;
        EXPECT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
        context.out_dir = (dir / "data").string();
    }
    std::filesystem::path picture(const std::string& name) const
    {
        return dir / "game/Media/systemdata" / name;
    }
};

struct SystemdataRun {
    bool result = false;
    std::string out;
    std::string err;
};

// The manifest belongs to the caller, so a second run with the same one adds to it. Both captures
// are ended before returning, as gtest allows one capture of a stream at a time.
SystemdataRun run_systemdata(SystemdataDisc& d, FamilyManifest& manifest)
{
    SystemdataRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.result = extract::extract_systemdata(d.disc, d.context, manifest);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

// Pillow's reading of a PNG we wrote.
std::vector<std::uint8_t> systemdata_png_pixels(const std::filesystem::path& png,
                                                const std::filesystem::path& out)
{
    if (systemdata_fixtures_run("decode '" + png.string() + "' '" + out.string() + "'") != 0) {
        ADD_FAILURE() << "Pillow can't read " << png;
        return {};
    }
    const std::vector<std::uint8_t> bytes = systemdata_bytes(out);
    // The decoded file begins with width and height, 4 bytes each; only the RGBA rows after them
    // are wanted.
    return std::vector<std::uint8_t>(bytes.begin() + 8, bytes.end());
}

struct Converted {
    const char* name;
    const char* stem;
    int width;
    int height;
};

// The fixture pictures that convert, in listing order (letter case ignored).
const Converted kConverted[] = {
    {"alpha.tga", "alpha", 3, 2},
    {"bottom_first.tga", "bottom_first", 2, 2},
    {"colour_map.tga", "colour_map", 2, 2},
    {"magick.bmp", "magick", 9, 4},
    {"magick_bmp3.bmp", "magick_bmp3", 9, 4},
    {"mirrored.tga", "mirrored", 3, 2},
    {"nodot", "nodot", 7, 5},
    {"odd.tga", "odd", 5, 3},
    {"pillow24.bmp", "pillow24", 7, 5},
    {"pillow32.bmp", "pillow32", 6, 3},
    {"top_first.tga", "top_first", 2, 2},
    {"twin.bmp", "twin", 2, 2},
    {"twin.tga", "twin", 3, 1},
};

TEST(ExtractSystemdata, ConvertsEveryPictureItCanAndSaysWhyNotForTheRest)
{
    SystemdataDisc d(true);
    FamilyManifest manifest;
    const SystemdataRun run = run_systemdata(d, manifest);
    EXPECT_TRUE(run.result);
    // The twins count as two pictures and have two manifest entries, though both name twin.png.
    EXPECT_EQ(run.out, "systemdata: 13 pictures\n");

    std::vector<std::string> expected;
    for (const Converted& c : kConverted) {
        expected.push_back("(picture (source \"Media/systemdata/" + std::string(c.name) + "\") (size " +
                           std::to_string(c.width) + " " + std::to_string(c.height) +
                           ") (file \"textures/systemdata/" + c.stem + ".png\"))");
    }
    // Comparing whole vectors checks the order of the entries too.
    EXPECT_EQ(manifest.entries, expected);

    const std::string tga = ": not an uncompressed true-colour TGA\n";
    const std::string err = run.err;
    for (const char* name : {"empty.tga", "header_only.tga", "run_length.tga", "short.tga", "sixteen.tga"}) {
        EXPECT_NE(err.find("systemdata: can't convert " + std::string(name) + tga), std::string::npos)
            << name;
    }
    EXPECT_NE(err.find("systemdata: can't convert zero_wide.tga: a picture of 0 x 4 pixels can't be a PNG\n"),
              std::string::npos);
    // Not TGA files to the family: SDL's BMP loader says why.
    for (const char* name : {"A.TGA", "not_a_picture.bmp"}) {
        const std::string head = "systemdata: can't convert " + std::string(name) + ": ";
        const std::size_t at = err.find(head);
        ASSERT_NE(at, std::string::npos) << name;
        // The head ends in the same colon and space that the TGA reason begins with, so the
        // comparison starts two characters before the head's end.
        EXPECT_NE(err.compare(at + head.size() - 2, tga.size(), tga), 0) << name;
    }
    // One line for each refusal: five TGA files, zero_wide.tga and the two that go to the BMP
    // loader.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 8);

    // Each PNG holds what the conversion made of its source; of the twins the later in the listing.
    for (const Converted& c : kConverted) {
        SCOPED_TRACE(c.name);
        // Its PNG was replaced by that of twin.tga, which is 3 x 1 and not 2 x 2.
        if (std::string(c.name) == "twin.bmp") {
            continue;
        }
        extract::SystemPicture picture;
        std::string error;
        ASSERT_TRUE(
            extract::convert_system_picture(c.name, systemdata_bytes(d.picture(c.name)), picture, error));
        EXPECT_EQ(systemdata_png_pixels(d.dir / "data/textures/systemdata" / (std::string(c.stem) + ".png"),
                                        d.dir / "pixels.rgba"),
                  picture.rgba);
    }
    EXPECT_FALSE(std::filesystem::exists(d.dir / "data/textures/systemdata/A.png"));
}

TEST(ExtractSystemdata, NoPictureWrittenFailsTheFamily)
{
    SystemdataDisc d(true);
    for (const char* name : {"empty.tga", "run_length.tga", "not_a_picture.bmp"}) {
        // The copies are collected outside systemdata, because they are read from the folder that
        // is removed next.
        qt_test::write_file(d.dir / ("only/" + std::string(name)), qt_test::read_file(d.picture(name)));
    }
    std::filesystem::remove_all(d.dir / "game/Media/systemdata");
    std::filesystem::rename(d.dir / "only", d.dir / "game/Media/systemdata");
    FamilyManifest manifest;
    const SystemdataRun failing = run_systemdata(d, manifest);
    EXPECT_FALSE(failing.result);
    EXPECT_EQ(failing.out, "systemdata: 0 pictures\n");
    EXPECT_EQ(std::count(failing.err.begin(), failing.err.end(), '\n'), 3);
    EXPECT_TRUE(manifest.entries.empty());

    SystemdataDisc empty(false);
    const SystemdataRun missing = run_systemdata(empty, manifest);
    EXPECT_FALSE(missing.result);
    EXPECT_EQ(missing.out, "systemdata: 0 pictures\n");
    // A missing systemdata folder fails the family without a word on stderr.
    EXPECT_EQ(missing.err, "");
    // The output folder is made even when there is nothing to convert.
    EXPECT_TRUE(std::filesystem::is_directory(empty.dir / "data/textures/systemdata"));
}

} // namespace
