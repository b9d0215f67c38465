/*
 * Loads a picture, picks one block format for it, builds the mip levels and encodes them one after
 * another into a single buffer, largest first. The format is chosen from the full-size picture and
 * holds for the whole chain. level_bytes and encode_level must agree on block size and block
 * count, because the first sets the buffer's size and offsets and the second writes through a bare
 * pointer.
 */
#include "cook/driver/cook_pack_textures.h"

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc3_block.h"
#include "cook/codec/bc7_block.h"
#include "cook/readers/load_picture.h"
#include "packs/cook_plan.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kLevel = 10;

// Averages 2x2 texels into one for each channel. A side halves with rounding down but never below
// 1, so 8x2 goes to 4x1, then 2x1, then 1x1.
CookImage half_level(const CookImage& last)
{
    CookImage next;
    next.width = last.width > 1 ? last.width >> 1 : 1;
    next.height = last.height > 1 ? last.height >> 1 : 1;
    next.pixels.resize(static_cast<std::size_t>(next.width) * static_cast<std::size_t>(next.height) * 4);
    auto at = [&last](int x, int y) {
        return &last.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(last.width) +
                             static_cast<std::size_t>(x)) *
                            4];
    };
    for (int y = 0; y < next.height; ++y) {
        // The clamps matter once a side is 1: both samples then fall on the same row or column,
        // which is simply counted twice.
        const int y0 = std::min(2 * y, last.height - 1);
        const int y1 = std::min(2 * y + 1, last.height - 1);
        for (int x = 0; x < next.width; ++x) {
            const int x0 = std::min(2 * x, last.width - 1);
            const int x1 = std::min(2 * x + 1, last.width - 1);
            std::uint8_t* dst =
                &next.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(next.width) +
                              static_cast<std::size_t>(x)) *
                             4];
            for (int ch = 0; ch < 4; ++ch) {
                const int sum = at(x0, y0)[ch] + at(x1, y0)[ch] + at(x0, y1)[ch] + at(x1, y1)[ch];
                // Adding 2 rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45 >> 2 is 11. Four
                // times 255 gives 1022 >> 2, still 255, so the cast loses nothing.
                dst[ch] = static_cast<std::uint8_t>((sum + 2) >> 2);
            }
        }
    }
    return next;
}

// Partly filled blocks count as whole ones: a 5x5 level takes 2x2 blocks, 32 bytes in BC1 and 64
// in the other formats.
std::size_t level_bytes(int w, int h, std::int32_t format)
{
    const std::size_t block = format == kCookedBc1 ? 8 : 16;
    return static_cast<std::size_t>((w + 3) / 4) * static_cast<std::size_t>((h + 3) / 4) * block;
}

void encode_level(const CookImage& level, std::int32_t format, std::uint8_t* dst)
{
    const Bc7Settings settings; // the cook's settings, afresh for each level
    const std::size_t step = format == kCookedBc1 ? 8 : 16;
    std::uint8_t block[64];
    for (int by = 0; by < (level.height + 3) / 4; ++by) {
        for (int bx = 0; bx < (level.width + 3) / 4; ++bx) {
            for (int j = 0; j < 4; ++j) {
                // Blocks over the edge repeat the last row or column. In a level 6 texels wide,
                // the second block reads columns 4, 5, 5 and 5.
                const int y = std::min(by * 4 + j, level.height - 1);
                for (int i = 0; i < 4; ++i) {
                    const int x = std::min(bx * 4 + i, level.width - 1);
                    const std::uint8_t* p =
                        &level.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width) +
                                       static_cast<std::size_t>(x)) *
                                      4];
                    std::copy(p, p + 4, &block[(j * 4 + i) * 4]);
                }
            }
            if (format == kCookedBc1) {
                bc1_encode_block(kLevel, dst, block, false, false, nullptr);
            } else if (format == kCookedBc3) {
                bc3_encode_block(kLevel, dst, block);
            } else {
                bc7_encode_block(dst, block, settings);
            }
            dst += step;
        }
    }
}

} // namespace

bool cook_pack_textures(const std::string& path, const CookPlanTexture* source, bool make_mips,
                        CookedTexture& out, std::string& error)
{
    CookImage picture;
    if (!load_picture(path, picture, error)) {
        return false;
    }
    bool opaque = true;
    // Looks at every fourth byte from the first alpha on and stops at the first that isn't 255.
    for (std::size_t i = 3; i < picture.pixels.size() && opaque; i += 4) {
        opaque = picture.pixels[i] == 255;
    }
    std::int32_t format = kCookedBc7;
    // Full alpha wins over the source's format. The smaller levels stay opaque too, since
    // averaging 255s gives 255. Without a source, a picture with alpha gets BC7.
    if (opaque) {
        format = kCookedBc1;
    } else if (source && (source->source_format == "DXT1" || source->source_format == "DXT5") &&
               picture.width == source->width && picture.height == source->height) {
        format = kCookedBc3;
    }
    std::vector<CookImage> levels;
    // The picture is moved away here, so its size is read from levels.front() below.
    levels.push_back(std::move(picture));
    while (make_mips && (levels.back().width > 1 || levels.back().height > 1)) {
        levels.push_back(half_level(levels.back()));
    }
    std::size_t total = 0;
    for (const CookImage& level : levels) {
        total += level_bytes(level.width, level.height, format);
    }
    CookedTexture cooked;
    cooked.format = format;
    cooked.width = levels.front().width;
    cooked.height = levels.front().height;
    cooked.levels = static_cast<std::int32_t>(levels.size());
    cooked.data.resize(total);
    std::size_t offset = 0;
    for (const CookImage& level : levels) {
        encode_level(level, format, cooked.data.data() + offset);
        offset += level_bytes(level.width, level.height, format);
    }
    out = std::move(cooked);
    return true;
}
