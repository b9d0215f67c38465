#pragma once

// The layout of one BC7 mode, from the format: subsets, partition, rotation and
// index-selection bits, colour and alpha bits per endpoint, p-bits and index bits.
struct Bc7ModeInfo {
    int subsets;
    int partition_bits;
    int rotation_bits;
    int index_selection_bits;
    int colour_bits;
    int alpha_bits;
    bool endpoint_pbits;
    bool shared_pbits;
    int index_bits;
    int index_bits2;
};

inline constexpr Bc7ModeInfo kBc7Modes[8] = {
    {3, 4, 0, 0, 4, 0, true, false, 3, 0},  {2, 6, 0, 0, 6, 0, false, true, 3, 0},
    {3, 6, 0, 0, 5, 0, false, false, 2, 0}, {2, 6, 0, 0, 7, 0, true, false, 2, 0},
    {1, 0, 2, 1, 5, 6, false, false, 2, 3}, {1, 0, 2, 0, 7, 8, false, false, 2, 2},
    {1, 0, 0, 0, 7, 7, true, false, 4, 0},  {2, 6, 0, 0, 5, 5, true, false, 2, 0},
};

// The subset of a pixel in a mode's partition.
int bc7_subset_of(int mode, int partition, int pixel);
