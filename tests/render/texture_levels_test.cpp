/*
 * Checks texture arithmetic with plain numbers: how many mip levels an image has, how many bytes
 * they take by format, how the CPU filter averages RGBA texels, and how sampler modes pack into
 * one key. No device is started. The level records give sizes and byte offsets into one packed
 * chain, and the filter test uses those offsets to find the texels it checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include <vulkan/vulkan.h>

#include "render/texture_levels.h"
#include "render/texture_sets.h"

namespace {

TEST(TextureBlockLevels, TheSixBySixBc1Example)
{
    const std::vector<TextureLevel> levels =
        texture_block_levels(texture_block_bytes(kTextureCodeBc1), 6, 6, 3);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].bytes, 32u); // 2 x 2 blocks
    EXPECT_EQ(levels[1].bytes, 8u);  // 3 x 3 texels, one block
    EXPECT_EQ(levels[2].bytes, 8u);
    // The levels lie back to back, so the third starts at 32 + 8 = 40.
    EXPECT_EQ(levels[2].offset, 40u);
    EXPECT_EQ(levels[1].width, 3);
    EXPECT_EQ(levels[2].width, 1);
    EXPECT_EQ(texture_block_bytes(kTextureCodeBc3), 16u);
    EXPECT_EQ(texture_block_bytes(kTextureCodeBc7), 16u);
    EXPECT_EQ(texture_block_bytes(3), 0u);
}

TEST(TextureFullChain, LevelsDownToOneTexel)
{
    struct Case {
        std::int32_t w, h, levels;
    };
    // The longer side sets the count, halving with the remainder dropped: 9, 4, 2, 1 is four
    // levels although the other side is 1 from the start.
    for (const Case c : {Case{1, 1, 1}, Case{5, 3, 3}, Case{2, 1, 2}, Case{1, 9, 4}, Case{2048, 2048, 12},
                         Case{640, 480, 10}})
        EXPECT_EQ(texture_full_chain(c.w, c.h), c.levels) << c.w << "x" << c.h;
}

// What the battle memory line counts: every level in its own format, not RGBA for all.
TEST(TextureImageBytes, RealLevelSizesByFormat)
{
    struct Case {
        VkFormat format;
        std::int32_t w, h, levels;
        std::uint64_t bytes;
    };
    const Case cases[] = {
        {VK_FORMAT_R8G8B8A8_UNORM, 1, 1, 1, 4},
        {VK_FORMAT_R8G8B8A8_UNORM, 5, 3, 3, (15 + 2 + 1) * 4},
        {VK_FORMAT_BC1_RGB_UNORM_BLOCK, 6, 6, 3, 48},
        {VK_FORMAT_BC1_RGB_UNORM_BLOCK, 256, 256, 9, 32768 + 8192 + 2048 + 512 + 128 + 32 + 8 + 8 + 8},
        {VK_FORMAT_BC3_UNORM_BLOCK, 256, 256, 1, 65536},
        {VK_FORMAT_BC7_UNORM_BLOCK, 4, 4, 3, 48},
    };
    for (const Case& c : cases) {
        ImageRecord image;
        image.format = std::uint32_t(c.format);
        image.width = c.w;
        image.height = c.h;
        image.level_count = c.levels;
        EXPECT_EQ(texture_image_bytes(image), c.bytes) << c.format << " " << c.w << "x" << c.h;
    }
}

TEST(RgbaMipChain, FiveByThreeWithClampedEdges)
{
    std::vector<std::uint8_t> pixels(5 * 3 * 4);
    // The largest value is 59 * 4 = 236, so nothing wraps and all 60 bytes differ: a wrongly
    // picked texel shows.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i * 4);
    std::vector<TextureLevel> levels;
    const std::vector<std::uint8_t> chain = rgba_mip_chain(5, 3, pixels.data(), levels);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1].width, 2);
    EXPECT_EQ(levels[1].height, 1);
    EXPECT_EQ(chain.size(), (15u + 2u + 1u) * 4u);
    // Level 1 texel (1, 0), red: columns 2 and 3 of rows 0 and 1.
    const unsigned sum =
        pixels[(0 * 5 + 2) * 4] + pixels[(0 * 5 + 3) * 4] + pixels[(1 * 5 + 2) * 4] + pixels[(1 * 5 + 3) * 4];
    // The added 2 rounds the average to nearest. Here 32 + 48 + 112 + 128 = 320 gives 80. Column 4
    // and row 2 have no part in level 1.
    EXPECT_EQ(chain[levels[1].offset + 4], std::uint8_t((sum + 2) >> 2));
    // Level 2 from a 2 x 1 level: column 1 and row 0 taken twice.
    const std::uint8_t a = chain[levels[1].offset + 1];
    const std::uint8_t b = chain[levels[1].offset + 5];
    EXPECT_EQ(chain[levels[2].offset + 1], std::uint8_t((2u * a + 2u * b + 2u) >> 2));
}

TEST(SamplerKey, ModesOutsideTheTableClampToEdge)
{
    // The key is 6 * U + 2 * V + the last flag, so (2, 2, 1) gives 12 + 4 + 1 = 17, and 7 as the
    // flag counts as 1.
    EXPECT_EQ(sampler_key(0, 0, 0), 0u);
    EXPECT_EQ(sampler_key(2, 2, 1), 17u);
    EXPECT_EQ(sampler_key(1, 0, 0), 6u);
    // U 0 and V 3 used to meet U 1 and V 0; 3 is clamp to edge, so it is U 0 and V 0.
    EXPECT_EQ(sampler_key(0, 3, 0), 0u);
    EXPECT_EQ(sampler_key(200, 1, 0), 2u);
    EXPECT_EQ(sampler_key(1, 2, 7), 11u);
    // Three modes by three modes by two flags make 18 keys, 0 to 17. V in steps of 51 still meets
    // both 0 and 255.
    for (unsigned u = 0; u < 256; ++u) {
        for (unsigned v = 0; v < 256; v += 51)
            EXPECT_LT(sampler_key(std::uint8_t(u), std::uint8_t(v), 1), 18u);
    }
}

} // namespace
