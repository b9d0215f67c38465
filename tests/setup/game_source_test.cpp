/*
 * Opens, lists and reads game sources built in temporary folders, both extracted folders and disc
 * images. Most tests go through open_path, which gathers the result of an open, and then read from
 * the same GameSource. The tests fix the exact refusal messages, the limits on what an open may
 * walk and keep, and the rule that folder reads stay inside the folder. BothSources runs one set
 * of expectations on the same tree in both forms and branches where the two differ. Several tests
 * open a second image on a GameSource already in use, so an open has to replace what the last one
 * left.
 */
#include "setup/game_source.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The subfolder with a file and the empty folder zz are there to be left out of listings. In
// foo.bin the byte at offset n is the digit n, so a range read shows its own position.
const char* const small_tree = R"({"entries": [
  {"path": "default.xbe", "text": "xbe bytes"},
  {"path": "Media/binlink/foo.bin", "text": "0123456789"},
  {"path": "Media/binlink/Bar.bin", "text": "bar"},
  {"path": "Media/binlink/sub/inner.bin", "text": "inner"},
  {"path": "Media/binlink/zz", "dir": true},
  {"path": "Media/alpha.txt", "text": "a"}]})";

struct Opened {
    bool ok = false;
    SourceFailure failure = SourceFailure::none;
    std::string error;
};

// The error starts as "kept" so that a test can tell whether a successful open left the caller's
// text alone.
Opened open_path(GameSource& source, const std::string& path)
{
    Opened result;
    result.error = "kept";
    result.ok = open_game_source(source, path, result.failure, result.error);
    return result;
}

// Drops the tree's opening brace and writes a new one with the offset first, so the tree must
// start with '{' and have at least one member. With 0x18300000, {"entries": ...} becomes
// {"offset": 405798912, "entries": ...}.
std::string with_offset(const std::string& tree, std::uint64_t offset)
{
    return "{\"offset\": " + std::to_string(offset) + ", " + tree.substr(1);
}

// The stream is a temporary, closed at the end of its statement, so the byte is written before the
// resize. The added length reads as zeros and, where the file system has sparse files, takes
// almost no space.
void sparse_file(const fs::path& path, std::uint64_t size)
{
    std::ofstream(path, std::ios::binary).put('\0');
    fs::resize_file(path, size);
}

// A key turns backslashes into slashes, drops leading, trailing and doubled slashes, and
// upper-cases ASCII letters only: the two bytes of an accented letter pass through unchanged.
TEST(GameSource, PathKeys)
{
    EXPECT_EQ(source_path_key("media\\Binlink/"), "MEDIA/BINLINK");
    EXPECT_EQ(source_path_key("/MEDIA//binlink"), "MEDIA/BINLINK");
    EXPECT_EQ(source_path_key(""), "");
    EXPECT_EQ(source_path_key("\xc3\xa9t\xc3\xa9/x"), "\xc3\xa9T\xc3\xa9/X");
    EXPECT_TRUE(source_name_less("abc", "ABD"));
    EXPECT_TRUE(source_name_less("ab", "ABC"));
    // Names that differ only in letter case count as equal, so neither sorts first.
    EXPECT_FALSE(source_name_less("ABC", "abc"));
    // Bytes compare as unsigned: 0xC3 comes after 'Z' (0x5A), where a signed char would put it
    // before.
    EXPECT_TRUE(source_name_less("Z", "\xc3\xa9"));
    EXPECT_TRUE(source_name_less("ab", "a_")) << "'_' sorts after letters once upper-cased";
}

