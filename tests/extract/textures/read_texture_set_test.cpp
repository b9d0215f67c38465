/*
 * Builds texture sets in memory, damaged and sound, and checks what read_texture_set makes of
 * them, down to single pixels. Small helpers turn colours and indices into blocks, blocks into a
 * fixture texture, and that into the bytes of a whole set. A few cases write the bytes by hand,
 * where the damage lies in the layout itself. A refused set must give no pictures and a reason,
 * while a good one is compared through pixel_at with values worked out by hand. The last two tests
 * check the swizzle helpers alone, whose bit patterns explain the texel orders used further up.
 */
#include "extract/textures/read_texture_set.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/textures/texture_set_builder.h"
#include "extract/textures/texture_swizzle.h"
#include "setup/extract_progress.h"

namespace {

using extract::TexturePicture;
using texset_test::FixtureSet;
using texset_test::FixtureTexture;

using Rgba = std::array<int, 4>;

// Pixels lie row by row with four bytes each, red first. In a picture 6 wide, pixel (1, 1) starts
// at byte (1 * 6 + 1) * 4 = 28. The position isn't checked, so the caller must stay inside the
// picture.
Rgba pixel_at(const TexturePicture& picture, int x, int y)
{
    const std::size_t at = (std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

// One DXT1 block (or a DXT5 colour half): two 5:6:5 colours and texel t's index in bits 2t.
std::vector<std::uint8_t> colour_block(std::uint32_t c0, std::uint32_t c1, std::uint32_t indices)
{
    std::vector<std::uint8_t> block;
    texset_test::append_u16(block, c0);
    texset_test::append_u16(block, c1);
    texset_test::append_u32(block, indices);
    return block;
}

// A DXT5 alpha half: a0, a1 and texel t's 3-bit index at bit 3t.
std::vector<std::uint8_t> alpha_block(std::uint8_t a0, std::uint8_t a1, std::uint64_t indices)
{
    std::vector<std::uint8_t> block = {a0, a1};
    for (int b = 0; b < 6; ++b) {
        // The 48 index bits go out low byte first. An index can cross a byte border: texel 2 uses
        // bits 6 to 8, which end up in the first two bytes. Bits from 48 up are dropped.
        block.push_back(std::uint8_t(indices >> (8 * b)));
    }
    return block;
}

// The data isn't checked against the sides, so a test can pass too few bytes on purpose.
FixtureTexture texture_of(std::uint32_t code, int width, int height, std::vector<std::uint8_t> data)
{
    FixtureTexture texture;
    texture.format = texset_test::format_word(code);
    texture.size = texset_test::size_word(width, height);
    texture.data = std::move(data);
    return texture;
}

std::vector<std::uint8_t> one_texture(FixtureTexture texture, bool palette_table = true)
{
    FixtureSet set;
    set.palette_table = palette_table;
    set.textures.push_back(std::move(texture));
    return texset_test::build_texture_set(set);
}

// Makes zeroed bytes with just the first two words set. The resize at the end fixes the length at
// the size asked for, so size 4 gives the magic alone although the count belongs at offset 4.
std::vector<std::uint8_t> header(std::uint32_t magic, std::uint32_t count, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    texset_test::put_u32(bytes, 0, magic);
    texset_test::put_u32(bytes, 4, count);
    bytes.resize(size);
    return bytes;
}

// Lays out one P8 set by hand: the two offsets at 8 and 12, the texture record at 16, the palette
// record at 36, the palette count at 44 and the index bytes from 48. A q of 44 points at the
// count, and other values break that link. A 2 x 2 texture makes 52 bytes in all.
std::vector<std::uint8_t> p8_texture(int width, int height, std::uint32_t reference_shift, std::uint32_t q,
                                     std::uint32_t entries)
{
    // One 2 x 2 P8 texture whose palette record and data the case bends by hand.
    std::vector<std::uint8_t> bytes = header(texset_test::kMagic, 1, 64);
    texset_test::put_u32(bytes, 8, 16);                    // record right after the palette reference
    texset_test::put_u32(bytes, 12, 36 + reference_shift); // palette record
    texset_test::put_u32(bytes, 16 + 4, 48);               // data
    texset_test::put_u32(bytes, 16 + 12, texset_test::format_word(texset_test::kCodeP8));
    texset_test::put_u32(bytes, 16 + 16, texset_test::size_word(width, height));
    texset_test::put_u32(bytes, 36 + 4, q);
    texset_test::put_u32(bytes, 44, entries);
    bytes.resize(48 + std::size_t(width) * std::size_t(height));
    return bytes;
}

struct RefusedCase {
    const char* name;
    // A function and not the bytes, so each set is built only when its turn comes and freed after
    // it. One of them is over 8 MiB.
    std::function<std::vector<std::uint8_t>()> bytes;
    const char* error;
};

TEST(ReadTextureSet, RefusesDamagedSetsWithTheirReason)
{
    // The expected reasons also fix the order of the checks. A file with only the magic gets as
    // far as the count, and one too short for the magic is no texture set at all. Three offsets
    // need 8 + 4 * 3 = 20 bytes, so 16 are too few. For the two huge counts the same sum would
    // wrap to 4 in 32 bits and seem to fit in 64 bytes.
    const std::vector<RefusedCase> cases = {
        {"empty", [] { return std::vector<std::uint8_t>(); }, "not a texture set"},
        {"3 bytes",
         [] {
             return std::vector<std::uint8_t>{0x01, 0x01, 0x00};
         },
         "not a texture set"},
        {"magic 0x80000103", [] { return header(0x80000103, 1, 64); }, "not a texture set"},
        {"magic alone", [] { return header(texset_test::kMagic, 0, 4); }, "bad texture count"},
        {"count 0", [] { return header(texset_test::kMagic, 0, 64); }, "bad texture count"},
        {"count 3 in 16 bytes", [] { return header(texset_test::kMagic, 3, 16); }, "bad texture count"},
        {"count 0x3FFFFFFF", [] { return header(texset_test::kMagic, 0x3FFFFFFF, 64); }, "bad texture count"},
        {"count 0xFFFFFFFF", [] { return header(texset_test::kMagic, 0xFFFFFFFF, 64); }, "bad texture count"},
        {"DXT1 a byte short",
         [] {
             // A 6 x 6 picture takes 2 x 2 whole blocks of 8 bytes, so 32 bytes are just enough
             // and 31 are not.
             std::vector<std::uint8_t> bytes =
                 one_texture(texture_of(texset_test::kCodeDxt1, 6, 6, std::vector<std::uint8_t>(32)));
             bytes.pop_back();
             return bytes;
         },
         "texture 0 runs past the file"},
        {"DXT5 4096 x 4096 at 0x0FFFFFFF",
         [] {
             // The picture would need 16 MiB from an offset near 256 MiB, and the set holds no
             // texels at all.
             FixtureTexture texture = texture_of(texset_test::kCodeDxt5, 4096, 4096, {});
             texture.data_top_bits = 0x0FFFFFFF;
             return one_texture(texture);
         },
         "texture 0 runs past the file"},
        {"A8R8G8B8 a byte short",
         [] {
             // Four texels of four bytes need 16 bytes, one more than given.
             return one_texture(texture_of(texset_test::kCodeA8R8G8B8, 2, 2, std::vector<std::uint8_t>(15)));
         },
         "texture 0 runs past the file"},
        {"P8 without a palette table",
         [] {
             FixtureTexture texture = texture_of(texset_test::kCodeP8, 2, 2, std::vector<std::uint8_t>(4));
             texture.palette = {0xFF102030};
             return one_texture(texture, false);
         },
         "P8 texture 0 has no palette"},
        {"P8 reference 0",
         [] {
             // The set is sound until the next line clears the reference to the palette record.
             std::vector<std::uint8_t> bytes = p8_texture(2, 2, 0, 44, 1);
             texset_test::put_u32(bytes, 12, 0);
             return bytes;
         },
         "P8 texture 0 has no palette"},
        {"P8 palette data offset 0", [] { return p8_texture(2, 2, 0, 0, 1); }, "P8 texture 0 has no palette"},
        {"P8 palette record past the file", [] { return p8_texture(2, 2, 100, 44, 1); },
         "P8 texture 0 has no palette"},
        {"P8 palette count past the file", [] { return p8_texture(2, 2, 0, 50, 1); },
         "P8 texture 0 has no palette"},
        {"P8 palette count 0", [] { return p8_texture(2, 2, 0, 44, 0); }, "P8 texture 0 has no palette"},
        {"P8 index bytes a byte short",
         [] {
             // This leaves 51 bytes. The reason expected is the palette one, where the DXT1 and
             // A8R8G8B8 cases above say that the texture runs past the file.
             std::vector<std::uint8_t> bytes = p8_texture(2, 2, 0, 44, 1);
             bytes.pop_back();
             return bytes;
         },
         "P8 texture 0 has no palette"},
        {"third texture of format 0x12",
         [] {
             // The first two textures are good, yet the whole set is refused: one unread format
             // leaves no pictures. The index in the message counts from 0.
             FixtureSet set;
             set.textures.push_back(texture_of(texset_test::kCodeDxt1, 4, 4, std::vector<std::uint8_t>(8)));
             set.textures.push_back(texture_of(texset_test::kCodeDxt5, 4, 4, std::vector<std::uint8_t>(16)));
             set.textures.push_back(texture_of(0x12, 4, 4, std::vector<std::uint8_t>(64)));
             return texset_test::build_texture_set(set);
         },
         "texture 2 has format 0x12, not read"},
        {"format 0xAB in lower-case hexadecimal",
         [] { return one_texture(texture_of(0xAB, 4, 4, std::vector<std::uint8_t>(64))); },
         "texture 0 has format 0xab, not read"},
        {"8192 wide by its power-of-two form",
         [] {
             FixtureTexture texture = texture_of(texset_test::kCodeDxt1, 4, 4, std::vector<std::uint8_t>(8));
             // With a size word of 0 the sides come from the format word as powers of two: 2^13 =
             // 8192 and 2^0 = 1. The 8 data bytes are also far too few, so the expected text shows
             // that the limit on the sides is checked before the length of the data.
             texture.format = texset_test::format_word(texset_test::kCodeDxt1, 1, 13, 0);
             texture.size = 0;
             return one_texture(texture);
         },
         "texture 0 is 8192 x 1, past 4096 a side"},
        {"five records sharing one 4096 x 4096 picture's texels",
         [] {
             // Header, five record offsets, five records, then 8 MiB of DXT1 blocks.
             constexpr std::uint32_t count = 5;
             constexpr std::uint32_t records = 8 + 4 * count;
             constexpr std::uint32_t data = records + 20 * count;
             // DXT1 takes half a byte for each texel, so 4096 * 4096 / 2 bytes are 8 MiB. Decoded,
             // each picture takes 4096 * 4096 * 4 bytes, or 64 MiB. Four of them make exactly 256
             // MiB, which is still allowed, and the fifth, index 4, goes over. A small file can
             // claim this much because its records may share texels.
             std::vector<std::uint8_t> bytes = header(texset_test::kMagic, count, data + 4096 * 4096 / 2);
             for (std::uint32_t i = 0; i < count; ++i) {
                 const std::uint32_t record = records + 20 * i;
                 texset_test::put_u32(bytes, 8 + 4 * i, record);
                 texset_test::put_u32(bytes, record + 4, data);
                 texset_test::put_u32(bytes, record + 12,
                                      texset_test::format_word(texset_test::kCodeDxt1, 1));
                 texset_test::put_u32(bytes, record + 16, texset_test::size_word(4096, 4096));
             }
             return bytes;
         },
         "texture 4: the set's pictures pass 256 MiB"},
        {"record past the file reads format 0",
         [] {
             std::vector<std::uint8_t> bytes = header(texset_test::kMagic, 1, 16);
             // The record offset lies far past the 16 bytes of the file. Words read there count as
             // 0, so the set is refused for its format and not for the offset.
             texset_test::put_u32(bytes, 8, 0x7FFFFFF0);
             return bytes;
         },
         "texture 0 has format 0x0, not read"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::vector<TexturePicture> pictures = extract::read_texture_set(c.bytes(), error);
        EXPECT_TRUE(pictures.empty());
        EXPECT_EQ(error, c.error);
    }
}

TEST(ReadTextureSet, LeavesTheErrorTextAloneOnSuccess)
{
    // The text is only written on failure. A caller who uses one string for several sets must go
    // by the pictures returned, or clear it in between.
    std::string error = "as the caller set it";
    const std::vector<TexturePicture> pictures = extract::read_texture_set(
        one_texture(texture_of(texset_test::kCodeDxt1, 4, 4, colour_block(0xFFFF, 0, 0))), error);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(error, "as the caller set it");
}

// A set decodes up to 256 MiB of pictures in one step: a raised cancel stops it before the
// next picture, with nothing kept.
TEST(ReadTextureSet, ARaisedCancelStopsBeforeThePicture)
{
    ExtractProgress progress;
    ExtractContext context;
    context.progress = &progress;
    const std::vector<std::uint8_t> set =
        one_texture(texture_of(texset_test::kCodeDxt1, 4, 4, colour_block(0xFFFF, 0, 0)));
    std::string error;
    // The same set and context give a picture while the cancel is down, so the empty result below
    // can only come from raising it.
    EXPECT_EQ(extract::read_texture_set(set, error, &context).size(), 1u);
    progress.cancel = true;
    EXPECT_TRUE(extract::read_texture_set(set, error, &context).empty());
    EXPECT_EQ(error, "cancelled");
}

TEST(ReadTextureSet, BothMagicsReadAlike)
{
    FixtureSet set;
    set.textures.push_back(
        texture_of(texset_test::kCodeDxt1, 4, 4, colour_block(0xF800, 0x001F, 0x1B1B1B1B)));
    FixtureTexture argb =
        texture_of(texset_test::kCodeA8R8G8B8, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    set.textures.push_back(argb);
    std::string error;
    const std::vector<TexturePicture> first =
        extract::read_texture_set(texset_test::build_texture_set(set), error);
    // Only the magic changes between the two builds, so any difference in the pictures would come
    // from it.
    set.magic = 0x80000102;
    const std::vector<TexturePicture> second =
        extract::read_texture_set(texset_test::build_texture_set(set), error);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(first[i].rgba, second[i].rgba);
        EXPECT_EQ(first[i].format, second[i].format);
        EXPECT_EQ(first[i].width, second[i].width);
    }
    EXPECT_EQ(first[0].format, "DXT1");
    EXPECT_EQ(first[1].format, "A8R8G8B8");
}

// Texel t of the first row takes index t: indices 0, 1, 2, 3 in the row 0.
constexpr std::uint32_t kRowOfEachIndex = 0xE4;

TEST(ReadTextureSet, Dxt1EqualColoursDecodeInThreeColourMode)
{
    std::string error;
    // With c0 equal to c1 the block has three colours: c0, c1 and their average, all red here.
    // Index 3 is then transparent black. Testing for c0 >= c1 in place of c0 > c1 would make the
    // fourth pixel red.
    const std::vector<TexturePicture> pictures = extract::read_texture_set(
        one_texture(texture_of(texset_test::kCodeDxt1, 4, 4, colour_block(0xF800, 0xF800, kRowOfEachIndex))),
        error);
    ASSERT_EQ(pictures.size(), 1u) << error;
    EXPECT_EQ(pixel_at(pictures[0], 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel_at(pictures[0], 1, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel_at(pictures[0], 2, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel_at(pictures[0], 3, 0), (Rgba{0, 0, 0, 0}));
}

TEST(ReadTextureSet, Dxt5ColourHalfAlwaysHasFourColours)
{
    // The alpha half comes first and is opaque throughout. The colour half is the block of the
    // DXT1 test above, but here index 3 must give red and not a hole, since DXT5 has no
    // three-colour mode.
    std::vector<std::uint8_t> block = alpha_block(255, 255, 0);
    const std::vector<std::uint8_t> colour = colour_block(0xF800, 0xF800, kRowOfEachIndex);
    block.insert(block.end(), colour.begin(), colour.end());
    std::string error;
    const std::vector<TexturePicture> pictures =
        extract::read_texture_set(one_texture(texture_of(texset_test::kCodeDxt5, 4, 4, block)), error);
    ASSERT_EQ(pictures.size(), 1u) << error;
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixel_at(pictures[0], x, 0), (Rgba{255, 0, 0, 255})) << x;
    }
}

struct ColourCase {
    const char* name;
    std::uint32_t c0;
    std::uint32_t c1;
    std::array<Rgba, 4> entries;
};

TEST(ReadTextureSet, Dxt1ColourTablesTruncate)
{
    // Each channel is scaled to 255 and cut down, not rounded: red 16 gives 16 * 255 / 31 = 131,
    // where copying the top bits down would give 132. The mixed colours are cut too. Red 131 and 8
    // give (2 * 131 + 8) / 3 = 90 and (131 + 2 * 8) / 3 = 49. In the third case c0 is the smaller,
    // so the middle colour is (8 + 131) / 2 = 69.
    const std::vector<ColourCase> cases = {
        {"c0 0xFFFF, four colours",
         0xFFFF,
         0x0000,
         {{{255, 255, 255, 255}, {0, 0, 0, 255}, {170, 170, 170, 255}, {85, 85, 85, 255}}}},
        {"red 16 and red 1",
         16 << 11,
         1 << 11,
         {{{131, 0, 0, 255}, {8, 0, 0, 255}, {90, 0, 0, 255}, {49, 0, 0, 255}}}},
        {"three colours, odd sum",
         0x0001,
         0x0010,
         {{{0, 0, 8, 255}, {0, 0, 131, 255}, {0, 0, 69, 255}, {0, 0, 0, 0}}}},
        {"green 32", 32 << 5, 0, {{{0, 129, 0, 255}, {0, 0, 0, 255}, {0, 86, 0, 255}, {0, 43, 0, 255}}}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::vector<TexturePicture> pictures = extract::read_texture_set(
            one_texture(texture_of(texset_test::kCodeDxt1, 4, 4, colour_block(c.c0, c.c1, kRowOfEachIndex))),
            error);
        ASSERT_EQ(pictures.size(), 1u) << error;
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(pixel_at(pictures[0], x, 0), c.entries[std::size_t(x)]) << x;
        }
    }
}

TEST(ReadTextureSet, Dxt1SixBySixReadsBlocksInPart)
{
    // Four solid blocks: red, green, blue, white, in block order.
    const std::uint32_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    std::vector<std::uint8_t> data;
    for (const std::uint32_t colour : colours) {
        const std::vector<std::uint8_t> block = colour_block(colour, 0, 0);
        data.insert(data.end(), block.begin(), block.end());
    }
    ASSERT_EQ(data.size(), 32u);
    std::string error;
    const std::vector<TexturePicture> pictures =
        extract::read_texture_set(one_texture(texture_of(texset_test::kCodeDxt1, 6, 6, data)), error);
    ASSERT_EQ(pictures.size(), 1u) << error;
    ASSERT_EQ(pictures[0].rgba.size(), 6u * 6u * 4u);
    const Rgba expected[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Blocks are 4 x 4 and go row by row. Pixel (5, 1) lies in block 0 * 2 + 1 = 1, the
            // green one. The right and lower blocks show only two columns or two rows, and the
            // rest of their texels must be skipped without shifting the next block.
            EXPECT_EQ(pixel_at(pictures[0], x, y), expected[(y / 4) * 2 + x / 4]) << x << "," << y;
        }
    }
}

TEST(ReadTextureSet, Dxt5AlphaModes)
{
    // Texels 0 to 7 take alpha indices 0 to 7.
    std::uint64_t indices = 0;
    for (std::uint64_t t = 0; t < 8; ++t) {
        // Each index takes 3 bits, so texel 7 fills bits 21 to 23. Texels 8 to 15 keep index 0 and
        // aren't checked.
        indices |= t << (3 * t);
    }
    // When a0 is above a1, six values lie between them: index 2 is 6 * 255 / 7 = 218, cut down.
    // Otherwise there are four, such as 255 / 5 = 51, and indices 6 and 7 mean 0 and 255. Equal
    // ends belong to this second mode, as the last row shows.
    const std::vector<std::pair<std::array<std::uint8_t, 2>, std::array<int, 8>>> cases = {
        {{0, 255}, {0, 255, 51, 102, 153, 204, 0, 255}},
        {{255, 0}, {255, 0, 218, 182, 145, 109, 72, 36}},
        {{100, 100}, {100, 100, 100, 100, 100, 100, 0, 255}},
    };
    for (const auto& [ends, alphas] : cases) {
        SCOPED_TRACE(int(ends[0]));
        std::vector<std::uint8_t> block = alpha_block(ends[0], ends[1], indices);
        const std::vector<std::uint8_t> colour = colour_block(0xFFFF, 0xFFFF, 0);
        block.insert(block.end(), colour.begin(), colour.end());
        std::string error;
        const std::vector<TexturePicture> pictures =
            extract::read_texture_set(one_texture(texture_of(texset_test::kCodeDxt5, 4, 4, block)), error);
        ASSERT_EQ(pictures.size(), 1u) << error;
        for (int t = 0; t < 8; ++t) {
            EXPECT_EQ(pixel_at(pictures[0], t % 4, t / 4)[3], alphas[std::size_t(t)]) << t;
        }
    }
}

TEST(ReadTextureSet, A8R8G8B8FourByFourUnswizzles)
{
    // Storage texel t holds B = t, G = 16 + t, R = 32 + t, A = 48 + t.
    std::vector<std::uint8_t> data;
    for (std::uint8_t t = 0; t < 16; ++t) {
        data.insert(data.end(), {t, std::uint8_t(16 + t), std::uint8_t(32 + t), std::uint8_t(48 + t)});
    }
    std::string error;
    const std::vector<TexturePicture> pictures =
        extract::read_texture_set(one_texture(texture_of(texset_test::kCodeA8R8G8B8, 4, 4, data)), error);
    ASSERT_EQ(pictures.size(), 1u) << error;
    // The table gives the storage texel for each pixel. The bits of x go to places 0 and 2 and
    // those of y to 1 and 3, so pixel (2, 1) is texel 4 + 2 = 6.
    const int storage[4][4] = {{0, 1, 4, 5}, {2, 3, 6, 7}, {8, 9, 12, 13}, {10, 11, 14, 15}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const int t = storage[y][x];
            EXPECT_EQ(pixel_at(pictures[0], x, y), (Rgba{32 + t, 16 + t, t, 48 + t})) << x << "," << y;
        }
    }
    // These two pixels tell the possible orders apart. Plain rows would give 4 and 2, and x and y
    // swapped would give 1 and 8.
    EXPECT_EQ(pixel_at(pictures[0], 0, 1)[2], 2);
    EXPECT_EQ(pixel_at(pictures[0], 2, 0)[2], 4);
}

TEST(ReadTextureSet, P8HolesAreTransparentBlack)
{
    // 2 x 2: indices 0, 1, 2, 3; the palette claims three entries and holds two, so index 2's
    // entry runs past the end of the file and index 3 is past the count.
    FixtureTexture texture = texture_of(texset_test::kCodeP8, 2, 2, {0, 1, 2, 3});
    // Palette words hold alpha in the top byte, then red, green and blue, so 0x80FF2010 becomes
    // 255, 32, 16 with alpha 128.
    texture.palette = {0x80FF2010, 0xFF0000FF};
    texture.palette_count = 3;
    std::string error;
    const std::vector<TexturePicture> pictures = extract::read_texture_set(one_texture(texture), error);
    ASSERT_EQ(pictures.size(), 1u) << error;
    EXPECT_EQ(pictures[0].format, "P8");
    EXPECT_EQ(pixel_at(pictures[0], 0, 0), (Rgba{255, 32, 16, 128}));
    EXPECT_EQ(pixel_at(pictures[0], 1, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixel_at(pictures[0], 0, 1), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(pixel_at(pictures[0], 1, 1), (Rgba{0, 0, 0, 0}));
}

TEST(ReadTextureSet, P8SixByFourReadsTexelsPastTheFileAsTransparentBlack)
{
    // The swizzle of a 6 x 4 texture numbers texels up to 27; the file ends after index 23.
    std::vector<std::uint8_t> indices(24);
    std::vector<std::uint32_t> palette;
    for (std::uint32_t k = 0; k < 32; ++k) {
        // Each entry has its own colour, and the largest part, 5 * 31 = 155, still fits in a byte.
        // Entry 0 is opaque black, so a missing texel wrongly read as index 0 would show up by its
        // alpha.
        palette.push_back(0xFF000000 | k << 16 | (3 * k) << 8 | (5 * k));
        if (k < 24) {
            indices[k] = std::uint8_t(k);
        }
    }
    FixtureSet set;
    // The palettes go before the texels, so that the index bytes end the file and a texel number
    // past 23 really lies outside it.
    set.palettes_first = true;
    FixtureTexture texture = texture_of(texset_test::kCodeP8, 6, 4, indices);
    texture.palette = palette;
    set.textures.push_back(texture);
    std::string error;
    const std::vector<TexturePicture> pictures =
        extract::read_texture_set(texset_test::build_texture_set(set), error);
    ASSERT_EQ(pictures.size(), 1u) << error;
    const int x_parts[6] = {0, 1, 4, 5, 16, 17};
    const int y_parts[4] = {0, 2, 8, 10};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Both parts use separate bits, so adding them gives the texel number. Pixel (4, 2) is
            // 16 + 8 = 24, the first one past the file, and pixel (5, 3) is 17 + 10 = 27, the
            // last.
            const int t = x_parts[x] + y_parts[y];
            const Rgba expected = t < 24 ? Rgba{t, 3 * t, 5 * t, 255} : Rgba{0, 0, 0, 0};
            EXPECT_EQ(pixel_at(pictures[0], x, y), expected) << x << "," << y;
        }
    }
}

TEST(ReadTextureSet, SidesFromTheSizeWordOrTheFormatWord)
{
    FixtureSet set;
    FixtureTexture from_format =
        texture_of(texset_test::kCodeDxt1, 1, 1, std::vector<std::uint8_t>(32 * 8 * 8));
    // With no size word the sides are powers of two from the format word: 2^7 = 128 by 2^5 = 32.
    // That is 32 x 8 blocks of 8 bytes, which is what the data holds.
    from_format.format = texset_test::format_word(texset_test::kCodeDxt1, 9, 7, 5);
    from_format.size = 0;
    set.textures.push_back(from_format);
    FixtureTexture from_size =
        texture_of(texset_test::kCodeDxt1, 1, 1, std::vector<std::uint8_t>(32 * 16 * 8));
    // The size word holds each side less one, the width in the low 12 bits and the height in the
    // 12 above, so this is 128 x 64. The top byte must not count. As the word isn't 0, the sides
    // of 2 x 2 in the format word below are ignored, and so are its extra bits.
    from_size.size = 127 | 63 << 12 | 0xAB000000;
    from_size.format = texset_test::format_word(texset_test::kCodeDxt1, 15, 1, 1) | 0xF00000FF;
    set.textures.push_back(from_size);
    std::string error;
    const std::vector<TexturePicture> pictures =
        extract::read_texture_set(texset_test::build_texture_set(set), error);
    ASSERT_EQ(pictures.size(), 2u) << error;
    EXPECT_EQ(pictures[0].width, 128);
    EXPECT_EQ(pictures[0].height, 32);
    EXPECT_EQ(pictures[0].levels, 9);
    EXPECT_EQ(pictures[1].width, 128);
    EXPECT_EQ(pictures[1].height, 64);
    // The level count is passed on as the format word has it, even where it is more than a picture
    // of this size could have.
    EXPECT_EQ(pictures[1].levels, 15);
    EXPECT_EQ(pictures[1].rgba.size(), 128u * 64u * 4u);
}

TEST(ReadTextureSet, TopBitsOfTheDataWordAreIgnored)
{
    // The data word 0x80001000 points at offset 4096.
    FixtureTexture texture = texture_of(texset_test::kCodeDxt1, 4, 4, colour_block(0x07E0, 0, 0));
    texture.data_at = 4096;
    texture.data_top_bits = 0x80000000;
    const std::vector<std::uint8_t> bytes = one_texture(texture);
    // The record starts at 16 and its data word at 20, lowest byte first. These checks make sure
    // that the fixture really set the top bit, since the test would prove nothing without it.
    ASSERT_EQ(bytes[16 + 4], 0x00);
    ASSERT_EQ(bytes[16 + 5], 0x10);
    ASSERT_EQ(bytes[16 + 7], 0x80);
    std::string error;
    const std::vector<TexturePicture> pictures = extract::read_texture_set(bytes, error);
    ASSERT_EQ(pictures.size(), 1u) << error;
    EXPECT_EQ(pixel_at(pictures[0], 3, 3), (Rgba{0, 255, 0, 255}));
}

TEST(TextureSwizzle, MasksInterleaveAndLeaveTheRestToTheLongerSide)
{
    struct MaskCase {
        int width;
        int height;
        std::uint32_t x;
        std::uint32_t y;
    };
    // Bits are dealt out in turn from the lowest, x first, until the shorter side has none left,
    // and the rest go to the longer one. An 8 x 2 texture has three bits for x and one for y, so y
    // gets bit 1 and x gets bits 0, 2 and 3. A side of 6 needs three bits, just as 8 does.
    const MaskCase cases[] = {
        {4, 4, 0b0101, 0b1010},   {8, 2, 0b1101, 0b0010},    {1, 1, 0, 0},
        {1, 8, 0, 0b0111},        {16, 2, 0b11101, 0b00010}, {2, 16, 0b00001, 0b11110},
        {6, 4, 0b10101, 0b01010},
    };
    for (const MaskCase& c : cases) {
        const extract::SwizzleMasks masks = extract::swizzle_masks(c.width, c.height);
        EXPECT_EQ(masks.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(masks.y, c.y) << c.width << "x" << c.height;
    }
}

TEST(TextureSwizzle, StepsCountThroughTheMaskBits)
{
    const std::uint32_t mask = 0b1101;
    std::uint32_t part = 0;
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 8; ++i) {
        seen.push_back(part);
        // A step adds one within the mask bits and carries over the gaps: after 0101 comes 1000,
        // as bit 1 isn't in the mask. Three mask bits give eight values, and the eighth step comes
        // back to 0, so a new row can go on with the same variable.
        part = extract::swizzle_step(part, mask);
    }
    EXPECT_EQ(seen,
              (std::vector<std::uint32_t>{0b0000, 0b0001, 0b0100, 0b0101, 0b1000, 0b1001, 0b1100, 0b1101}));
    EXPECT_EQ(part, 0u);
}

} // namespace
