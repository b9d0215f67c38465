/*
 * Decodes one DXT1 or DXT5 block into 16 RGBA pixels. Both formats share the colour half: two
 * 5:6:5 endpoints make a four-entry table, and a 32-bit word of two-bit indices picks from it,
 * lowest bits first. DXT5 then overwrites the alpha bytes that the colour step wrote, so the
 * colours must be expanded first. Nothing checks bounds: the caller supplies a whole block and
 * room for 64 bytes.
 */
#include "extract/textures/dxt_block.h"

#include <cstring>

namespace extract {
namespace {

struct DxtColourTable {
    std::uint8_t entry[4][4]; // R, G, B, A
};

std::uint32_t dxt_read_u16(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8;
}

std::uint32_t dxt_read_u32(const std::uint8_t* at)
{
    return dxt_read_u16(at) | dxt_read_u16(at + 2) << 16;
}

void dxt_expand_565(std::uint32_t colour, std::uint8_t* out)
{
    // A five-bit 16 becomes 16 * 255 / 31 = 131.
    out[0] = static_cast<std::uint8_t>((colour >> 11) * 255 / 31);
    out[1] = static_cast<std::uint8_t>(((colour >> 5) & 63) * 255 / 63);
    out[2] = static_cast<std::uint8_t>((colour & 31) * 255 / 31);
    out[3] = 255;
}

DxtColourTable dxt_colour_table(const std::uint8_t* half, bool always_four)
{
    DxtColourTable table;
    const std::uint32_t c0 = dxt_read_u16(half);
    const std::uint32_t c1 = dxt_read_u16(half + 2);
    dxt_expand_565(c0, table.entry[0]);
    dxt_expand_565(c1, table.entry[1]);
    const std::uint8_t* e0 = table.entry[0];
    const std::uint8_t* e1 = table.entry[1];
    // The packed 16-bit words are compared, not the widened colours, so their order in the block
    // chooses the mode.
    if (always_four || c1 < c0) {
        // Endpoints 255 and 0 give 170 for entry 2 and 85 for entry 3.
        for (int ch = 0; ch < 3; ++ch) {
            table.entry[2][ch] = static_cast<std::uint8_t>((2 * e0[ch] + e1[ch]) / 3);
            table.entry[3][ch] = static_cast<std::uint8_t>((e0[ch] + 2 * e1[ch]) / 3);
        }
        table.entry[2][3] = 255;
        table.entry[3][3] = 255;
    } else {
        for (int ch = 0; ch < 3; ++ch) {
            table.entry[2][ch] = static_cast<std::uint8_t>((e0[ch] + e1[ch]) >> 1);
        }
        table.entry[2][3] = 255;
        std::memset(table.entry[3], 0, 4);
    }
    return table;
}

void dxt_write_colours(const std::uint8_t* half, bool always_four, std::uint8_t* pixels)
{
    const DxtColourTable table = dxt_colour_table(half, always_four);
    const std::uint32_t indices = dxt_read_u32(half + 4);
    for (int t = 0; t < 16; ++t) {
        std::memcpy(pixels + 4 * t, table.entry[(indices >> (2 * t)) & 3], 4);
    }
}

} // namespace

void decode_dxt1_block(const std::uint8_t* block, std::uint8_t* pixels)
{
    dxt_write_colours(block, false, pixels);
}

void decode_dxt5_block(const std::uint8_t* block, std::uint8_t* pixels)
{
    dxt_write_colours(block + 8, true, pixels);
    const std::uint32_t a0 = block[0];
    const std::uint32_t a1 = block[1];
    std::uint8_t alpha[8] = {static_cast<std::uint8_t>(a0), static_cast<std::uint8_t>(a1)};
    // Six steps between the ends: for 255 and 0 the first, alpha[2], is 6 * 255 / 7 = 218.
    if (a0 > a1) {
        for (std::uint32_t k = 1; k <= 6; ++k) {
            alpha[k + 1] = static_cast<std::uint8_t>(((7 - k) * a0 + k * a1) / 7);
        }
    } else {
        // Only four steps here, since the last two entries are fixed at 0 and 255; for 0 and 255
        // the first step is 51.
        for (std::uint32_t k = 1; k <= 4; ++k) {
            alpha[k + 1] = static_cast<std::uint8_t>(((5 - k) * a0 + k * a1) / 5);
        }
        alpha[6] = 0;
        alpha[7] = 255;
    }
    // The 48 index bits are joined into one number because a pixel's three bits can straddle two
    // bytes, as pixel 2's do (bits 6 to 8).
    std::uint64_t indices = 0;
    for (int b = 0; b < 6; ++b) {
        indices |= std::uint64_t(block[2 + b]) << (8 * b);
    }
    for (int t = 0; t < 16; ++t) {
        pixels[4 * t + 3] = alpha[(indices >> (3 * t)) & 7];
    }
}

} // namespace extract