TEST(GameSource, HandLaidImageNumbers)
{
    qt_test::TempDir dir;
    // One 9-byte file: its data takes sector 33, the root table sector 34.
    const std::string printed = disc_test::disc_build(
        "image", dir / "a.iso", R"({"entries": [{"path": "default.xbe", "text": "xbe bytes"}]})");
    // The fixture prints the root table's sector and its size, here one sector of 2048 bytes.
    EXPECT_EQ(printed, "34 2048\n");
    GameSource source;
    ASSERT_TRUE(open_path(source, (dir / "a.iso").string()).ok);
    ASSERT_EQ(source.files.count("DEFAULT.XBE"), 1u);
    EXPECT_EQ(source.files["DEFAULT.XBE"].offset, 33u * 2048u);
    EXPECT_EQ(source.files["DEFAULT.XBE"].size, 9u);
    EXPECT_EQ(describe_game_source(source),
              "XISO image " + (dir / "a.iso").string() + " (game partition at 0x0, 1 entries)");

    // The same file now lies in a partition that starts at 0x18300000. Stored offsets count from
    // the start of the image file, not of the partition: 0x18300000 + 33 * 2048 = 0x18310800.
    disc_test::disc_build(
        "image", dir / "full.img",
        with_offset(R"({"entries": [{"path": "default.xbe", "text": "xbe"}]})", 0x18300000));
    ASSERT_TRUE(open_path(source, (dir / "full.img").string()).ok);
    EXPECT_EQ(source.partition_offset, 0x18300000u);
    EXPECT_EQ(source.files["DEFAULT.XBE"].offset, 0x18300000u + 33u * 2048u);
    EXPECT_EQ(describe_game_source(source), "full disc image " + (dir / "full.img").string() +
                                                " (game partition at 0x18300000, 1 entries)");
}

// An image handle kept from the open would still read the old file after the rename and give "xbe
// bytes". Both texts are nine bytes long, so the offset and size taken from the first image also
// fit the second.
TEST(GameSource, EveryImageReadOpensTheImageAnew)
{
    qt_test::TempDir dir;
    disc_test::disc_build("image", dir / "a.iso",
                          R"({"entries": [{"path": "default.xbe", "text": "xbe bytes"}]})");
    GameSource source;
    ASSERT_TRUE(open_path(source, (dir / "a.iso").string()).ok);
    // The same layout with other bytes, put in the image's place after the open.
    disc_test::disc_build("image", dir / "b.iso",
                          R"({"entries": [{"path": "default.xbe", "text": "new bytes"}]})");
    fs::rename(dir / "b.iso", dir / "a.iso");
    const std::vector<std::uint8_t> bytes = read_source_file(source, "default.xbe");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new bytes");
}

// One way to make a source and the result its open must give. The error tail isn't looked at when
// ok is true, and the tail "(missing)" is a marker for the message that puts its words before the
// path.
struct OpenCase {
    const char* what;
    std::function<std::string(const fs::path&)> make; // returns the path to open
    bool ok;
    SourceFailure failure;
    std::string error_tail; // after the path
};

// Writes to the same file name each time, so a second call in one folder replaces the earlier
// image.
std::string tree_image(const fs::path& dir, const std::string& tree)
{
    disc_test::disc_build("image", dir / "t.iso", tree);
    return (dir / "t.iso").string();
}

// The path is a list of names, so "a/b" reaches the image as a single name instead of being split
// into two. The name goes into the JSON as it is: the caller escapes backslashes, and "a\\\\b" in
// the C++ source ends up as a\b in the image.
std::string named_entries(const std::string& name)
{
    return R"({"entries": [{"path": "Media/x", "text": "x"}, {"path": ["Media", ")" + name +
           R"("], "text": "y"}]})";
}

