/*
 * Writes small sprite manifests into a temporary folder, reads each one and compares the resulting
 * definition or the error text. The fixture keeps the last result and clears it before every read
 * through its helper, so one test can try many texts without one leaking into the next. The cases
 * go from plain keys to frame lists and grids, where the order of lines matters, and end with the
 * limits on paths, counts and sizes.
 */
#include "brindle/sprites/read_sprite_manifest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

class ReadSpriteManifest : public ::testing::Test {
protected:
    // Writes the text as a manifest and reads it; the result's definition or error.
    bool read(const std::string& text, const std::string& file = "walk.sprite")
    {
        const std::filesystem::path path = dir_ / file;
        qt_test::write_file(path, text);
        // A failed read leaves its output alone, so without this reset the result of an earlier
        // read would still be seen.
        sprite_ = SpriteDefinition{};
        error_.clear();
        return read_sprite_manifest(path.string(), sprite_, error_);
    }

    // Puts an image line in front, because a manifest without one is refused. A failed read is
    // reported but does not stop the test, and the frames returned are then those of the cleared
    // definition.
    std::vector<SpriteFrame> frames_of(const std::string& lines)
    {
        EXPECT_TRUE(read("image = a.png\n" + lines)) << error_;
        return sprite_.frames;
    }

    qt_test::TempDir dir_;
    SpriteDefinition sprite_;
    std::string error_;
};

using Frames = std::vector<SpriteFrame>;

TEST_F(ReadSpriteManifest, TheExampleGivesTheGridRowThenTheListFrame)
{
    ASSERT_TRUE(read("name = robot_walk\n"
                     "image = robot_walk.png\n"
                     "loop = true\n"
                     "fps = 12\n"
                     "pivot_px = [16, 30]\n"
                     "world_offset = [0.0, 0.5]\n"
                     "grid = { frame_w = 32, frame_h = 32, cols = 4, rows = 1 }\n"
                     "frames = [\n"
                     "  [0, 32, 32, 32, 0.2],\n"
                     "]\n"))
        << error_;
    EXPECT_EQ(sprite_.name, "robot_walk");
    EXPECT_EQ(sprite_.image, "robot_walk.png");
    EXPECT_TRUE(sprite_.loop);
    EXPECT_EQ(sprite_.fps, 12.0f);
    EXPECT_EQ(sprite_.pivot_px, (std::array<std::int32_t, 2>{16, 30}));
    EXPECT_EQ(sprite_.world_offset, (std::array<float, 2>{0.0f, 0.5f}));
    // The four grid columns are 32 pixels wide, so x runs 0, 32, 64, 96 in row 0, and the listed
    // frame follows them. The last member is the optional fifth number of a frame line; it is 0
    // where none is given, as for grid frames.
    EXPECT_EQ(sprite_.frames, (Frames{{0, 0, 32, 32, 0.0f},
                                      {32, 0, 32, 32, 0.0f},
                                      {64, 0, 32, 32, 0.0f},
                                      {96, 0, 32, 32, 0.0f},
                                      {0, 32, 32, 32, 0.2f}}));
}

TEST_F(ReadSpriteManifest, AnImageAloneGivesTheStemAndDefaults)
{
    ASSERT_TRUE(read("image = hero.png\n", "hero.sprite.toml")) << error_;
    // Only the last extension is removed to make the name, so ".sprite" stays.
    EXPECT_EQ(sprite_.name, "hero.sprite");
    EXPECT_EQ(sprite_.image, "hero.png");
    // With neither a grid nor a frame list, the definition gets one default frame and is not left
    // empty.
    EXPECT_EQ(sprite_.frames, Frames{SpriteFrame{}});
    EXPECT_FALSE(sprite_.loop);
    EXPECT_EQ(sprite_.fps, 0.0f);
    EXPECT_EQ(sprite_.pivot_px, (std::array<std::int32_t, 2>{-1, -1}));
    EXPECT_EQ(sprite_.world_offset, (std::array<float, 2>{0.0f, 0.0f}));
}

