#pragma once

#include <array>
#include <cstdint>

#include "render/texture_slot_key.h"

// One draw of the scene list. Program 12 is the full-screen overlay quad and 13 the
// instanced quads; the others draw a mesh.
struct SceneDraw {
    std::uint8_t program = 0; // 0..17
    std::int32_t mesh = -1;
    std::uint32_t first = 0; // first index, or first instance
    std::uint32_t count = 0; // index count, or instance count; 0 draws nothing
    std::uint8_t blend = 0;  // 0 opaque, 1 alpha, 2 additive, 3 no colour writes, 4 premultiplied
    std::uint8_t depth_test = 0;
    std::uint8_t depth_write = 0;
    std::uint8_t cull = 0; // 0 none, 1 back faces, 2 front faces
    std::uint8_t stencil = 0;
    std::array<std::uint8_t, 16> push{};
    TextureSetKey textures{};
    std::uint32_t data_offset = 0; // from frame_arena_append
    std::uint32_t data_length = 0; // 0: no uniform data
    std::uint8_t after_post = 0;   // drawn in the overlay mesh pass, among the top sprites
    std::uint8_t after_focus = 0;  // drawn sharp, after the soft-focus chain
    std::uint8_t grab_before = 0;  // the scene so far is copied to texture -3 first
};