TEST(GameSource, OpenRefusals)
{
    const std::string broken = ": the disc image's file table is broken or the image is cut short";
    const std::string not_image = " is not an Xbox disc image (no XDVDFS volume)";
    std::string deep = "";
    // 33 nested folders, one more than an open accepts; the 32 below are the deepest that pass.
    for (int i = 0; i < 33; ++i)
        deep += "d/";
    std::string shallow = "";
    for (int i = 0; i < 32; ++i)
        shallow += "d/";
    const OpenCase cases[] = {
        {"a missing path", [](const fs::path& d) { return (d / "none").string(); }, false,
         SourceFailure::cannot_open, "(missing)"},
        {"a folder without Media",
         [](const fs::path& d) {
             qt_test::write_file(d / "game/default.xbe", "x");
             return (d / "game").string();
         },
         false, SourceFailure::not_a_game_copy, " has no Media folder: it isn't an extracted Xbox disc"},
        {"a folder with Media",
         [](const fs::path& d) {
             // The Media folder is found in any letter case.
             qt_test::write_file(d / "game/mEDIA/x", "x");
             return (d / "game").string();
         },
         true, SourceFailure::none, ""},
        {"the Media folder itself",
         [](const fs::path& d) {
             // Opening Media itself works because the folder above it holds Media/binlink.
             qt_test::write_file(d / "game/Media/BinLink/x.bin", "x");
             return (d / "game/Media").string();
         },
         true, SourceFailure::none, ""},
        {"the Media folder itself with '/'",
         [](const fs::path& d) {
             qt_test::write_file(d / "game/media/binlink/x.bin", "x");
             return (d / "game/media/").string();
         },
         true, SourceFailure::none, ""},
        {"a Media folder whose parent lacks Media/binlink",
         [](const fs::path& d) {
             // Without binlink inside, a folder named Media isn't taken for the game's own, and
             // the search for a Media folder below it finds none.
             qt_test::write_file(d / "game/Media/other/x.bin", "x");
             return (d / "game/Media/").string();
         },
         false, SourceFailure::not_a_game_copy, " has no Media folder: it isn't an extracted Xbox disc"},
        {"Rar!",
         [](const fs::path& d) {
             // The length 7 is given because the signature ends in a zero byte, at which a plain C
             // string would stop. The zeros after it make the file longer than the 0x10800 bytes a
             // volume probe needs, so the archive check must come first to give this answer.
             qt_test::write_file(d / "a.iso",
                                 std::string("Rar!\x1a\x07\x00", 7) + std::string(0x20000, '\0'));
             return (d / "a.iso").string();
         },
         false, SourceFailure::packed_archive, " is a compressed archive; unpack it first"},
        {"7z magic with another sixth byte",
         [](const fs::path& d) {
             // The first five bytes are those of a 7z archive, but the sixth is 0x1d instead of
             // 0x1c, so the whole signature has to match.
             qt_test::write_file(d / "a.iso", std::string("7z\xbc\xaf\x27\x1d", 6));
             return (d / "a.iso").string();
         },
         false, SourceFailure::not_a_game_copy, not_image},
        {"0x10800 bytes are probed",
         [](const fs::path& d) { return tree_image(d, R"({"entries": [], "size": 67584})"); }, false,
         SourceFailure::damaged, broken},
        {"0x107FF bytes are not",
         [](const fs::path& d) { return tree_image(d, R"({"entries": [], "size": 67583})"); }, false,
         SourceFailure::not_a_game_copy, not_image},
        {"200 MiB without a volume",
         [](const fs::path& d) {
             sparse_file(d / "a.img", 200ull << 20);
             return (d / "a.img").string();
         },
         false, SourceFailure::not_a_game_copy, not_image},
        {"300 MiB without a volume",
         [](const fs::path& d) {
             // At this size the message adds that the image may be cut short; the 200 MiB file
             // above gets the plain one.
             sparse_file(d / "a.img", 300ull << 20);
             return (d / "a.img").string();
         },
         false, SourceFailure::not_a_game_copy, not_image + ", or it is cut short"},
        {"no second magic",
         [](const fs::path& d) {
             // The first magic is present, so this is a damaged image and not some other kind of
             // file.
             return tree_image(d, R"({"second_magic": false, "entries": [{"path": "a", "text": "a"}]})");
         },
         false, SourceFailure::damaged, broken},
        {"a name .", [](const fs::path& d) { return tree_image(d, named_entries(".")); }, false,
         SourceFailure::damaged, broken},
        {"a name ..", [](const fs::path& d) { return tree_image(d, named_entries("..")); }, false,
         SourceFailure::damaged, broken},
        {"a name a/b", [](const fs::path& d) { return tree_image(d, named_entries("a/b")); }, false,
         SourceFailure::damaged, broken},
        {"a name a\\b", [](const fs::path& d) { return tree_image(d, named_entries("a\\\\b")); }, false,
         SourceFailure::damaged, broken},
        {"a file past the end",
         [](const fs::path& d) {
             // The table claims 999999 bytes for a file that has one. The range is checked when
             // the image is opened, not left for the first read.
             return tree_image(d, R"({"entries": [{"path": "a", "text": "a", "size": 999999}]})");
         },
         false, SourceFailure::damaged, broken},
        {"a table past the end",
         [](const fs::path& d) {
             // Sector 900 starts at byte 1,843,200, beyond the end of this small image.
             return tree_image(d,
                               R"({"entries": [{"path": "d", "dir": true, "sector": 900, "size": 2048}]})");
         },
         false, SourceFailure::damaged, broken},
        {"depth 33",
         [deep](const fs::path& d) {
             return tree_image(d, R"({"entries": [{"path": ")" + deep + R"(f", "text": "f"}]})");
         },
         false, SourceFailure::damaged, broken},
        {"depth 32",
         [shallow](const fs::path& d) {
             return tree_image(d, R"({"entries": [{"path": ")" + shallow + R"(f", "text": "f"}]})");
         },
         true, SourceFailure::none, ""},
        {"a tree loop",
         [](const fs::path& d) {
             // The root table's entries lead back to one another. The walk has to end by itself,
             // and the open still succeeds instead of calling the table broken.
             return tree_image(d, R"({"loop_root": true, "entries": [{"path": "a", "text": "a"},
                {"path": "b", "text": "b"}, {"path": "c", "text": "c"}]})");
         },
         true, SourceFailure::none, ""},
    };
    // Each case has its own temporary folder, so files made for one can't affect another.
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        qt_test::TempDir dir;
        const std::string path = c.make(dir.path());
        GameSource source;
        const Opened opened = open_path(source, path);
        EXPECT_EQ(opened.ok, c.ok);
        EXPECT_EQ(opened.failure, c.failure);
        if (c.ok)
            EXPECT_EQ(opened.error, "kept");
        else if (c.error_tail == "(missing)")
            EXPECT_EQ(opened.error, "nothing at " + path);
        else
            EXPECT_EQ(opened.error, path + c.error_tail);
    }
}