TEST_F(ReadSpriteManifest, FailuresLeaveTheOutputAlone)
{
    // Starts from a filled definition, since an overwritten default one could look unchanged.
    SpriteDefinition kept = sprite_from_image("kept", "kept.png");
    SpriteDefinition out = kept;
    std::string error;
    EXPECT_FALSE(read_sprite_manifest((dir_ / "missing.sprite").string(), out, error));
    EXPECT_EQ(error, "failed to open");
    EXPECT_EQ(out, kept);

    // An empty quoted image counts as no image at all.
    qt_test::write_file(dir_ / "noimage.sprite", "name = x\nimage = \"\"\n");
    EXPECT_FALSE(read_sprite_manifest((dir_ / "noimage.sprite").string(), out, error));
    EXPECT_EQ(error, "image not specified");
    EXPECT_EQ(out, kept);
}

TEST_F(ReadSpriteManifest, QuotesCommentsAndLoopSpellings)
{
    ASSERT_TRUE(read("image = \"a b.png\"\n"));
    EXPECT_EQ(sprite_.image, "a b.png");
    // Quotes are removed only as a pair, so a lone opening quote stays in the value.
    ASSERT_TRUE(read("image = \"a.png\n"));
    EXPECT_EQ(sprite_.image, "\"a.png");
    // One lone quote reads as empty, so the name falls back to the stem.
    ASSERT_TRUE(read("image = a.png\nname = \"\n"));
    EXPECT_EQ(sprite_.name, "walk");
    // A # starts a comment only at the beginning of a line. Elsewhere it belongs to the value, so
    // the name keeps it, while "12 # twelve" is no number and leaves fps at 0.
    ASSERT_TRUE(read("# image = no.png\nimage = a.png\nname = x # y\nfps = 12 # twelve\n"));
    EXPECT_EQ(sprite_.name, "x # y");
    EXPECT_EQ(sprite_.fps, 0.0f);
    // Letter case does not matter in the value, but no word other than "true" turns looping on
    // here.
    ASSERT_TRUE(read("image = a.png\nloop = yes\n"));
    EXPECT_FALSE(sprite_.loop);
    ASSERT_TRUE(read("image = a.png\nloop = TRUE\n"));
    EXPECT_TRUE(sprite_.loop);
    // When a key is repeated, the later line wins.
    ASSERT_TRUE(read("image = a.png\nloop = TRUE\nloop = False\n"));
    EXPECT_FALSE(sprite_.loop);
    // Keys, unlike this value, must match in letter case. A line without an equals sign is passed
    // over.
    ASSERT_TRUE(read("image = a.png\nLoop = true\nno equals here\n"));
    EXPECT_FALSE(sprite_.loop);
}

TEST_F(ReadSpriteManifest, PivotAndOffsetNeedTwoGoodItems)
{
    // The pivot is taken whole or not at all, so one bad item leaves both at -1. The offset is
    // taken item by item: 1.5 is kept and only the bad y stays 0.
    ASSERT_TRUE(read("image = a.png\npivot_px = [3, x]\nworld_offset = [1.5, y]\n"));
    EXPECT_EQ(sprite_.pivot_px, (std::array<std::int32_t, 2>{-1, -1}));
    EXPECT_EQ(sprite_.world_offset, (std::array<float, 2>{1.5f, 0.0f}));
    // A third item or round brackets make the whole value count for nothing.
    ASSERT_TRUE(read("image = a.png\npivot_px = [1, 2, 3]\nworld_offset = (1, 2)\n"));
    EXPECT_EQ(sprite_.pivot_px, (std::array<std::int32_t, 2>{-1, -1}));
    EXPECT_EQ(sprite_.world_offset, (std::array<float, 2>{0.0f, 0.0f}));
}

