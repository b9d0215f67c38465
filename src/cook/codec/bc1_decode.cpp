/*
 * Turns a stored BC1 block back into RGBA. The palette is rebuilt from the two little-endian 5:6:5
 * endpoints, and each pixel's 2-bit code then picks one of its four entries.
 */
#include "cook/codec/bc1_block.h"
#include "cook/codec/bc1_palette.h"

bool bc1_decode_palette(const std::uint8_t* block, std::uint8_t* palette_out, int flavour)
{
    const std::uint16_t v0 = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
    const std::uint16_t v1 = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
    const Rgb565 c0 = unpack_565(v0);
    const Rgb565 c1 = unpack_565(v1);
    Rgb8 entries[4];
    // The order of the endpoint values selects the mode; equal values count as three-colour, so an
    // encoder must store v0 > v1 for four colours.
    const bool three_color = v1 >= v0;
    if (three_color) {
        entries[0] = expand_565(c0);
        entries[1] = expand_565(c1);
        entries[2] = bc1_midpoint(c0, c1, flavour);
        entries[3] = {0, 0, 0};
    } else {
        // The palette builder lists entries in linear order: endpoint 0, one third, two
        // thirds, endpoint 1; codes 2 and 3 are the thirds.
        Rgb8 linear[4];
        bc1_four_color_palette(c0, c1, flavour, linear);
        entries[0] = linear[0];
        entries[1] = linear[3];
        entries[2] = linear[1];
        entries[3] = linear[2];
    }
    for (int e = 0; e < 4; ++e) {
        for (int ch = 0; ch < 3; ++ch) {
            palette_out[e * 4 + ch] = static_cast<std::uint8_t>(entries[e][ch]);
        }
        // The black entry of a three-colour block is the one transparent entry.
        palette_out[e * 4 + 3] = (three_color && e == 3) ? 0 : 255;
    }
    return three_color;
}

bool bc1_decode_block(const std::uint8_t* block, std::uint8_t* pixels_out, bool write_alpha, int flavour)
{
    std::uint8_t palette[16];
    const bool three_color = bc1_decode_palette(block, palette, flavour);
    for (int i = 0; i < 16; ++i) {
        // One byte per row, leftmost pixel lowest: pixel 6 reads block[5] >> 4.
        const int code = (block[4 + i / 4] >> (2 * (i % 4))) & 3;
        const int channels = write_alpha ? 4 : 3;
        for (int ch = 0; ch < channels; ++ch) {
            pixels_out[i * 4 + ch] = palette[code * 4 + ch];
        }
    }
    return three_color;
}
