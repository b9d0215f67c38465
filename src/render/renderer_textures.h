#pragma once

#include <cstdint>
#include <span>

struct Renderer;
struct RendererCore;

// Textures by id, sampled through texture sets. Every creation gives -1 (the SDL error text
// set when the device failed) for a bad size, too few bytes, a failure or a renderer that was
// never started.

// One RGBA8 level from width x height x 4 bytes; a permanent id that is never reused.
std::int32_t renderer_create_texture(Renderer& renderer, std::int32_t width, std::int32_t height,
                                     std::span<const std::uint8_t> pixels);
// Rewrites level 0 of a live RGBA8 texture before the next frame draws; false for any other id
// or too few bytes.
bool renderer_update_texture(Renderer& renderer, std::int32_t id, std::span<const std::uint8_t> pixels);
// RGBA8 with its full mip chain made here, in the current scope.
std::int32_t renderer_create_texture_from_pixels(Renderer& renderer, std::int32_t width, std::int32_t height,
                                                 std::span<const std::uint8_t> pixels);
// A BC1 (code 0), BC3 (1) or BC7 (2) image of levels cooked levels back to back, in the
// current scope; -1 also for another code or more levels than the image's full chain.
std::int32_t renderer_create_texture_levels(Renderer& renderer, std::uint8_t code, std::int32_t width,
                                            std::int32_t height, std::int32_t levels,
                                            std::span<const std::uint8_t> bytes);

// The core's own: start-up makes the white texture 0 with it.
std::int32_t vk_create_texture_from_pixels(RendererCore& core, std::int32_t width, std::int32_t height,
                                           std::span<const std::uint8_t> pixels);