TEST_F(ReadSpriteManifest, FrameLines)
{
    EXPECT_EQ(frames_of("frames = [[0, 0, 16, 16], [16, 0, 16, 16, 0.25]]\n"),
              (Frames{{0, 0, 16, 16, 0.0f}, {16, 0, 16, 16, 0.25f}}));
    // An opening bracket alone on the key's line starts a list that runs over the following lines.
    EXPECT_EQ(frames_of("frames = [\n[0, 0, 8, 8],\n[8, 0, 8, 8]\n]\n"),
              (Frames{{0, 0, 8, 8, 0.0f}, {8, 0, 8, 8, 0.0f}}));
    // A closing line with a comma does not close: the later key line is not read.
    EXPECT_EQ(frames_of("frames = [\n[0, 0, 8, 8]\n],\nfps = 3\n[1, 1, 1, 1]\n"),
              (Frames{{0, 0, 8, 8, 0.0f}, {1, 1, 1, 1, 0.0f}}));
    // The fps line stood inside the list that was still open, so it was not read as a key.
    EXPECT_EQ(sprite_.fps, 0.0f);
    // The text after the bracket keeps the list from opening, so the next line is not taken as a
    // frame.
    EXPECT_EQ(frames_of("frames = [ # list\n[0, 0, 8, 8]\n"), Frames{SpriteFrame{}});
    // Each line is dropped for its own reason: three numbers are too few, "8px" is no number, and
    // frame integers are base 10 only, so 0x10 fails.
    EXPECT_EQ(frames_of("frames = [[0, 0, 8]]\nframes = [[8px, 0, 8, 8]]\nframes = [[0x10, 0, 8, 8]]\n"),
              Frames{SpriteFrame{}});
    // Even on one line the frames need an outer pair of brackets; without it neither is read.
    EXPECT_EQ(frames_of("frames = [0, 0, 8, 8], [8, 0, 8, 8]\n"), Frames{SpriteFrame{}});
    // A key that merely begins with "frames" is still read as a frame line, but the equals sign is
    // required. An unreadable fifth item gives 0 and a sixth is ignored.
    EXPECT_EQ(frames_of("frames_extra = [[1, 2, 3, 4, bad, 9]]\nframes [[5, 5, 5, 5]]\n"),
              (Frames{{1, 2, 3, 4, 0.0f}}));
}

TEST_F(ReadSpriteManifest, Grids)
{
    // Frames go row by row from the origin: the second has x = 8 + 1 * 32 = 40, and the fifth
    // starts row 1 at y = 48. An origin that is not given is 0.
    EXPECT_EQ(frames_of("grid = {frame_w = 32, frame_h = 48, cols = 4, rows = 2, origin_x = 8}\n"),
              (Frames{{8, 0, 32, 48, 0.0f},
                      {40, 0, 32, 48, 0.0f},
                      {72, 0, 32, 48, 0.0f},
                      {104, 0, 32, 48, 0.0f},
                      {8, 48, 32, 48, 0.0f},
                      {40, 48, 32, 48, 0.0f},
                      {72, 48, 32, 48, 0.0f},
                      {104, 48, 32, 48, 0.0f}}));
    EXPECT_EQ(frames_of("grid = {rows = 1, origin_y = 5, cols = 2, frame_h = 3, frame_w = 4}\n"),
              (Frames{{0, 5, 4, 3, 0.0f}, {4, 5, 4, 3, 0.0f}}));
    // A grid with zero columns is ignored, so the frame listed before it survives.
    EXPECT_EQ(frames_of("frames = [[1, 1, 1, 1]]\ngrid = {frame_w = 32, frame_h = 32, cols = 0, rows = 2}\n"),
              (Frames{{1, 1, 1, 1, 0.0f}}));
    EXPECT_EQ(frames_of("grid = [frame_w = 32, frame_h = 32, cols = 1, rows = 1]\n"), Frames{SpriteFrame{}});
    // A usable grid replaces the frames listed before it, while a frame line after it appends.
    // Moving these lines would change the result.
    EXPECT_EQ(frames_of("frames = [[1, 1, 1, 1]]\ngrid = {frame_w = 2, frame_h = 2, cols = 1, rows = 1}\n"
                        "frames = [[9, 9, 9, 9]]\n"),
              (Frames{{0, 0, 2, 2, 0.0f}, {9, 9, 9, 9, 0.0f}}));
}

