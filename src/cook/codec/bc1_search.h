#pragma once

#include "cook/codec/bc1_block_state.h"
#include "cook/codec/bc1_candidate.h"
#include "cook/codec/bc1_palette.h"

#include <cstdint>

// Steps of the BC1 search shared by the four-colour search and the three-colour stages.

inline constexpr std::uint32_t kBc1NoBound = 0xffffffffu;

// Squared RGB distance of a pixel to a palette entry.
inline std::uint32_t bc1_distance(const int* p, const Rgb8& e)
{
    const int dr = p[0] - e[0];
    const int dg = p[1] - e[1];
    const int db = p[2] - e[2];
    return static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
}

// Writes the two 16-bit colours and the code word little-endian.
inline void bc1_write_block(std::uint8_t* dst, std::uint16_t c0, std::uint16_t c1, std::uint32_t codes)
{
    dst[0] = static_cast<std::uint8_t>(c0);
    dst[1] = static_cast<std::uint8_t>(c0 >> 8);
    dst[2] = static_cast<std::uint8_t>(c1);
    dst[3] = static_cast<std::uint8_t>(c1 >> 8);
    for (int i = 0; i < 4; ++i) {
        dst[4 + i] = static_cast<std::uint8_t>(codes >> (8 * i));
    }
}

// The principal axis by power iteration from covariance sums (rr, rg, rb, gg, gb, bb)
// scaled by 1/255, starting from the channel ranges with red negated when the red-blue
// sum is negative and green when the green-blue sum is.
void bc1_power_axis(const int cov[6], const int range[3], int steps, float v[3]);

// Reads a block's pixels and statistics.
void bc1_load_block(Bc1BlockState& block, const std::uint8_t* pixels, std::uint32_t flags,
                    const std::uint8_t* fixed_selectors);

// The initial endpoints the flags choose (the grey rule for grey blocks).
void bc1_initial_endpoints(const Bc1BlockState& block, std::uint32_t flags, Rgb565& e0, Rgb565& e1);

// An 8-bit colour rounded to 5:6:5 (round(v * (2^n - 1) / 255) in integers).
Rgb565 bc1_quantise(int r, int g, int b);

// Endpoints in 0-1 units rounded to 5:6:5 at the midpoints between expanded values.
Rgb565 bc1_round_threshold(float r, float g, float b);

// Least-squares endpoints from the normal sums (a, bb, c) and the weighted channel sums
// x and y, scaled by scale/det and rounded; false (endpoints untouched) when singular.
bool bc1_solve_endpoints(int a, int bb, int c, const int x[3], const int y[3], float scale, Rgb565& e0,
                         Rgb565& e1);

// Endpoints of one cluster ordering from its precomputed factors f and the channel sums.
void bc1_ordering_endpoints(const float* f, const int x[3], const int y[3], Rgb565& e0, Rgb565& e1);

// Four-colour selectors and error; stops once the error reaches the bound.
std::uint32_t bc1_evaluate4(const Bc1BlockState& block, std::uint32_t flags, const Rgb565& e0,
                            const Rgb565& e1, std::uint8_t* selectors, std::uint32_t bound);

// Three-colour selectors and error, black allowed or not; stops at the bound.
std::uint32_t bc1_evaluate3(const Bc1BlockState& block, const Rgb565& e0, const Rgb565& e1, bool black,
                            std::uint8_t* selectors, std::uint32_t bound);

// Pixel indices sorted along e0 -> e1 and the running R, G, B sums over them.
void bc1_sort_along(const Bc1BlockState& block, const Rgb565& e0, const Rgb565& e1, int sums[17][3]);

// The optional stages after the four-colour search; each replaces best only when
// strictly better.
void bc1_three_color_attempt(const Bc1BlockState& block, int orderings3, const Rgb565& initial0,
                             const Rgb565& initial1, Bc1Candidate& best);
void bc1_black_for_dark(const Bc1BlockState& block, Bc1Candidate& best);
void bc1_perturb(const Bc1BlockState& block, Bc1Candidate& best);

// A solid block as a three-colour block when the midpoint matches better; false when the
// four-colour form should be written.
bool bc1_solid_three_color(const Bc1BlockState& block, std::uint8_t* dst);

void bc1_pack_three_color(const Bc1Candidate& c, std::uint8_t* dst);