// An empty path is spelled out as "(no path)", so that the message doesn't end in nothing.
TEST(GameSource, AnEmptyPath)
{
    GameSource source;
    const Opened opened = open_path(source, "");
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.failure, SourceFailure::cannot_open);
    EXPECT_EQ(opened.error, "nothing at (no path)");
}

// Archives made by the real tools carry true signatures. The zip is named game.iso, so it has to
// be known by its content and not by its extension.
TEST(GameSource, RealArchivesAreRefused)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "in/default.xbe", "XBEH");
    int status = 0;
    // The shell changes into the folder first, so that the archive stores relative names. The
    // folder's path stands in single quotes and so must not contain one.
    disc_test::command_output("cd '" + dir.path().string() + "' && zip -q -r game.iso in", status);
    ASSERT_EQ(status, 0);
    std::vector<std::string> archives = {(dir / "game.iso").string()};
    disc_test::command_output("cd '" + dir.path().string() + "' && 7zz a -bso0 -bsp0 game.7z in", status);
    // A missing 7zz is reported as a failure but doesn't stop the test, so the zip is still
    // checked.
    if (status == 0)
        archives.push_back((dir / "game.7z").string());
    else
        ADD_FAILURE() << "7zz is missing: scripts/deps.sh installs it";
    for (const std::string& path : archives) {
        SCOPED_TRACE(path);
        GameSource source;
        const Opened opened = open_path(source, path);
        EXPECT_EQ(opened.failure, SourceFailure::packed_archive);
        EXPECT_EQ(opened.error, path + " is a compressed archive; unpack it first");
    }
}

