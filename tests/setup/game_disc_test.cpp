/*
 * Builds small game copies with the disc fixture, as a folder or as an image, and checks what
 * check_game_source accepts, refuses and reports. A CopyShape holds the ways a copy departs from a
 * whole one; copy_tree builds the executable and describes the tree around it, and make_copy
 * writes that tree out. The Recognise suite runs the same shapes and the same catalogue check on
 * both kinds of source. The last two tests need no disc: they parse an executable and hand it
 * straight to read_game_catalogue.
 */
#include "setup/game_disc.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The field order and separators must match the rows file that the catalogue test compares as one
// text. A blank record gives "|0|0||0|0", with nothing between the third and fourth bars because
// it has no values.
std::string record_line(const AssetRecord& r)
{
    std::string values;
    for (std::size_t i = 0; i < r.values.size(); ++i)
        values += (i ? "," : "") + std::to_string(r.values[i]);
    return r.path + "|" + std::to_string(r.size) + "|" + std::to_string(r.kind) + "|" + values + "|" +
           std::to_string(r.binlink) + "|" + std::to_string(r.offset);
}

// Escapes backslashes only, so the text must hold no quotes or control characters; it serves for
// file paths.
std::string json_text(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out + "\"";
}

// A copy of the game's layout: a catalogue-bearing default.xbe and its 16 containers.
struct CopyShape {
    // "{}" leaves the executable at the fixture's defaults, which make a copy that is accepted.
    std::string xbe_description = "{}";
    std::string xbe_path = "default.xbe";
    bool with_xbe = true;
    std::string raw_xbe_hex; // replaces the built executable when not empty
    // Wins over raw_xbe_hex, since copy_tree tests it first.
    bool empty_xbe = false;
    // An index from 0 to 15; -1 matches no container, so none is left out.
    int missing_container = -1;
    int other_missing_container = -1;
    // Must end in '/', because the file name is appended to it directly.
    std::string container_folder = "Media/binlink/";
    bool upper_case_containers = false;
};

// Returns the tree's JSON, but also writes built.xbe into dir, even when the shape then leaves it
// out or replaces its bytes. The tree names that file by path, so it must still be there when the
// tree is built.
std::string copy_tree(const fs::path& dir, const CopyShape& shape)
{
    disc_test::disc_build("game-xbe", dir / "built.xbe", shape.xbe_description);
    std::string entries = R"({"path": "Media/readme.txt", "text": "x"})";
    if (shape.with_xbe) {
        std::string data = R"("source": )" + json_text((dir / "built.xbe").string());
        if (shape.empty_xbe)
            data = R"("text": "")";
        else if (!shape.raw_xbe_hex.empty())
            data = R"("hex": ")" + shape.raw_xbe_hex + "\"";
        entries += R"(, {"path": )" + json_text(shape.xbe_path) + ", " + data + "}";
    }
    for (int k = 0; k < 16; ++k) {
        if (k == shape.missing_container || k == shape.other_missing_container)
            continue;
        char name[16];
        std::snprintf(name, sizeof name, shape.upper_case_containers ? "C%02d.BIN" : "c%02d.bin", k);
        entries += R"(, {"path": ")" + shape.container_folder + name + R"(", "text": "container"})";
    }
    return R"({"entries": [)" + entries + "]}";
}

// The returned path is the one to open, and the one that refusal messages are expected to start
// with.
std::string make_copy(const fs::path& dir, const CopyShape& shape, bool image)
{
    const std::string tree = copy_tree(dir, shape);
    const fs::path out = dir / (image ? "copy.iso" : "copy");
    disc_test::disc_build(image ? "image" : "folder", out, tree);
    return out.string();
}

struct RecogniseCase {
    const char* what;
    CopyShape shape;
    bool ok;
    SourceFailure failure;
    std::string tail; // the message after the path, or the whole message when it has no path
    // False where the message speaks of the disc instead of the path.
    bool message_has_path = true;
};

// The shape is reset before each change so that one case's departures don't leak into the next.
// Accepted cases expect "kept", the text the test puts in the message beforehand: success must
// leave it alone.
std::vector<RecogniseCase> recognise_cases()
{
    std::vector<RecogniseCase> cases;
    const std::string no_xbe = " has no default.xbe: it isn't a whole Xbox disc";
    const std::string unreadable = ": its default.xbe can't be read";
    cases.push_back({"the whole copy", {}, true, SourceFailure::none, "kept"});
    CopyShape shape;
    shape.with_xbe = false;
    cases.push_back({"no default.xbe", shape, false, SourceFailure::not_a_game_copy, no_xbe});
    shape = {};
    shape.xbe_path = "Media/default.xbe";
    cases.push_back(
        {"default.xbe in a subfolder only", shape, false, SourceFailure::not_a_game_copy, no_xbe});
    shape = {};
    shape.xbe_path = "DEFAULT.XBE";
    cases.push_back({"DEFAULT.XBE", shape, true, SourceFailure::none, "kept"});
    shape = {};
    shape.empty_xbe = true;
    cases.push_back({"an empty default.xbe", shape, false, SourceFailure::damaged, unreadable});
    shape = {};
    // The four bytes of "XBEH" and 507 zero bytes make 511, so the magic is right and can't be the
    // cause of the refusal.
    shape.raw_xbe_hex = "58424548" + std::string(507 * 2, '0');
    cases.push_back({"511 bytes", shape, false, SourceFailure::damaged, unreadable});
    shape = {};
    // 4 + 4092 = 4096 bytes, far longer than the case above, but beginning with "MZ" instead of
    // "XBEH".
    shape.raw_xbe_hex = "4d5a9000" + std::string(4092 * 2, '0');
    cases.push_back({"not XBEH", shape, false, SourceFailure::damaged, unreadable});
    shape = {};
    // One byte more than the 5836800 of the next case. The executable still reads well enough for
    // its title and id to appear in the message.
    shape.xbe_description = R"({"xbe": {"size": 5836801, "title": "Another"}})";
    cases.push_back({"another size: another game", shape, false, SourceFailure::other_game,
                     "this disc is \"Another\" (title id 41420012), not Gravel Storm", false});
    shape = {};
    shape.xbe_description = R"({"xbe": {"cert_va": 16, "size": 5836800}})";
    cases.push_back({"no certificate", shape, false, SourceFailure::damaged,
                     "the disc's default.xbe has no certificate", false});
    shape = {};
    // With two containers gone the message names the lower one, c03, and says nothing of c07.
    shape.missing_container = 3;
    shape.other_missing_container = 7;
    cases.push_back({"the first missing container", shape, false, SourceFailure::damaged,
                     " is missing Media/binlink/c03.bin"});
    shape = {};
    shape.container_folder = "MEDIA/BINLINK/";
    shape.upper_case_containers = true;
    cases.push_back({"MEDIA/BINLINK/FOO.BIN", shape, true, SourceFailure::none, "kept"});
    return cases;
}

