#pragma once

#include <cstdint>

// How bc7_encode_block searches. Defaults are the cook's settings.
struct Bc7Settings {
    std::uint32_t mode_mask = 0xffffffffu; // bit n enables mode n (1, 5, 6 and 7 are read)
    std::uint32_t partition_limit = 64;    // partitions the estimate may try, at most 64
    std::uint32_t weights[4] = {128, 64, 16, 32};
    std::uint32_t refinement_passes = 0;
    bool perceptual = true;
    bool least_squares = true;
    bool partition_prefilter = true;
    bool alpha_search_always = false;
    bool use_fixed_selectors = false;
    std::uint8_t fixed_selectors[16] = {};
    bool mode6_table = false;
    bool mode1_table = false;
    float pbit_one_factor = 1.0f;
    float mode1_factor = 1.0f;
    float mode5_factor = 1.0f;
    float mode6_factor = 1.0f;
    float mode7_factor = 1.0f;
    float low_partition_factor = 1.0f;
};