// Folders count as entries: 40 * (1 + 4999) = 200,000, exactly the limit, which is itself allowed.
TEST(GameSource, EntryCountLimit)
{
    qt_test::TempDir dir;
    GameSource source;
    // 40 folders of 4,999 empty files each: 200,000 entries open, one more is refused.
    EXPECT_TRUE(open_path(source, tree_image(dir.path(), R"({"many": {"dirs": 40, "files": 5000}})")).ok);
    EXPECT_EQ(source.files.size(), 200000u);
    const Opened opened = open_path(
        source,
        tree_image(
            dir.path(),
            R"({"many": {"dirs": 40, "files": 5000}, "entries": [{"path": "one more", "text": "x"}]})"));
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.failure, SourceFailure::damaged);
}

// Directories that share one 2 MiB table: the walk stops once an open has read 64 MiB.
std::string shared_tables(int aliases)
{
    // The shared table starts at 3000 * 2048 = 6,144,000 and ends 2 MiB later at 8,241,152, inside
    // the 10,485,760 bytes of the image. No alias is therefore refused for running past the end.
    std::string entries = R"({"path": "big/f", "text": "f"}, {"path": "big", "dir": true, "sector": 3000})";
    for (int i = 0; i < aliases; ++i)
        entries +=
            R"(, {"path": "a)" + std::to_string(i) + R"(", "dir": true, "sector": 3000, "size": 2097152})";
    return R"({"size": 10485760, "entries": [)" + entries + "]}";
}

// 30 aliases read 60 MiB, under the limit, and 40 would read 80 MiB. A table is counted again for
// each folder that names it, although the sectors are the same. Finding A29/F shows that the last
// alias was walked too and not skipped as a repeat.
TEST(GameSource, DirectoryTablesAreBoundedPerOpen)
{
    qt_test::TempDir dir;
    GameSource source;
    EXPECT_TRUE(open_path(source, tree_image(dir.path(), shared_tables(30))).ok);
    EXPECT_EQ(source.files.count("A29/F"), 1u);
    const Opened opened = open_path(source, tree_image(dir.path(), shared_tables(40)));
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.failure, SourceFailure::damaged);
}

// 200 files in each of the given folders at the bottom of 30 nested folders of 255-byte
// names: every entry keeps its whole path, so the open refuses an image whose paths would
// take more than 32 MiB in all.
std::string deep_long_names(int leaves)
{
    std::string folders;
    // 29 shared folders, with names of 254 letters and one digit; the leaf folder added below
    // makes the thirtieth level.
    for (int d = 0; d < 29; ++d)
        folders += "\"" + std::string(254, char('a' + d % 26)) + std::to_string(d % 10) + "\", ";
    std::string entries;
    for (int leaf = 0; leaf < leaves; ++leaf)
        for (int f = 0; f < 200; ++f) {
            // The number comes first and keeps the names distinct; the padding brings each to 255
            // bytes. The leaf folder's 253 letters and two digits also make 255, and leaf 12 ends
            // in "21", units first. A file's whole path is then 31 * 255 + 30 slashes = 7935
            // bytes.
            std::string name = std::to_string(f);
            name += std::string(255 - name.size(), 'f');
            entries += std::string(entries.empty() ? "" : ", ") + R"({"path": [)" + folders + "\"" +
                       std::string(253, 'z') + std::to_string(leaf % 10) + std::to_string(leaf / 10) +
                       "\", \"" + name + R"("], "text": ""})";
        }
    return R"({"entries": [)" + entries + "]}";
}

