#pragma once

#include "cook/codec/gen/bc1_ordering_data.h"

#include <cstdint>

// The BC1 encoder's process-wide tables: written once by bc1_encoder_init, read-only while
// blocks are encoded.
struct Bc1Tables {
    // Best endpoint pair for a single 8-bit target: first is the endpoint the palette entry
    // leans towards (two thirds in the one-third tables).
    struct Match {
        std::uint8_t first = 0;
        std::uint8_t second = 0;
        std::uint8_t error = 0;
    };

    int flavour = 0;
    Match third5[256];
    Match third6[256];
    Match half5[256];
    Match half6[256];

    // Per ordering: a*k, -b*k and c*k of its least-squares system.
    float floats4[kBc1OrderingCount4][3];
    float floats3[kBc1OrderingCount3][3];
    // Count tuple to ordering index; the single-run orderings are found by run instead.
    std::uint16_t hash4[4096];
    std::uint16_t hash3[256];
    std::uint16_t single4[4];
    std::uint16_t single3[3];
};

inline constexpr std::uint16_t kBc1NoOrdering = 0xffff;

const Bc1Tables& bc1_tables();

inline int bc1_hash_key4(int count0, int count1, int count2)
{
    return (count1 << 4) | (count2 << 8) | count0;
}

inline int bc1_hash_key3(int count0, int count1)
{
    return (count1 << 4) | count0;
}
