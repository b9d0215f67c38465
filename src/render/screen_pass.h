#pragma once

#include <array>
#include <cstdint>

#include <vulkan/vulkan.h>

#include "render/image_record.h"
#include "render/texture_slot_key.h"

// One full-screen pass: programs 18 + program (0 blur, 1 dof, 2 dofblur, 3 plain copy,
// 4 gamma, 5 post) draw one built-in quad into the target with four textures, a 16-byte push
// block (two floats, a colour 0xAARRGGBB, a uint32) and a 128-byte uniform block.
struct ScreenPass {
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    const ImageRecord* target = nullptr;
    std::int32_t program = 0;
    TextureSetKey slots{};
    std::array<std::uint8_t, 16> push{};
    std::array<float, 32> uniforms{}; // eight vectors of four
    std::uint32_t quad = 0;           // offset in the built-in vertex buffer
};
