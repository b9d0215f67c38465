#pragma once

#include <cstdint>

#include "audio/mpeg/mpeg_plane.h"

// A decoded picture in 4:2:0. The planes are padded to whole macroblocks; width and height
// are the picture's own size.
struct MpegFrame {
    double time = 0.0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    MpegPlane y;
    MpegPlane cr;
    MpegPlane cb;
};
