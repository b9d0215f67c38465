#pragma once

#include <cstdint>

// The BC7 encoder's process-wide tables, built once by bc7_encoder_init.
struct Bc7Tables {
    // A single-colour fit: the error of its best endpoint pair, and the pair.
    struct Single {
        std::uint16_t error = 0;
        std::uint8_t low = 0;
        std::uint8_t high = 0;
    };

    bool built = false;
    // Rounding thresholds in 0-1 units: 5 bits with a p-bit, 6 bits with a p-bit, 7 bits.
    float t5[32][2] = {};
    float t6[64][2] = {};
    float t7[128] = {};
    // Mode 6 stored value for a value of 0-2047 and a p-bit, at 2k + p.
    std::uint8_t mode6[4096] = {};
    Single mode1[256][2];
    Single mode7[256][4]; // by 2 * p-bit of endpoint 1 + p-bit of endpoint 0
};

const Bc7Tables& bc7_tables();

inline int bc7_expand6(int x)
{
    return (x << 2) | (x >> 4);
}

inline int bc7_expand7(int x)
{
    return (x << 1) | (x >> 6);
}
