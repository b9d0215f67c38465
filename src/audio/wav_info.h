#pragma once

#include <cstdint>

// What the header of a RIFF WAV file says about its sound.
struct WavInfo {
    std::int32_t format = 0; // 1 integer PCM, 3 IEEE float
    std::int32_t channels = 0;
    std::int32_t rate = 0; // frames per second
    std::int32_t bits = 0;
    std::int32_t block_align = 0; // bytes per frame
    std::int64_t data_offset = 0;
    std::int64_t data_size = 0;
};