// The parameter picks the kind of source: false for a folder, true for an image.
class Recognise : public ::testing::TestWithParam<bool> {};

TEST_P(Recognise, AcceptsOrRefusesWithTheReason)
{
    for (const RecogniseCase& c : recognise_cases()) {
        SCOPED_TRACE(c.what);
        qt_test::TempDir dir;
        const std::string path = make_copy(dir.path(), c.shape, GetParam());
        GameDisc disc;
        SourceFailure failure = SourceFailure::none;
        std::string message = "kept";
        EXPECT_EQ(check_game_source(disc, path, failure, message), c.ok);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(message, c.ok || !c.message_has_path ? c.tail : path + c.tail);
        // The path is recorded for refused sources too.
        EXPECT_EQ(disc.source_path, path);
        if (c.ok) {
            EXPECT_EQ(disc.assets.size(), 1927u);
            EXPECT_EQ(disc.binlinks[15], "c15");
        }
    }
}

// The expected rows come from the file the fixture leaves beside the executable, so the reader is
// checked against a separate model, in order and field by field.
TEST_P(Recognise, CatalogueMatchesThePythonModel)
{
    qt_test::TempDir dir;
    const std::string path = make_copy(dir.path(), {}, GetParam());
    GameDisc disc;
    SourceFailure failure = SourceFailure::none;
    std::string message;
    ASSERT_TRUE(check_game_source(disc, path, failure, message)) << message;
    std::string lines;
    for (const AssetRecord& record : disc.assets)
        lines += record_line(record) + "\n";
    EXPECT_EQ(lines, qt_test::read_file(dir / "built.xbe.rows"));
    for (int k = 0; k < 16; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "c%02d", k);
        EXPECT_EQ(disc.binlinks[static_cast<std::size_t>(k)], name);
    }
}

INSTANTIATE_TEST_SUITE_P(FolderAndImage, Recognise, ::testing::Bool());

// A name loses its folders up to the last backslash, then its extension from the last dot:
// "a.b.bin" gives "a.b", and "c:\dir.x\plain" gives "plain" because the folder's dot doesn't
// count. A forward slash is kept, as in "x/y". The entries given as numbers, 0 and 268435456, give
// empty names.
TEST(GameCatalogue, BinlinkNames)
{
    qt_test::TempDir dir;
    disc_test::disc_build("game-xbe", dir / "g.xbe",
                          R"({"binlinks": ["d:\\media\\binlink\\foo.bin", "a.b.bin",
        "foo", "x/y.bin", 0, "c:\\dir.x\\plain", "\\", ".bin", "e", "f", "g", "h", "i", "j", 268435456, "p"]})");
    XbeImage xbe;
    std::string error;
    ASSERT_TRUE(xbe_parse(xbe, disc_test::file_bytes(dir / "g.xbe"), "default.xbe", error));
    std::array<std::string, binlink_count> names;
    std::vector<AssetRecord> assets;
    read_game_catalogue(xbe, names, assets);
    const std::array<std::string, binlink_count> expected = {
        "foo", "a.b", "foo", "x/y", "", "plain", "", "", "e", "f", "g", "h", "i", "j", "", "p"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(assets.size(), 1927u);
}

// Missing tables aren't an error: the catalogue keeps its full 1927 records, all the way to index
// 1926, and the fields there are zero or empty.
TEST(GameCatalogue, AnExecutableWithoutTheTablesReadsEmptyRows)
{
    qt_test::TempDir dir;
    disc_test::disc_build("xbe", dir / "a.xbe", R"({"size": 4096})");
    XbeImage xbe;
    std::string error;
    ASSERT_TRUE(xbe_parse(xbe, disc_test::file_bytes(dir / "a.xbe"), "default.xbe", error));
    std::array<std::string, binlink_count> names;
    std::vector<AssetRecord> assets;
    read_game_catalogue(xbe, names, assets);
    ASSERT_EQ(assets.size(), 1927u);
    EXPECT_EQ(record_line(assets[1926]), "|0|0||0|0");
    EXPECT_EQ(names[0], "");
}

} // namespace
