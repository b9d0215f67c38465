#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

#include "render/image_record.h"

struct RendererCore;

namespace render_test {

// Test-only copies to the host, each in a one-shot submission after the upload batch.
std::vector<std::uint8_t> read_buffer(RendererCore& core, VkBuffer buffer, std::uint64_t bytes);
// One level of a shader-readable colour image (left shader-readable), bytes_per_texel wide.
std::vector<std::uint8_t> read_image_level(RendererCore& core, const ImageRecord& image, std::uint32_t level,
                                           std::uint32_t bytes_per_texel = 4);
// One BC level: its whole blocks.
std::vector<std::uint8_t> read_block_level(RendererCore& core, const ImageRecord& image, std::uint32_t level,
                                           std::uint64_t bytes);

} // namespace render_test
