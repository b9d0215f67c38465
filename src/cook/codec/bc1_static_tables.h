#pragma once

#include <array>
#include <cstdint>

// Rounding thresholds of 5- and 6-bit endpoints in 0-1 units: the midpoint between the
// expansions of x and x + 1. The top value never rounds up.
template <int Bits>
constexpr std::array<float, (1 << Bits)> bc1_thresholds()
{
    std::array<float, (1 << Bits)> t{};
    constexpr int top = (1 << Bits) - 1;
    for (int x = 0; x < top; ++x) {
        const int e0 = Bits == 5 ? ((x << 3) | (x >> 2)) : ((x << 2) | (x >> 4));
        const int e1 = Bits == 5 ? (((x + 1) << 3) | ((x + 1) >> 2)) : (((x + 1) << 2) | ((x + 1) >> 4));
        t[x] = static_cast<float>((e0 + e1) / 2.0 / 255.0);
    }
    t[top] = 1e30f;
    return t;
}

inline constexpr std::array<float, 32> kBc1Thresholds5 = bc1_thresholds<5>();
inline constexpr std::array<float, 64> kBc1Thresholds6 = bc1_thresholds<6>();

// Linear selector (0 endpoint 0 ... 3 endpoint 1) to four-colour BC1 code.
inline constexpr std::uint8_t kBc1LinearToCode[4] = {0, 2, 3, 1};

// Endpoint perturbation steps: R, G and B deltas and the row that undoes the step.
struct Bc1PerturbStep {
    std::int8_t dr;
    std::int8_t dg;
    std::int8_t db;
    std::uint8_t inverse;
};

inline constexpr Bc1PerturbStep kBc1PerturbSteps[16] = {
    {1, 0, 0, 3},   {0, 1, 0, 4},   {0, 0, 1, 5},   {-1, 0, 0, 0},  {0, -1, 0, 1},  {0, 0, -1, 2},
    {1, 1, 0, 9},   {1, 0, 1, 10},  {0, 1, 1, 11},  {-1, -1, 0, 6}, {-1, 0, -1, 7}, {0, -1, -1, 8},
    {-1, 1, 0, 13}, {1, -1, 0, 12}, {0, -1, 1, 15}, {0, 1, -1, 14},
};
