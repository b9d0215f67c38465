/*
 * Checks the texture set reader against two independent decoders, both reached through a Python
 * script. The first test has the script generate whole sets with the expected pixels or error
 * message, and compares pictures field by field. The others wrap raw DXT blocks in a built set,
 * decode them with the reader and with Pillow, and allow colours to differ by one step. Files in a
 * temporary folder carry the data between the two sides, and fixed seeds make each run repeat the
 * same input.
 */
#include "extract/textures/read_texture_set.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc3_block.h"
#include "cook/codec/block_encoders.h"
#include "extract/textures/texture_set_builder.h"
#include "support/test_support.h"

namespace {

using extract::TexturePicture;

// Returns the shell's status, 0 on success. The arguments are passed as they stand, so callers
// quote the paths in them.
int model_run(const std::string& arguments)
{
    const std::string command =
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_TEXTURE_SET_MODEL + "' " + arguments;
    return std::system(command.c_str());
}

// A file that can't be opened gives an empty vector, which the callers' size checks then meet.
std::vector<std::uint8_t> model_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TextureSetModel, RandomSetsDecodeAsTheModelSays)
{
    const qt_test::TempDir dir;
    constexpr int kSets = 300;
    ASSERT_EQ(model_run("generate '" + dir.path().string() + "' 20261217 " + std::to_string(kSets)), 0);
    int decoded = 0;
    for (int n = 0; n < kSets; ++n) {
        char stem[32];
        std::snprintf(stem, sizeof stem, "set_%03d", n);
        SCOPED_TRACE(stem);
        const std::vector<std::uint8_t> set = model_bytes(dir / (std::string(stem) + ".bin"));
        const std::vector<std::uint8_t> expected_rgba = model_bytes(dir / (std::string(stem) + ".rgba"));
        std::istringstream lines(qt_test::read_file(dir / (std::string(stem) + ".txt")));
        std::string error;
        const std::vector<TexturePicture> pictures = extract::read_texture_set(set, error);
        // The text file holds either one line for each picture, which starts with its width, or
        // the error message. The first character tells them apart; an empty text counts as a set
        // of no pictures.
        if (!lines.str().empty() && !std::isdigit(static_cast<unsigned char>(lines.str()[0]))) {
            EXPECT_TRUE(pictures.empty());
            EXPECT_EQ(error + "\n", lines.str());
            continue;
        }
        ASSERT_TRUE(error.empty()) << error;
        // The .rgba file holds the pictures' pixels one after another, and this is where the
        // current one starts. A 4 x 4 picture moves it on by 64 bytes.
        std::size_t at = 0;
        std::size_t count = 0;
        for (int w, h, levels; lines >> w >> h >> levels;) {
            std::string format;
            lines >> format;
            ASSERT_LT(count, pictures.size());
            const TexturePicture& picture = pictures[count];
            EXPECT_EQ(picture.width, w);
            EXPECT_EQ(picture.height, h);
            EXPECT_EQ(picture.levels, levels);
            EXPECT_EQ(picture.format, format);
            const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
            // Keeps the comparison below from starting on a picture the expected bytes don't fully
            // hold.
            ASSERT_LE(at + bytes, expected_rgba.size());
            EXPECT_TRUE(std::equal(picture.rgba.begin(), picture.rgba.end(),
                                   expected_rgba.begin() + std::ptrdiff_t(at)))
                << "picture " << count << " (" << format << ")";
            at += bytes;
            ++count;
        }
        // Catches pictures the reader returned beyond those the model listed.
        EXPECT_EQ(count, pictures.size());
        ++decoded;
    }
    // At least 151 of the 300 sets must decode, so the test can't pass on error messages alone.
    EXPECT_GT(decoded, kSets / 2);
}

// Blocks a row of the pictures compared with Pillow's: a side stays within the size word's 4096.
constexpr int kPillowBlocksWide = 64;