TEST(GameSource, ThePathBytesKeptAreBounded)
{
    qt_test::TempDir dir;
    GameSource source;
    EXPECT_TRUE(open_path(source, tree_image(dir.path(), deep_long_names(7))).ok);
    // The 29 shared folders, 7 leaf folders and 7 * 200 files. The refused image has 13 * 200 =
    // 2600 files, still far below the entry limit, so the length of the paths is what stops it.
    EXPECT_EQ(source.files.size(), 29u + 7u + 1400u);
    const Opened opened = open_path(source, tree_image(dir.path(), deep_long_names(13)));
    EXPECT_FALSE(opened.ok);
    EXPECT_EQ(opened.failure, SourceFailure::damaged);
}

// What a folder's reads refuse: anything that isn't a regular file of the folder, a range or a
// file larger than its bound, and a path that would leave the folder.
TEST(GameSource, FolderReadsOpenOnlyTheFolderRegularFiles)
{
    qt_test::TempDir dir;
    disc_test::disc_build("folder", dir / "game", small_tree);
    qt_test::write_file(dir / "outside.bin", "outside");
    // The file system allows a tab in a name, but the listing at the end of this test must leave
    // the file out.
    qt_test::write_file(dir / "game/Media/binlink/tab\t.bin", "tab");
    // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "game/Media/binlink/fifo.bin").c_str(), 0600), 0);
    // Reading this link to its end would never finish.
    fs::create_symlink("/dev/zero", dir / "game/Media/binlink/zero.bin");
    // The target is a regular file, so only its place outside the folder can rule it out.
    fs::create_symlink(dir / "outside.bin", dir / "game/Media/binlink/away.bin");
    sparse_file(dir / "game/Media/binlink/huge.bin", 8ull << 30);
    GameSource source;
    ASSERT_TRUE(open_path(source, (dir / "game").string()).ok);

    const auto start = std::chrono::steady_clock::now();
    // Backslashes separate names too, so the third ".." path must be caught like the others. The
    // last path would stay inside the folder, but a "." part is refused as well.
    for (const char* path :
         {"Media/binlink/fifo.bin", "Media/binlink/zero.bin", "Media/binlink/away.bin", "../outside.bin",
          "Media/../../outside.bin", "media\\..\\..\\outside.bin", "Media/./binlink/foo.bin"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(read_source_file(source, path).empty());
        // The 7 shows whether a refused read touched the output; here it must not.
        std::vector<std::uint8_t> out = {7};
        EXPECT_FALSE(source_read_range(source, path, 0, 1, out));
        EXPECT_EQ(out, std::vector<std::uint8_t>{7});
    }
    // A huge file is never read whole; a range of it is.
    EXPECT_TRUE(read_source_file(source, "Media/binlink/huge.bin").empty());
    std::vector<std::uint8_t> head;
    // Reads the last byte, at offset 8,589,934,591, which doesn't fit in 32 bits. The limit on
    // whole files doesn't apply to a range.
    EXPECT_TRUE(source_read_range(source, "Media/binlink/huge.bin", (8ull << 30) - 1, 1, head));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // An empty path is the sign of a refusal, so callers must test for it before use.
    EXPECT_TRUE(resolve_folder_path(source, "../outside.bin").empty());
    // A leading slash means the top of the source, not the root of the file system.
    EXPECT_EQ(resolve_folder_path(source, "/Media/alpha.txt"), fs::path(source.root) / "Media/alpha.txt");
    EXPECT_FALSE(source_is_file(source, "Media/binlink/fifo.bin"));
    EXPECT_FALSE(source_is_file(source, "Media/binlink"));
    EXPECT_TRUE(source_is_file(source, "MEDIA/BINLINK/FOO.BIN"));

    // A size from the executable larger than the file, or past what one read may take.
    std::vector<std::uint8_t> out = {7};
    EXPECT_FALSE(source_read_range(source, "Media/binlink/foo.bin", 0, 0xFFFFFFFFu, out));
    // In 64 bits this offset plus 0x20 wraps round to 0x10, so the end of the range can't be
    // judged by the plain sum.
    EXPECT_FALSE(source_read_range(source, "Media/binlink/foo.bin", 0xFFFFFFFFFFFFFFF0ull, 0x20, out));
    EXPECT_TRUE(out.empty()) << "a folder file's read past its end runs short";
    // The last argument is the largest size accepted. A ten-byte file gives nothing under a limit
    // of 9, not its first nine bytes, and is read whole at exactly 10.
    EXPECT_TRUE(read_source_file(source, "Media/binlink/foo.bin", 9).empty());
    EXPECT_EQ(read_source_file(source, "Media/binlink/foo.bin", 10).size(), 10u);

    // Only names that can be plain file names are listed.
    EXPECT_EQ(list_source_dir(source, "Media/binlink"),
              (std::vector<std::string>{"Bar.bin", "foo.bin", "huge.bin"}));
}

// The file type has to be looked at before the open: opening the FIFO would wait for a writer, and
// /dev/null would open and look like an empty file.
TEST(GameSource, ADroppedFifoOrDeviceIsRefusedUnopened)
{
    qt_test::TempDir dir;
    const std::string fifo = (dir / "disc.iso").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/null")}) {
        GameSource source;
        const Opened opened = open_path(source, path);
        EXPECT_FALSE(opened.ok);
        EXPECT_EQ(opened.failure, SourceFailure::cannot_open);
        EXPECT_EQ(opened.error, "can't open " + path + ": it isn't a file or a disc");
    }
}

