#pragma once

#include <cstdint>

// A view of a movie's current decoded frame; all zero when there is none.
struct MovieFrameInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const std::uint8_t* y = nullptr;
    const std::uint8_t* cb = nullptr;
    const std::uint8_t* cr = nullptr;
    std::uint32_t luma_stride = 0;
    std::uint32_t chroma_stride = 0;
};