// Our blocks beside Pillow's BCn decoder: random blocks (and encoded gradients, whose
// endpoints are typical) as one DXT picture 64 blocks wide.
void compare_with_pillow(std::uint32_t code, const std::vector<std::uint8_t>& blocks)
{
    const std::size_t block_bytes = code == texset_test::kCodeDxt1 ? 8 : 16;
    const int count = int(blocks.size() / block_bytes);
    texset_test::FixtureTexture texture;
    texture.format = texset_test::format_word(code);
    // The block count must be a multiple of 64 to fill whole rows. 64 * 313 blocks make a picture
    // 256 wide and 4 * 20032 / 64 = 1252 high, within the size word's range.
    texture.size = texset_test::size_word(4 * kPillowBlocksWide, 4 * count / kPillowBlocksWide);
    texture.data = blocks;
    texset_test::FixtureSet set;
    set.textures.push_back(texture);
    std::string error;
    const std::vector<TexturePicture> pictures =
        extract::read_texture_set(texset_test::build_texture_set(set), error);
    ASSERT_EQ(pictures.size(), 1u) << error;

    const qt_test::TempDir dir;
    qt_test::write_file(dir / "blocks.bin",
                        std::string_view(reinterpret_cast<const char*>(blocks.data()), blocks.size()));
    // The script is told the BCn number, 1 or 3, and the width in pixels; Pillow's decoder has no
    // set header to take them from.
    ASSERT_EQ(model_run(std::string("pillow-blocks ") + (block_bytes == 8 ? "1 " : "3 ") +
                        std::to_string(4 * kPillowBlocksWide) + " '" + (dir / "blocks.bin").string() + "' '" +
                        (dir / "pillow.rgba").string() + "'"),
              0);
    const std::vector<std::uint8_t> pillow = model_bytes(dir / "pillow.rgba");
    ASSERT_EQ(pillow.size(), pictures[0].rgba.size());
    int off_by_one = 0;
    for (std::size_t i = 0; i < pillow.size(); ++i) {
        const int ours = pictures[0].rgba[i];
        const int theirs = pillow[i];
        // Alpha has to match exactly; the tolerance of one is for the colour channels.
        if (i % 4 == 3) {
            ASSERT_EQ(ours, theirs) << "alpha of pixel " << i / 4;
        } else {
            ASSERT_LE(std::abs(ours - theirs), 1) << "channel " << i % 4 << " of pixel " << i / 4;
            // For instance, the 5-bit value 8 replicates to 8 << 3 | 8 >> 2 = 66, while 8 * 255 /
            // 31 truncates to 65.
            off_by_one += ours != theirs;
        }
    }
    // Pillow widens 5:6:5 by bit replication, which is one above the truncation now and then.
    EXPECT_GT(off_by_one, 0);
}

// The standard fixes the sequence of mt19937, so a seed gives the same blocks on every platform.
std::vector<std::uint8_t> random_blocks(std::size_t count, std::size_t block_bytes, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> blocks(count * block_bytes);
    for (std::uint8_t& b : blocks) {
        b = std::uint8_t(rng());
    }
    return blocks;
}

std::vector<std::uint8_t> encoded_blocks(std::size_t count, bool dxt5, std::uint32_t seed)
{
    prepare_block_encoders();
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> blocks;
    std::uint8_t pixels[64];
    std::uint8_t block[16];
    for (std::size_t b = 0; b < count; ++b) {
        // A smooth gradient between two random colours, with a random alpha ramp.
        std::uint8_t from[4];
        std::uint8_t to[4];
        for (int ch = 0; ch < 4; ++ch) {
            from[ch] = std::uint8_t(rng());
            to[ch] = std::uint8_t(rng());
        }
        for (int t = 0; t < 16; ++t) {
            for (int ch = 0; ch < 4; ++ch) {
                // Pixel 0 is exactly one colour and pixel 15 the other. From 10 to 40, pixel 5
                // gets 10 + 30 * 5 / 15 = 20. The ramp runs through the block in row order, and a
                // falling one stays between its ends too.
                pixels[4 * t + ch] = std::uint8_t(from[ch] + (to[ch] - from[ch]) * t / 15);
            }
        }
        if (dxt5) {
            bc3_encode_block(10, block, pixels);
        } else {
            bc1_encode_block(10, block, pixels, true, false, nullptr);
        }
        // A DXT1 block fills just the first 8 bytes of the buffer, so the rest must not be copied.
        blocks.insert(blocks.end(), block, block + (dxt5 ? 16 : 8));
    }
    return blocks;
}

TEST(TextureSetModel, Dxt1BlocksAgreeWithPillowWithinOne)
{
    // Random endpoints come in both orders, so both DXT1 modes are met: four colours, and three
    // colours with a transparent one.
    compare_with_pillow(texset_test::kCodeDxt1, random_blocks(64 * 313, 8, 1));
    compare_with_pillow(texset_test::kCodeDxt1, encoded_blocks(64 * 32, false, 2));
}

TEST(TextureSetModel, Dxt5BlocksAgreeWithPillowWithinOne)
{
    // Random alpha endpoints likewise reach both DXT5 alpha modes, eight interpolated levels or
    // six with fixed 0 and 255.
    compare_with_pillow(texset_test::kCodeDxt5, random_blocks(64 * 313, 16, 3));
    compare_with_pillow(texset_test::kCodeDxt5, encoded_blocks(64 * 32, true, 4));
}

} // namespace