// In an image both names give the key MEDIA/A.BIN, so they compete for one entry. The test doesn't
// fix which wins, only that name and bytes come from the same one; the texts differ in length, so
// a mixed-up size would show as well.
TEST(GameSource, CaseCollisionsKeepOneEntry)
{
    qt_test::TempDir dir;
    GameSource source;
    ASSERT_TRUE(
        open_path(source, tree_image(dir.path(), R"({"entries": [{"path": "Media/a.bin", "text": "lower"},
        {"path": "Media/A.BIN", "text": "UPPER!"}]})"))
            .ok);
    // The Media folder and the one file that is kept.
    ASSERT_EQ(source.files.size(), 2u);
    const std::string stored = source.names.at("MEDIA/A.BIN");
    // Both maps hold the same entry: the stored name goes with its own bytes.
    const std::vector<std::uint8_t> bytes = read_source_file(source, "media/a.bin");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), stored == "Media/A.BIN" ? "UPPER!" : "lower");
}

// Opens small_tree for each test, from an image when the parameter is true and from a folder when
// it is false.
class BothSources : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam()) {
            disc_test::disc_build("image", dir_ / "a.iso", small_tree);
            path_ = (dir_ / "a.iso").string();
        } else {
            disc_test::disc_build("folder", dir_ / "game", small_tree);
            path_ = (dir_ / "game").string();
        }
        // A fatal failure here keeps the test body from running on a source that never opened.
        ASSERT_TRUE(open_path(source_, path_).ok);
    }
    // Declared before source_, so it is destroyed after it and the files outlast the source that
    // reads them.
    qt_test::TempDir dir_;
    std::string path_;
    GameSource source_;
};

