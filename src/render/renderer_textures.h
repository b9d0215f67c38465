#pragma once

#include <cstdint>

struct RendererCore;

// An RGBA8 texture of width x height from at least width x height x 4 bytes, staged through
// the upload batch; its id, or -1 with the SDL error text set.
std::int32_t renderer_create_texture_from_pixels(RendererCore& core, std::int32_t width, std::int32_t height,
                                                 const std::uint8_t* pixels);
