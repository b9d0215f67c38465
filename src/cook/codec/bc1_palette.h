#pragma once

#include <array>
#include <cstdint>

// A BC1 endpoint as its 5:6:5 channel values (R 0-31, G 0-63, B 0-31), or a colour as
// three 8-bit channel values.
using Rgb565 = std::array<int, 3>;
using Rgb8 = std::array<int, 3>;

inline int expand5(int x)
{
    return (x << 3) | (x >> 2);
}

inline int expand6(int x)
{
    return (x << 2) | (x >> 4);
}

inline Rgb8 expand_565(const Rgb565& c)
{
    return {expand5(c[0]), expand6(c[1]), expand5(c[2])};
}

inline std::uint16_t pack_565(const Rgb565& c)
{
    return static_cast<std::uint16_t>((c[0] << 11) | (c[1] << 5) | c[2]);
}

inline Rgb565 unpack_565(std::uint16_t v)
{
    return {v >> 11, (v >> 5) & 63, v & 31};
}

// The four entries of a four-colour palette in linear order (endpoint 0, one third,
// two thirds, endpoint 1), for a decoder flavour 0-3.
inline void bc1_four_color_palette(const Rgb565& c0, const Rgb565& c1, int flavour, Rgb8 out[4])
{
    const Rgb8 e0 = expand_565(c0);
    const Rgb8 e1 = expand_565(c1);
    out[0] = e0;
    out[3] = e1;
    for (int ch = 0; ch < 3; ++ch) {
        const int a = e0[ch];
        const int b = e1[ch];
        switch (flavour) {
        case 1:
            if (ch == 1) {
                out[1][ch] = (176 * a + 80 * b + (b - a) / 4 + 128) / 256;
                out[2][ch] = (176 * b + 80 * a + (a - b) / 4 + 128) / 256;
            } else {
                out[1][ch] = (2 * c0[ch] + c1[ch]) * 22 / 8;
                out[2][ch] = (c0[ch] + 2 * c1[ch]) * 22 / 8;
            }
            break;
        case 2:
            out[1][ch] = (43 * a + 21 * b + 32) >> 6;
            out[2][ch] = (21 * a + 43 * b + 32) >> 6;
            break;
        case 3:
            out[1][ch] = (2 * a + b + 1) / 3;
            out[2][ch] = (a + 2 * b + 1) / 3;
            break;
        default:
            out[1][ch] = (2 * a + b) / 3;
            out[2][ch] = (a + 2 * b) / 3;
            break;
        }
    }
}

// The midpoint entry of a three-colour palette, for a decoder flavour 0-3.
inline Rgb8 bc1_midpoint(const Rgb565& c0, const Rgb565& c1, int flavour)
{
    const Rgb8 e0 = expand_565(c0);
    const Rgb8 e1 = expand_565(c1);
    Rgb8 m{};
    for (int ch = 0; ch < 3; ++ch) {
        const int a = e0[ch];
        const int b = e1[ch];
        switch (flavour) {
        case 1:
            if (ch == 1) {
                m[ch] = ((b - a) * 128 + a * 256 + (b - a) / 4 + 128) / 256;
            } else {
                m[ch] = (c0[ch] + c1[ch]) * 33 / 8;
            }
            break;
        case 2:
            m[ch] = (a + b + 1) >> 1;
            break;
        default:
            m[ch] = (a + b) / 2;
            break;
        }
    }
    return m;
}