TEST_P(BothSources, ReadsInAnyLetterCase)
{
    const std::vector<std::uint8_t> bytes = read_source_file(source_, "media/BINLINK/foo.bin");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    EXPECT_TRUE(source_has(source_, "MEDIA\\binlink"));
    EXPECT_TRUE(source_has(source_, "DEFAULT.XBE"));
    EXPECT_FALSE(source_has(source_, "Media/none"));
    // A folder and a missing path both read as empty, so an empty result alone doesn't tell a
    // caller which it was, nor whether the file itself is empty.
    EXPECT_TRUE(read_source_file(source_, "Media/binlink").empty());
    EXPECT_TRUE(read_source_file(source_, "Media/none").empty());
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(source_read_range(source_, "Media/binlink/foo.bin", 3, 4, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "3456");
    // An empty range that starts exactly at the end of the ten bytes is valid, and it clears what
    // the output held before.
    ASSERT_TRUE(source_read_range(source_, "Media/binlink/foo.bin", 10, 0, out));
    EXPECT_TRUE(out.empty());
}

// The range 8 + 3 = 11 ends one byte past the file. Both forms refuse it but leave the output in
// different states, so a caller must not rely on its content after a failure.
TEST_P(BothSources, ARangePastTheEntry)
{
    std::vector<std::uint8_t> out = {7};
    EXPECT_FALSE(source_read_range(source_, "Media/binlink/foo.bin", 8, 3, out));
    if (GetParam()) {
        EXPECT_EQ(out, std::vector<std::uint8_t>{7}) << "refused from the file table, untouched";
        // With the image gone the refusal stays the same: the size kept from the open is enough to
        // decide.
        fs::remove(path_);
        out = {7};
        EXPECT_FALSE(source_read_range(source_, "Media/binlink/foo.bin", 8, 3, out));
        EXPECT_EQ(out, std::vector<std::uint8_t>{7});
    } else {
        EXPECT_TRUE(out.empty()) << "the read past the file's end runs short and empties the output";
    }
    // A path that isn't there leaves the output untouched in both forms.
    out = {7};
    EXPECT_FALSE(source_read_range(source_, "Media/none", 0, 1, out));
    EXPECT_EQ(out, std::vector<std::uint8_t>{7});
}

// The folders sub and zz don't appear, nor does the file inside sub. Names come back in their
// stored letter case, whatever case the folder was asked for in.
TEST_P(BothSources, ListsDirectFilesInNameOrder)
{
    EXPECT_EQ(list_source_dir(source_, "MEDIA/binlink"), (std::vector<std::string>{"Bar.bin", "foo.bin"}));
    EXPECT_EQ(list_source_dir(source_, "Media"), std::vector<std::string>{"alpha.txt"});
    EXPECT_TRUE(list_source_dir(source_, "Media/none").empty());
}

INSTANTIATE_TEST_SUITE_P(ImageAndFolder, BothSources, ::testing::Bool());

// A link counts as what it points to: link.bin leads to a regular file inside the folder and is
// listed, while the link to a folder and the one to nowhere are not.
TEST(GameSource, FolderListsSymlinksByTarget)
{
    qt_test::TempDir dir;
    disc_test::disc_build("folder", dir / "game", small_tree);
    fs::create_symlink(dir / "game/Media/binlink/foo.bin", dir / "game/Media/binlink/link.bin");
    fs::create_directory_symlink(dir / "game/Media/binlink/sub", dir / "game/Media/binlink/linkdir");
    fs::create_symlink(dir / "nowhere", dir / "game/Media/binlink/dangling.bin");
    GameSource source;
    ASSERT_TRUE(open_path(source, (dir / "game").string()).ok);
    EXPECT_EQ(list_source_dir(source, "media/binlink"),
              (std::vector<std::string>{"Bar.bin", "foo.bin", "link.bin"}));
    EXPECT_EQ(describe_game_source(source), "folder " + (dir / "game").string());
    // The single name is default.xbe; Media is a folder and doesn't count.
    EXPECT_TRUE(list_source_dir(source, "").size() == 1u) << "a folder lists its top";
}

// The image has default.xbe at its top, yet the listing is empty where a folder's would name it.
// Code that must work on both forms can't find top-level files by listing and has to ask for them
// by path.
TEST(GameSource, AnImageListsNothingAtItsTop)
{
    qt_test::TempDir dir;
    disc_test::disc_build("image", dir / "a.iso", small_tree);
    GameSource source;
    ASSERT_TRUE(open_path(source, (dir / "a.iso").string()).ok);
    EXPECT_TRUE(list_source_dir(source, "").empty());
    EXPECT_TRUE(list_source_dir(source, "/").empty());
}

} // namespace
