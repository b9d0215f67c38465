/*
 * Generates small RGBA pictures, cooks them with cook_pack_textures and checks the format, level
 * sizes, byte counts and decoded pixels of the result. A picture travels as raw bytes to a Python
 * script that writes the PNG. The cooked payload goes back to the same script, which reports a
 * size and a PSNR per level, or is decoded block by block in the test. Each test initialises the
 * encoders before it cooks anything and works in its own temporary directory. The last test covers
 * input that can't be loaded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc7_block.h"
#include "cook/driver/cook_pack_textures.h"
#include "cook/support/bc_test_support.h"
#include "packs/cook_plan.h"
#include "support/test_support.h"

namespace {

// Each test calls this first, so a test also works when it is run alone. The flag keeps the BC7
// set-up to one run per process, however many tests call in.
void textures_encoder_init()
{
    bc_test::init_encoder();
    static std::once_flag once;
    std::call_once(once, [] { bc7_encoder_init(); });
}

// Wraps a command argument in single quotes so the shell takes spaces and other special characters
// literally. The text must hold no single quote itself, as that would end the quoting.
std::string quoted(const std::string& s)
{
    return "'" + s + "'";
}

// Rows are packed from the top with no padding, four bytes a pixel, so pixel (x, y) starts at (y *
// width + x) * 4.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The same size and seed give the same picture on each run. Alpha starts at 255 throughout, and
// only red, green and blue are overwritten, so a caller that wants translucency has to lower an
// alpha byte afterwards.
Picture make_picture(int w, int h, std::uint32_t seed)
{
    Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)};
    std::uint32_t s = seed;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            std::uint8_t* px = &p.rgba[static_cast<std::size_t>((y * w + x) * 4)];
            // Smooth ramps with a little noise, wrapping on large pictures.
            px[0] = static_cast<std::uint8_t>(40 + x * 6);
            // The cast keeps the low eight bits: green reaches 255 at row 39 and starts again at 4
            // in row 40. Red does the same at column 36, where 40 + 216 = 256 becomes 0.
            px[1] = static_cast<std::uint8_t>(60 + y * 5);
            // The top four bits of the generator give 0 to 15, so blue stays within 100 to 115.
            // The low bits of such a generator repeat after short periods and would make poorer
            // noise.
            px[2] = static_cast<std::uint8_t>((s >> 28) + 100);
        }
    }
    return p;
}

// Leaves both the raw bytes and the finished PNG in the directory and returns the PNG's path. A
// failed command is recorded with its text, but the path is still returned, so the cook that
// follows reports a second failure.
std::string write_picture(const qt_test::TempDir& dir, const std::string& name, const Picture& p)
{
    const auto raw = dir / (name + ".raw");
    qt_test::write_file(raw, std::string(p.rgba.begin(), p.rgba.end()));
    const std::string path = (dir / name).string();
    const std::string command = quoted(QT_SYSTEM_PYTHON3) + " " + quoted(QT_TEXTURE_CHECK) + " write " +
                                quoted(raw.string()) + " " + std::to_string(p.width) + " " +
                                std::to_string(p.height) + " " + quoted(path);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
}

// One line of the script's report: the level's size in pixels and its PSNR against the reference.
struct LevelCheck {
    int width;
    int height;
    double psnr;
};

// Each cooked level decoded by Pillow against a numpy box-filter chain of the source.
std::vector<LevelCheck> check_levels(const qt_test::TempDir& dir, const Picture& p, const CookedTexture& t)
{
    // The three names are fixed, so calls that share a directory have to run one after another.
    const auto raw = dir / "check.raw";
    const auto data = dir / "check.data";
    const auto report = dir / "check.txt";
    qt_test::write_file(raw, std::string(p.rgba.begin(), p.rgba.end()));
    qt_test::write_file(data, std::string(t.data.begin(), t.data.end()));
    const std::string command =
        quoted(QT_SYSTEM_PYTHON3) + " " + quoted(QT_TEXTURE_CHECK) + " check " + quoted(raw.string()) + " " +
        std::to_string(p.width) + " " + std::to_string(p.height) + " " + quoted(data.string()) + " " +
        std::to_string(t.format) + " " + std::to_string(t.levels) + " > " + quoted(report.string());
    // This check doesn't stop the function. After a failed command the result may be short or
    // empty, which is why callers assert the number of levels before they index it.
    EXPECT_EQ(std::system(command.c_str()), 0) << "payload size or decode: " << command;
    std::vector<LevelCheck> out;
    std::istringstream in(qt_test::read_file(report));
    LevelCheck c{};
    // A level is added only when all three numbers were read, so a cut-off last line adds nothing.
    while (in >> c.width >> c.height >> c.psnr) {
        out.push_back(c);
    }
    return out;
}

TEST(CookPackTextures, TheCasesOfTheFormatChoiceAndTheLevelGeometry)
{
    textures_encoder_init();
    qt_test::TempDir dir;
    struct Case {
        const char* name; // file name
        int width;
        int height;
        bool translucent;   // one pixel of alpha 254
        const char* source; // disc format of the plan's entry, or null for none
        int source_width;   // the entry's size (0: the picture's)
        bool mips;
        int format;
        std::vector<std::pair<int, int>> levels;
        std::size_t bytes;
        double psnr_floor;
    };
    // An opaque picture gives format 1. A translucent one gives 2 when its entry names DXT1 or
    // DXT5 and has the picture's size, else 3: a different width, lower-case "dxt1", "P8" and a
    // missing entry all end there. Sizes halve rounding down, but not below 1. Format 1 takes 8
    // bytes per 4 x 4 block, the others 16, and partial blocks count whole: 5 x 3 needs 2 blocks,
    // then 1 and 1, so 32 bytes; 8 x 8 in format 2 needs 4 + 1 + 1 + 1 blocks, so 112.
    const Case cases[] = {
        {"one.png", 1, 1, false, nullptr, 0, true, 1, {{1, 1}}, 8, 30},
        {"five.png", 5, 3, false, nullptr, 0, true, 1, {{5, 3}, {2, 1}, {1, 1}}, 32, 25},
        {"four.png", 4, 1, false, nullptr, 0, true, 1, {{4, 1}, {2, 1}, {1, 1}}, 24, 25},
        {"dxt5.png", 8, 8, true, "DXT5", 0, true, 2, {{8, 8}, {4, 4}, {2, 2}, {1, 1}}, 112, 25},
        {"dxt1.png", 8, 8, true, "DXT1", 0, false, 2, {{8, 8}}, 64, 25},
        {"wider.png", 8, 8, true, "DXT5", 16, true, 3, {{8, 8}, {4, 4}, {2, 2}, {1, 1}}, 112, 30},
        {"lower.png", 8, 4, true, "dxt1", 0, false, 3, {{8, 4}}, 32, 30},
        {"paletted.png", 8, 4, true, "P8", 0, false, 3, {{8, 4}}, 32, 30},
        {"none.png", 8, 4, true, nullptr, 0, false, 3, {{8, 4}}, 32, 30},
        {"big.png", 256, 256, false, nullptr, 0, false, 1, {{256, 256}}, 64 * 64 * 8, 25},
        {"six.png", 6, 6, false, nullptr, 0, true, 1, {{6, 6}, {3, 3}, {1, 1}}, 32 + 8 + 8, 25},
    };
    for (const Case& c : cases) {
        Picture p = make_picture(c.width, c.height, 7);
        if (c.translucent) {
            // Alpha of the first pixel, one step below opaque. That alone has to move the whole
            // texture off format 1, including small levels where averaging may bring alpha back to
            // 255.
            p.rgba[3] = 254;
        }
        const std::string path = write_picture(dir, c.name, p);
        CookPlanTexture entry;
        entry.name = c.name;
        entry.source_format = c.source ? c.source : "";
        entry.width = c.source_width ? c.source_width : c.width;
        entry.height = c.height;
        CookedTexture out;
        std::string error;
        // The entry is filled in for each case but passed only when the case names a source, so a
        // null source tests a missing entry rather than one with an empty format.
        ASSERT_TRUE(cook_pack_textures(path, c.source ? &entry : nullptr, c.mips, out, error)) << error;
        EXPECT_EQ(out.format, c.format) << c.name;
        EXPECT_EQ(out.width, c.width) << c.name;
        EXPECT_EQ(out.height, c.height) << c.name;
        EXPECT_EQ(out.levels, static_cast<int>(c.levels.size())) << c.name;
        EXPECT_EQ(out.data.size(), c.bytes) << c.name;
        const auto checks = check_levels(dir, p, out);
        // Has to stop the test on a mismatch, because the loop indexes the expected levels by the
        // report's count.
        ASSERT_EQ(checks.size(), c.levels.size()) << c.name;
        for (std::size_t i = 0; i < checks.size(); ++i) {
            EXPECT_EQ(checks[i].width, c.levels[i].first) << c.name << " level " << i;
            EXPECT_EQ(checks[i].height, c.levels[i].second) << c.name << " level " << i;
            EXPECT_GE(checks[i].psnr, c.psnr_floor) << c.name << " level " << i;
        }
    }
}

// A three-colour block's transparent black would show through an opaque texture: a fully
// opaque picture with black and near-black texels beside bright ones cooks as BC1 whose
// every level decodes alpha 255, whatever the disc texture was.
TEST(CookPackTextures, AFullyOpaquePictureCooksAsBc1ThatDecodesOpaqueAtEveryLevel)
{
    textures_encoder_init();
    qt_test::TempDir dir;
    {
        // The check can fail: Pillow decodes index 3 of a three-colour block as transparent.
        const std::vector<std::uint8_t> three_colour = {0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
        std::vector<std::uint8_t> px;
        std::string error;
        ASSERT_TRUE(bc_test::pillow_decode(1, three_colour, px, error)) << error;
        ASSERT_EQ(px.size(), 64u);
        EXPECT_EQ(px[3], 0);
    }
    constexpr int kSide = 64;
    Picture p{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 255)};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* px = &p.rgba[static_cast<std::size_t>((y * kSide + x) * 4)];
            // True where x - y is a multiple of 5, which puts three or four dark texels in every 4
            // x 4 block of the top level. Blocks that mix near-black with bright colours are the
            // ones where an encoder would be tempted by the transparent index.
            const bool speck = (x * 7 + y * 3) % 5 == 0;
            const bool band = (x / 8 + y / 8) % 3 == 0;
            // A speck wins over a band, and a band over the ramp. With a side of 64 the ramps stay
            // in range: x * 4 ends at 252, and the blue 128 + x - y runs from 65 to 191.
            px[0] = speck ? static_cast<std::uint8_t>(x % 3) : band ? 250 : static_cast<std::uint8_t>(x * 4);
            px[1] = speck ? 0 : band ? 20 : static_cast<std::uint8_t>(y * 4);
            px[2] = speck ? static_cast<std::uint8_t>(y % 4) : static_cast<std::uint8_t>(128 + x - y);
        }
    }
    const std::string path = write_picture(dir, "opaque.png", p);
    // The cast gives the list's elements one common type; a bare nullptr beside string literals
    // would not compile here.
    for (const char* source : {static_cast<const char*>(nullptr), "DXT5", "DXT1"}) {
        const std::string what = source ? source : "no disc texture";
        CookPlanTexture entry;
        entry.name = "opaque.png";
        entry.source_format = source ? source : "";
        entry.width = kSide;
        entry.height = kSide;
        CookedTexture out;
        std::string error;
        ASSERT_TRUE(cook_pack_textures(path, source ? &entry : nullptr, true, out, error)) << error;
        EXPECT_EQ(out.format, kCookedBc1) << what;
        // Sides 64, 32, 16, 8, 4, 2 and 1.
        ASSERT_EQ(out.levels, 7) << what;
        std::vector<std::uint8_t> px;
        ASSERT_TRUE(bc_test::pillow_decode(1, out.data, px, error)) << error;
        // The levels are decoded as one run of blocks, 8 bytes in and 64 out. The seven levels
        // hold 256 + 64 + 16 + 4 + 1 + 1 + 1 = 343 blocks, so the padding texels of the 2 x 2 and
        // 1 x 1 levels are checked for alpha too.
        ASSERT_EQ(px.size(), out.data.size() / 8 * 64) << what;
        std::size_t transparent = 0;
        for (std::size_t i = 3; i < px.size(); i += 4) {
            // Counting first gives one message per source instead of one per texel.
            transparent += px[i] != 255 ? 1 : 0;
        }
        EXPECT_EQ(transparent, 0u) << what;
        const auto checks = check_levels(dir, p, out);
        ASSERT_EQ(checks.size(), 7u) << what;
        EXPECT_GE(checks[0].psnr, 25.0) << what;
    }
}

TEST(CookPackTextures, NamedColumnsAndRowsMakeTheNextLevel)
{
    textures_encoder_init();
    qt_test::TempDir dir;
    // 5 x 3 grey with a red last column and last row: the 2 x 1 level averages columns 0-3
    // of rows 0-1 only, so it is grey.
    Picture p{5, 3, std::vector<std::uint8_t>(5 * 3 * 4, 255)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            std::uint8_t* px = &p.rgba[static_cast<std::size_t>((y * 5 + x) * 4)];
            const bool red = x == 4 || y == 2;
            px[0] = red ? 255 : 132;
            px[1] = red ? 0 : 132;
            px[2] = red ? 0 : 132;
        }
    }
    CookedTexture out;
    std::string error;
    ASSERT_TRUE(cook_pack_textures(write_picture(dir, "grey.png", p), nullptr, true, out, error)) << error;
    ASSERT_EQ(out.data.size(), 32u);
    std::uint8_t level1[64];
    // Level 0 of a 5 x 3 picture takes two blocks, so level 1 starts at byte 16. Only the first
    // two texels of its block belong to the 2 x 1 level.
    bc1_decode_block(&out.data[16], level1, true, 0);
    for (int x = 0; x < 2; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
            // Had column 4 or row 2 been averaged in, red would rise and green and blue would
            // fall. The margin covers BC1's rounding: the six-bit greens nearest to 132 expand to
            // 130 and 134.
            EXPECT_NEAR(level1[x * 4 + ch], 132, 2) << x;
        }
    }
}

TEST(CookPackTextures, EdgeColumnsRepeatInPartialBlocks)
{
    textures_encoder_init();
    qt_test::TempDir dir;
    const Picture p = make_picture(6, 6, 9);
    CookedTexture out;
    std::string error;
    ASSERT_TRUE(cook_pack_textures(write_picture(dir, "six.png", p), nullptr, false, out, error)) << error;
    ASSERT_EQ(out.data.size(), 32u);
    // The right block of the top row: its columns 2 and 3 are the picture's column 5.
    std::uint8_t px[64];
    // Blocks are stored row by row at 8 bytes each, so this is the second of four. It covers
    // columns 4 to 7, and its column 1 is the picture's last. Decoded texels are compared with
    // each other, not with the source, which keeps compression loss out of the check.
    bc1_decode_block(&out.data[8], px, true, 0);
    for (int row = 0; row < 4; ++row) {
        for (int ch = 0; ch < 4; ++ch) {
            EXPECT_EQ(px[(row * 4 + 2) * 4 + ch], px[(row * 4 + 1) * 4 + ch]);
            EXPECT_EQ(px[(row * 4 + 3) * 4 + ch], px[(row * 4 + 1) * 4 + ch]);
        }
    }
    // So are the bottom block row's rows 2 and 3 the picture's row 5.
    bc1_decode_block(&out.data[16], px, true, 0);
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(px[(2 * 4 + col) * 4], px[(1 * 4 + col) * 4]);
        EXPECT_EQ(px[(3 * 4 + col) * 4], px[(1 * 4 + col) * 4]);
    }
}

TEST(CookPackTextures, FailuresLeaveTheTextureAlone)
{
    textures_encoder_init();
    qt_test::TempDir dir;
    CookedTexture out;
    // Marker values that a cook would replace. The same object goes through all three failing
    // calls without being reset, so a format written by any of them would show.
    out.format = 9;
    out.data = {1, 2, 3};
    std::string error;
    const std::string missing = (dir / "missing.png").string();
    EXPECT_FALSE(cook_pack_textures(missing, nullptr, true, out, error));
    // Searching at position 0 only makes this a test for the prefix. The reason after it is not
    // pinned, but the next check wants it to be non-empty.
    EXPECT_EQ(error.rfind("can't load " + missing + ": ", 0), 0u) << error;
    EXPECT_GT(error.size(), ("can't load " + missing + ": ").size());
    EXPECT_EQ(out.format, 9);
    EXPECT_EQ(out.data, (std::vector<std::uint8_t>{1, 2, 3}));

    // A PNG header of 0 x 0 pixels.
    const std::string empty = (dir / "empty.png").string();
    // Sixteen bytes are given and the language fills the other eight with zeros: the width and
    // height fields that follow the chunk name.
    const char header[24] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n',
                             0,      0,   0,   13,  'I',  'H',  'D',    'R'};
    // The explicit length matters, as a string built from the pointer alone would end at the first
    // zero byte.
    qt_test::write_file(empty, std::string(header, 24));
    error.clear();
    EXPECT_FALSE(cook_pack_textures(empty, nullptr, true, out, error));
    EXPECT_EQ(error, "can't load " + empty + ": the picture has no pixels");
    EXPECT_EQ(out.format, 9);

    // Another format's content, whatever the name: only PNG is decoded.
    const std::string tga = (dir / "picture.png").string();
    const char tga_header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 8};
    qt_test::write_file(tga, std::string(tga_header, 18));
    error.clear();
    EXPECT_FALSE(cook_pack_textures(tga, nullptr, true, out, error));
    EXPECT_EQ(error, "can't load " + tga + ": not a PNG file");
    EXPECT_EQ(out.format, 9);
}

} // namespace
