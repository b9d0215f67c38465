#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

#include "render/texture_slot_key.h"

struct RendererCore;

// The renderer's own images, by the negative ids texture sets name them with.
inline constexpr std::int32_t kTextureSceneColour = -2;
inline constexpr std::int32_t kTextureSceneGrab = -3;
inline constexpr std::int32_t kTextureResume = -4;
inline constexpr std::int32_t kTextureHalf = -10;
inline constexpr std::int32_t kTextureQuarter = -11;
inline constexpr std::int32_t kTextureDepth = -12;
inline constexpr std::int32_t kTextureWave = -13;
inline constexpr std::int32_t kTextureRamp = -14;
inline constexpr std::int32_t kTextureComposite = -15;
inline constexpr std::int32_t kTexturePost = -16;

// The sampler cache's key, 0 to 17: an address mode outside 1 and 2 counts as clamp to edge
// (0) and any non-zero nearest flag as 1, so that modes alike share one key.
std::uint32_t sampler_key(std::uint8_t address_u, std::uint8_t address_v, std::uint8_t nearest);

// What a slot's texture id samples: the view, its layout, and whether only a nearest sampler
// may read it. Ids that name nothing (and images not made yet) give texture 0.
struct TextureSlotSource {
    VkImageView view = VK_NULL_HANDLE;
    VkImageLayout layout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    bool force_nearest = false;
};
TextureSlotSource texture_slot_source(const RendererCore& core, std::int32_t texture);

// The cached sampler of the modes, made on first use; null (kept until the next anisotropy
// change) with the SDL error text set when it could not be made.
VkSampler vk_get_sampler(RendererCore& core, std::uint8_t address_u, std::uint8_t address_v,
                         std::uint8_t nearest);
// The cached descriptor set of the four slots; null when it cannot be allocated or a sampler
// cannot be had, and the draw that asked is skipped.
VkDescriptorSet vk_get_texture_set(RendererCore& core, const TextureSetKey& key);
