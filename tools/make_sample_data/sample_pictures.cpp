/*
 * Paints small test pictures in memory as RGBA bytes, row by row from the top. The functions share
 * no state, and equal arguments give equal bytes.
 */
#include "make_sample_data/sample_pictures.h"

std::vector<std::uint8_t> gradient_picture(int width, int height, std::uint8_t alpha)
{
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Dividing by width - 1 makes the last column reach 255: a width of 5 gives red 0, 63,
            // 127, 191, 255. A side of one pixel divides by 1 instead of 0.
            out.insert(out.end(),
                       {static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1)),
                        static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1)), 96, alpha});
        }
    }
    return out;
}

std::vector<std::uint8_t> bars_picture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                       std::uint8_t alpha)
{
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bars and gaps are 4 pixels wide, starting with a bar; gap pixels are zero in alpha
            // too.
            const bool bar = (x / 4) % 2 == 0;
            out.insert(out.end(), {bar ? r : std::uint8_t(0), bar ? g : std::uint8_t(0),
                                   bar ? b : std::uint8_t(0), bar ? alpha : std::uint8_t(0)});
        }
    }
    return out;
}

std::vector<std::uint8_t> solid_picture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t alpha)
{
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i)
        out.insert(out.end(), {r, g, b, alpha});
    return out;
}

std::vector<std::uint8_t> noise_picture(int width, int height, std::uint32_t seed)
{
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width) * height * 4);
    // The + 1 gives seed 0 a state of 1, since the shifts and xors below would hold a zero state
    // at zero.
    std::uint32_t state = seed * 2654435761u + 1;
    for (int i = 0; i < width * height; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low three bytes become the colour: seed 0 steps to 270369 (0x42021), so its first
        // pixel is 33, 32, 4.
        out.insert(out.end(), {static_cast<std::uint8_t>(state), static_cast<std::uint8_t>(state >> 8),
                               static_cast<std::uint8_t>(state >> 16), 255});
    }
    return out;
}

std::vector<std::uint8_t> label_picture(int letters, bool yellow, int& width, int& height)
{
    const int margin_x = yellow ? 6 : 0;
    const int margin_y = yellow ? 7 : 0;
    // Both sizes are handed back to the caller: 3 letters give 24x16 bare and 36x30 with margins.
    width = 2 * margin_x + 8 * letters;
    height = 2 * margin_y + 16;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4, 0);
    // Ink fills the middle 4x12 of each 8x16 letter cell; the rest keeps alpha 0.
    for (int y = margin_y + 2; y < height - margin_y - 2; ++y) {
        for (int k = 0; k < letters; ++k) {
            for (int x = margin_x + 8 * k + 2; x < margin_x + 8 * k + 6; ++x) {
                std::uint8_t* p = &out[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = yellow ? 240 : 220;
                p[1] = yellow ? 200 : 30;
                p[2] = yellow ? 40 : 30;
                p[3] = 255;
            }
        }
    }
    return out;
}
