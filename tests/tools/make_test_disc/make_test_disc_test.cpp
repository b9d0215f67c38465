/*
 * Tests the disc maker both as a command line tool and through its build functions. The tool is
 * run through a shell and judged by its exit code, its printed text and the files it leaves: 0 for
 * success, 1 for trouble with files, 2 for wrong usage. The key it prints links it to the setup
 * code, which accepts a disc only while that key is in the environment. The build functions give
 * the same content in memory, where files, catalogue rows and decoded textures can be compared
 * directly.
 */
#include "make_test_disc/make_test_disc.h"

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/textures/read_texture_set.h"
#include "make_test_disc/disc_families.h"
#include "setup/game_disc.h"
#include "support/test_support.h"
#include "tools/make_test_disc/disc_tool_fixture.h"

namespace {

using disc_tool_test::command_output;
using disc_tool_test::quoted;

// The arguments reach the shell as they are, so callers must quote each path. Error output is
// joined to the normal output, which lets one string hold either kind of message.
std::string tool_run(const std::string& arguments, int& status)
{
    return command_output(std::string(QT_MAKE_TEST_DISC) + " " + arguments + " 2>&1", status);
}

// The key the tool printed: what follows "GRAVELSTORM_DEV_RELEASE=".
std::string tool_key(const std::string& printed)
{
    const std::string start = "GRAVELSTORM_DEV_RELEASE=";
    EXPECT_TRUE(printed.starts_with(start)) << printed;
    // Callers check the exit code first: on output shorter than the start text substr would throw.
    return printed.substr(start.size(), 25);
}

TEST(MakeTestDisc, UsageErrorsExitWith2)
{
    // Several cases sit just outside what is taken: 4294967296 is one more than 32 bits can hold,
    // "folder," ends in an empty form name, and "2x" and "0x18300000x" are numbers with a
    // character left over.
    const char* const cases[] = {"",
                                 "--seed 3",
                                 "out --seed",
                                 "out --seed x",
                                 "out --seed -1",
                                 "out --seed 4294967296",
                                 "out --forms",
                                 "out --forms cd",
                                 "out --forms folder,",
                                 "out --full-offset 0x1000",
                                 "out --full-offset 0x18300000x",
                                 "out --scale",
                                 "out --scale 0",
                                 "out --scale 101",
                                 "out --scale -2",
                                 "out --scale 2x",
                                 "out other",
                                 "out --bogus",
                                 "--release-of",
                                 "--release-of a b"};
    qt_test::TempDir dir;
    for (const char* arguments : cases) {
        SCOPED_TRACE(arguments);
        int status = 0;
        // The tool runs inside the empty folder, so a relative "out" would be made there and show
        // up in the check after the loop.
        const std::string printed = command_output("cd " + quoted(dir.path().string()) + " && " +
                                                       QT_MAKE_TEST_DISC + " " + arguments + " 2>&1",
                                                   status);
        EXPECT_EQ(status, 2);
        EXPECT_TRUE(printed.starts_with("usage: make_test_disc <folder>")) << printed;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(MakeTestDisc, WriteErrorsExitWith1)
{
    qt_test::TempDir dir;
    // A plain file stands where a folder is wanted, and a game folder already holds something. The
    // last two cases reuse the file as an input that can be read but isn't an executable.
    qt_test::write_file(dir / "file", "x");
    qt_test::write_file(dir / "used" / "game" / "keep.txt", "mine");
    const std::pair<std::string, std::string> cases[] = {
        {quoted((dir / "file").string()), "test disc: can't make " + (dir / "file").string()},
        {quoted((dir / "used").string()) + " --forms folder",
         "test disc: " + (dir / "used" / "game").string() + " isn't empty; give a new folder"},
        {"--release-of " + quoted((dir / "missing").string()),
         "test disc: " + (dir / "missing").string() + " isn't a file"},
        {"--release-of " + quoted((dir / "file").string()),
         "test disc: " + (dir / "file").string() + " is not an XBE"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        int status = 0;
        const std::string printed = tool_run(arguments, status);
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(printed.starts_with(message)) << printed;
    }
    // The refused run must leave what was in the folder untouched.
    EXPECT_EQ(qt_test::read_file(dir / "used" / "game" / "keep.txt"), "mine");
}

TEST(MakeTestDisc, ReleaseOfPrintsTheKeysPair)
{
    qt_test::TempDir dir;
    int status = 0;
    const std::string printed = tool_run(quoted(dir.path().string()) + " --forms folder --seed 9", status);
    ASSERT_EQ(status, 0) << printed;
    const std::string key = tool_key(printed);
    EXPECT_TRUE(key.starts_with("51540001:"));
    // Only the folder form was asked for, so no image may appear beside it.
    EXPECT_FALSE(std::filesystem::exists(dir / "disc.xiso"));

    const std::filesystem::path xbe = dir / "game" / "default.xbe";
    std::string described = tool_run("--release-of " + quoted(xbe.string()), status);
    ASSERT_EQ(status, 0) << described;
    // substr(9) drops the eight digits of the title id and the colon, leaving the digest.
    EXPECT_EQ(described, "title id 51540001, 5836800 bytes, FNV-1a digest " + key.substr(9) +
                             "\nGRAVELSTORM_DEV_RELEASE=" + key + "\n");

    // The lister written from the format reads the same file: header, sections, tables, digest.
    const std::string checked =
        command_output(std::string(QT_DISC_PYTHON) + " " + QT_XBE_CHECK + " " + quoted(xbe.string()) + " " +
                           quoted((dir / "game").string()) + " 2>&1",
                       status);
    ASSERT_EQ(status, 0) << checked;
    EXPECT_TRUE(checked.starts_with("key " + key + "\nsize 5836800\ntitle QUARRYTIDE TEST DISC\n"))
        << checked;
    EXPECT_NE(checked.find("section .data 0x17c000 0x294000 0x1000 0x294000\n"), std::string::npos);
    EXPECT_NE(checked.find("binlink sys\nbinlink menu\n"), std::string::npos);
    EXPECT_NE(checked.find("rows 1927 used 17\n"), std::string::npos) << checked;

    {
        // One more zero byte takes the size from 5836800 to 5836801 and changes the digest, so the
        // old key must not be printed again. The block closes the stream, which puts the byte on
        // disk before the tool reads the file.
        std::ofstream grow(xbe, std::ios::binary | std::ios::app);
        grow.put('\0');
    }
    described = tool_run("--release-of " + quoted(xbe.string()), status);
    ASSERT_EQ(status, 0) << described;
    EXPECT_TRUE(described.starts_with("title id 51540001, 5836801 bytes, FNV-1a digest ")) << described;
    EXPECT_EQ(described.find(key), std::string::npos);
}

TEST(MakeTestDisc, OneSeedTwiceWritesIdenticalFiles)
{
    qt_test::TempDir dir;
    int status = 0;
    std::string keys[3];
    // Folders a and b share seed 3 and must match, while c with seed 4 must differ.
    const char* const runs[3][2] = {{"a", "3"}, {"b", "3"}, {"c", "4"}};
    for (int i = 0; i < 3; ++i) {
        const std::string printed =
            tool_run(quoted((dir / runs[i][0]).string()) + " --seed " + runs[i][1], status);
        ASSERT_EQ(status, 0) << printed;
        keys[i] = tool_key(printed);
        EXPECT_NE(printed.find("full disc image " + (dir / runs[i][0] / "disc-full.iso").string() +
                               " (game partition at 0x18300000)"),
                  std::string::npos)
            << printed;
    }
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_NE(keys[0], keys[2]);
    for (const char* file :
         {"game/default.xbe", "game/Media/BinLink/sys.bin", "disc.xiso", "disc-full.iso"}) {
        SCOPED_TRACE(file);
        // cmp exits with 0 for equal files, 1 for different ones and more than 1 when it can't
        // read one.
        command_output(
            "cmp " + quoted((dir / "a" / file).string()) + " " + quoted((dir / "b" / file).string()), status);
        EXPECT_EQ(status, 0);
    }
    command_output("cmp -s " + quoted((dir / "a/game/default.xbe").string()) + " " +
                       quoted((dir / "c/game/default.xbe").string()),
                   status);
    // Exactly 1 is wanted, not just any failure, so a missing file can't pass for a difference.
    EXPECT_EQ(status, 1);
}

TEST(MakeTestDisc, AScalePastOneAddsLargeTextureSetsAndKeepsTheRest)
{
    std::vector<TestDiscFile> small;
    std::vector<TestDiscFile> large;
    std::string small_placements;
    std::string large_placements;
    std::string error;
    ASSERT_TRUE(build_test_disc(1, small, small_placements, error)) << error;
    ASSERT_TRUE(build_test_disc(1, 3, large, large_placements, error)) << error;
    // The executable's catalogue grows and the sets come as loose files of their own; every
    // other file is the small copy's.
    std::map<std::string, const std::vector<std::uint8_t>*> by_path;
    // The map points into large, which therefore must not change while the map is in use.
    for (const TestDiscFile& file : large)
        by_path[file.path] = &file.bytes;
    for (const TestDiscFile& file : small) {
        SCOPED_TRACE(file.path);
        ASSERT_EQ(by_path.count(file.path), 1u);
        if (file.path != "default.xbe") {
            // A plain comparison keeps a failure from printing the bytes of both files.
            EXPECT_TRUE(*by_path[file.path] == file.bytes);
        }
        // What is left after the loop is what the scale added.
        by_path.erase(file.path);
    }
    // Scale 3 is two steps past the first, and five sets a step make ten files.
    ASSERT_EQ(by_path.size(), 10u);
    for (const auto& [path, bytes] : by_path) {
        EXPECT_TRUE(path.starts_with("Media/Tex/scaled_") && path.ends_with(".tex")) << path;
        // The smallest texture is 256 by 256 in DXT1 at half a byte a pixel, which is 32768 bytes.
        // Four of them set the lower bound, and the file must be larger still.
        EXPECT_GT(bytes->size(), 4u * 32'768u) << path;
    }

    // Five sets a step past the first, of four textures each, every one of the three sides and
    // formats among them, that the extraction's reader decodes.
    TestDisc disc;
    // Built a second time as a TestDisc, because the checks below need the catalogue rows and not
    // just the files.
    ASSERT_TRUE(add_test_disc_content(disc, 1, 3)) << disc.error();
    int sets = 0;
    std::set<std::int32_t> sides;
    std::set<std::string> formats;
    for (const auto& [row, asset] : disc.assets()) {
        // A first value of 10000 or more picks out the added sets from the other rows of kind 3.
        // The test for empty values must come before the one that reads values[0].
        if (asset.kind != 3 || asset.values.empty() || asset.values[0] < 10000)
            continue;
        SCOPED_TRACE(row);
        ++sets;
        // A set in a loose file belongs to no binlink, which the row marks with -1.
        EXPECT_EQ(asset.binlink, -1);
        EXPECT_EQ(asset.values[1], 4);
        const std::vector<extract::TexturePicture> pictures = extract::read_texture_set(asset.bytes, error);
        ASSERT_EQ(pictures.size(), 4u) << error;
        for (const extract::TexturePicture& picture : pictures) {
            EXPECT_EQ(picture.width, picture.height);
            sides.insert(picture.width);
            formats.insert(picture.format);
        }
    }
    EXPECT_EQ(sets, 10);
    // The sides and formats are gathered over all ten sets and compared exactly, so one that is
    // missing fails as surely as one that isn't expected.
    EXPECT_EQ(sides, (std::set<std::int32_t>{256, 512, 1024}));
    EXPECT_EQ(formats, (std::set<std::string>{"DXT1", "DXT5", "P8"}));

    qt_test::TempDir dir;
    int status = 0;
    // No seed is given, and the line expected below says seed 1, the seed large was built with, so
    // its byte total holds for the tool's run too.
    const std::string printed = tool_run(quoted(dir.path().string()) + " --forms xiso --scale 3", status);
    ASSERT_EQ(status, 0) << printed;
    std::size_t bytes = 0;
    for (const TestDiscFile& file : large)
        bytes += file.bytes.size();
    // The 43 files are the ten added sets and the 33 of the small copy.
    EXPECT_NE(printed.find("test disc: seed 1, scale 3, 43 files of " + std::to_string(bytes) + " bytes ("),
              std::string::npos)
        << printed;
}

TEST(MakeTestDisc, TheSetupOpensEveryFormWithTheKeyAndNoneWithout)
{
    qt_test::TempDir dir;
    int status = 0;
    // The forms are named in another order than they are checked in. The offset differs from the
    // 0x18300000 used elsewhere and has to come back in the description of the full image.
    const std::string printed =
        tool_run(quoted(dir.path().string()) + " --forms full,xiso,folder --full-offset 0x2080000", status);
    ASSERT_EQ(status, 0) << printed;
    const std::string key = tool_key(printed);
    const std::pair<const char*, std::string> forms[] = {
        {"game", "folder " + (dir / "game").string()},
        {"disc.xiso", "XISO image " + (dir / "disc.xiso").string() + " (game partition at 0x0, 38 entries)"},
        {"disc-full.iso", "full disc image " + (dir / "disc-full.iso").string() +
                              " (game partition at 0x2080000, 38 entries)"},
    };
    for (const auto& [form, description] : forms) {
        SCOPED_TRACE(form);
        {
            // The key lives only to the end of this block, so the second check of the same path
            // below runs without it.
            const disc_tool_test::ReleaseKey release(key);
            GameDisc disc;
            SourceFailure failure = SourceFailure::none;
            std::string message;
            ASSERT_TRUE(check_game_source(disc, (dir / form).string(), failure, message)) << message;
            EXPECT_EQ(describe_game_source(disc.source), description);
            // The same number of rows as the separate lister reports for the executable, here read
            // through each of the forms.
            EXPECT_EQ(disc.assets.size(), 1927u);
        }
        // New objects, so nothing read under the key can carry over into this check.
        GameDisc disc;
        SourceFailure failure = SourceFailure::none;
        std::string message;
        EXPECT_FALSE(check_game_source(disc, (dir / form).string(), failure, message));
        // The disc is refused as another game and not as unreadable: its title and id were still
        // read and appear in the message.
        EXPECT_EQ(failure, SourceFailure::other_game);
        EXPECT_EQ(message, "this disc is \"QUARRYTIDE TEST DISC\" (title id 51540001), not Gravel Storm");
    }
}

} // namespace