TEST_F(ReadSpriteManifest, HostileManifestsAreRefusedWithAReason)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // The frame count is worked out in 64 bits, so 2147483647 squared is reported exactly. The
    // last two grids are small in count but reach too far: 3 * 1073741824 = 3221225472 and
    // 2147483640 + 16 = 2147483656 both exceed 2147483647.
    const Case cases[] = {
        {"image = /etc/passwd\n", "image path must be relative to the manifest: /etc/passwd"},
        {"image = ../../secret.png\n",
         "image path must not climb out of the manifest folder with \"..\": ../../secret.png"},
        {"image = art/../../x.png\n",
         "image path must not climb out of the manifest folder with \"..\": art/../../x.png"},
        {"image = a.png\ngrid = {frame_w = 1, frame_h = 1, cols = 100000, rows = 100000}\n",
         "grid asks for 10000000000 frames (100000 rows x 100000 columns), more than 4096"},
        {"image = a.png\ngrid = {frame_w = 2147483647, frame_h = 2147483647, cols = 2147483647, rows = "
         "2147483647}\n",
         "grid asks for 4611686014132420609 frames (2147483647 rows x 2147483647 columns), more than 4096"},
        {"image = a.png\ngrid = {frame_w = 1073741824, frame_h = 1, cols = 3, rows = 1}\n",
         "grid frames reach beyond the 32-bit pixel range"},
        {"image = a.png\ngrid = {frame_w = 1, frame_h = 16, cols = 1, rows = 2, origin_y = 2147483640}\n",
         "grid frames reach beyond the 32-bit pixel range"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(read(c.text)) << c.text;
        EXPECT_EQ(error_, c.error) << c.text;
    }
    std::string many = "image = a.png\nframes = [\n";
    // 4097 frames are one more than a list may hold.
    for (int i = 0; i < 4097; ++i)
        many += "[0, 0, 1, 1],\n";
    many += "]\n";
    EXPECT_FALSE(read(many));
    EXPECT_EQ(error_, "more than 4096 frames");
    EXPECT_FALSE(read("name = " + std::string(1025, 'n') + "\nimage = a.png\n"));
    EXPECT_EQ(error_, "name longer than 1024 bytes");
    EXPECT_FALSE(read("image = " + std::string(1025, 'i') + ".png\n"));
    EXPECT_EQ(error_, "image longer than 1024 bytes");
    // The size limit covers the whole file, comments too: the 1048576 x's alone fill it, and the
    // other bytes push it over.
    EXPECT_FALSE(read("image = a.png\n#" + std::string(1u << 20, 'x') + "\n"));
    EXPECT_EQ(error_, "can't read " + (dir_ / "walk.sprite").string() + ": larger than 1048576 bytes");
    // The largest grid we keep is still read.
    EXPECT_EQ(frames_of("grid = {frame_w = 1, frame_h = 1, cols = 64, rows = 64}\n").size(), 4096u);
    // Two dots inside a file name do not count as "..", and a "." folder is allowed.
    EXPECT_TRUE(read("image = art/./a..b.png\n")) << error_;
}

TEST_F(ReadSpriteManifest, OnlyRegularFilesAreRead)
{
    const std::filesystem::path fifo = dir_ / "fifo.sprite";
    // Opening a FIFO for reading normally waits for a writer, and none comes here. A reader that
    // did not check the file type first would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(read_sprite_manifest(fifo.string(), sprite_, error_));
    EXPECT_EQ(error_, "can't read " + fifo.string() + ": not a regular file");
}

} // namespace
