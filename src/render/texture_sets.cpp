/*
 * Turns the four texture slots of a draw into a Vulkan descriptor set, building each distinct
 * combination once and keeping it in the RendererCore. A request first reduces every slot to a
 * texture id and a small sampler number, which together form the cache key. On a miss, each id is
 * resolved to a view and a layout, a sampler is fetched from a second cache, and only then is a
 * set allocated and written. Both caches, the device and the images live in the core, so the
 * functions here keep no state of their own.
 */
#include "render/texture_sets.h"

#include <algorithm>
#include <array>

#include "render/perf_state.h"
#include "render/renderer_core.h"
#include "render/shader_interface.h"
#include "render/vk_fail.h"

namespace {

// Folds each mode into 0, 1 or 2, so that key and sampler agree: a mode of 7 gives 0 here and
// becomes clamp to edge in address_mode.
std::uint8_t address_index(std::uint8_t mode)
{
    return mode == 1 || mode == 2 ? mode : 0;
}

VkSamplerAddressMode address_mode(std::uint8_t index)
{
    if (index == 1)
        return VK_SAMPLER_ADDRESS_MODE_REPEAT;
    if (index == 2)
        return VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
    return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
}

// Gives null for ids without an image of their own, such as -1; texture_slot_source then falls
// back to texture 0.
const ImageRecord* special_image(const RendererCore& core, std::int32_t texture)
{
    switch (texture) {
    case kTextureSceneColour:
        return &core.targets[kTargetScene];
    case kTextureSceneGrab:
        return &core.grab_image;
    case kTextureResume:
        return &core.resume_image;
    case kTextureHalf:
        return &core.targets[kTargetHalf];
    case kTextureQuarter:
        return &core.targets[kTargetQuarter];
    case kTextureDepth:
        return &core.targets[kTargetDepth];
    case kTextureComposite:
        return &core.targets[kTargetComposite];
    case kTexturePost:
        return &core.targets[kTargetPost];
    case kTextureWave:
        return &core.wave_texture;
    case kTextureRamp:
        return &core.colour_ramp;
    default:
        return nullptr;
    }
}

} // namespace

// Works as mixed-radix digits: the nearest flag counts 1, the V mode 2 and the U mode 6, so no two
// combinations collide. U repeat (1), V mirrored (2) and nearest give 6 + 4 + 1 = 11; the largest
// is 12 + 4 + 1 = 17.
std::uint32_t sampler_key(std::uint8_t address_u, std::uint8_t address_v, std::uint8_t nearest)
{
    return std::uint32_t(address_index(address_u)) * 6 + std::uint32_t(address_index(address_v)) * 2 +
           (nearest != 0 ? 1 : 0);
}

TextureSlotSource texture_slot_source(const RendererCore& core, std::int32_t texture)
{
    TextureSlotSource source;
    if (texture < 0) {
        const ImageRecord* image = special_image(core, texture);
        // Depth is read through its second view in the read-only depth layout. Nearest is forced
        // because Vulkan leaves linear filtering of depth formats optional.
        if (texture == kTextureDepth && image != nullptr && image->second_view != VK_NULL_HANDLE) {
            source.view = image->second_view;
            source.layout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
            source.force_nearest = true;
            return source;
        }
        // Depth is shut out here on purpose of the test: without a second view it falls through to
        // texture 0, and its main view is not sampled.
        if (texture != kTextureDepth && image != nullptr && image->view != VK_NULL_HANDLE) {
            source.view = image->view;
            return source;
        }
    } else if (std::size_t(texture) < core.textures.size() &&
               core.textures[std::size_t(texture)].view != VK_NULL_HANDLE) {
        source.view = core.textures[std::size_t(texture)].view;
        return source;
    }
    // With an empty texture list the view stays null, which vk_get_texture_set answers with a null
    // set.
    if (!core.textures.empty())
        source.view = core.textures[0].view;
    return source;
}

VkSampler vk_get_sampler(RendererCore& core, std::uint8_t address_u, std::uint8_t address_v,
                         std::uint8_t nearest)
{
    // The anisotropy setting is no part of the key, so a cached sampler keeps the value it was
    // made with for as long as its entry stays.
    const std::uint32_t key = sampler_key(address_u, address_v, nearest);
    const auto cached = core.samplers.find(key);
    if (cached != core.samplers.end())
        return cached->second;
    const bool point = nearest != 0;
    VkSamplerCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    info.magFilter = point ? VK_FILTER_NEAREST : VK_FILTER_LINEAR;
    info.minFilter = info.magFilter;
    info.mipmapMode = point ? VK_SAMPLER_MIPMAP_MODE_NEAREST : VK_SAMPLER_MIPMAP_MODE_LINEAR;
    info.addressModeU = address_mode(address_index(address_u));
    info.addressModeV = address_mode(address_index(address_v));
    // W is the same for every sampler, which is why the key leaves it out.
    info.addressModeW = VK_SAMPLER_ADDRESS_MODE_REPEAT;
    info.minLod = 0.0f;
    info.maxLod = point ? 0.0f : 1000.0f; // nearest samplers read level 0 only
    // The setting is capped by the device limit: 16 asked on a limit of 8 gives 8. A setting of 0
    // or 1, or a nearest sampler, leaves anisotropy off.
    if (!point && core.settings.anisotropy > 1 && core.max_anisotropy > 1.0f) {
        info.anisotropyEnable = VK_TRUE;
        info.maxAnisotropy = std::min(float(core.settings.anisotropy), core.max_anisotropy);
    }
    info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    VkSampler sampler = VK_NULL_HANDLE;
    if (!vk_fail(vkCreateSampler(core.device, &info, nullptr, &sampler), "sampler") &&
        sampler != VK_NULL_HANDLE) {
        vkDestroySampler(core.device, sampler, nullptr); // a failure that still handed out a handle
        sampler = VK_NULL_HANDLE;
    }
    // A null sampler is stored too, so a combination that failed isn't tried again at each
    // request.
    core.samplers.emplace(key, sampler);
    return sampler;
}

VkDescriptorSet vk_get_texture_set(RendererCore& core, const TextureSetKey& key)
{
    // Id and sampler number alternate: a slot of texture 5, repeat both ways and linear, adds 5
    // and 8. Using the folded number lets slots that differ only in equivalent modes share a set.
    std::array<std::int32_t, 8> cache_key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        cache_key[2 * i] = key[i].texture;
        cache_key[2 * i + 1] = std::int32_t(sampler_key(key[i].address_u, key[i].address_v, key[i].nearest));
    }
    // A hit returns the set as it was first written, without looking at the images again, so an
    // entry is good only while those views exist.
    const auto cached = core.texture_sets.find(cache_key);
    if (cached != core.texture_sets.end())
        return cached->second;
    // A sampler that cannot be had fails the set before the pool gives one away.
    VkDescriptorImageInfo images[kTextureSetSlots]{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        const TextureSlotSource source = texture_slot_source(core, key[i].texture);
        const std::uint8_t nearest = source.force_nearest ? 1 : key[i].nearest;
        images[i].sampler = vk_get_sampler(core, key[i].address_u, key[i].address_v, nearest);
        images[i].imageView = source.view;
        images[i].imageLayout = source.layout;
        if (images[i].sampler == VK_NULL_HANDLE || images[i].imageView == VK_NULL_HANDLE)
            return VK_NULL_HANDLE;
    }
    VkDescriptorSetAllocateInfo allocation{};
    allocation.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    allocation.descriptorPool = core.descriptor_pool;
    allocation.descriptorSetCount = 1;
    allocation.pSetLayouts = &core.texture_set_layout;
    VkDescriptorSet set = VK_NULL_HANDLE;
    if (!vk_fail(vkAllocateDescriptorSets(core.device, &allocation, &set), "texture set"))
        return VK_NULL_HANDLE;
    VkWriteDescriptorSet writes[kTextureSetSlots]{};
    for (std::uint32_t i = 0; i < kTextureSetSlots; ++i) {
        writes[i].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        writes[i].dstSet = set;
        writes[i].dstBinding = i;
        writes[i].descriptorCount = 1;
        writes[i].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        // This points into the local images array, which has to stay in place until
        // vkUpdateDescriptorSets has read it.
        writes[i].pImageInfo = &images[i];
    }
    vkUpdateDescriptorSets(core.device, kTextureSetSlots, writes, 0, nullptr);
    // Only a finished set is stored; the failures above return earlier, so the next request for
    // the same key tries again.
    core.texture_sets.emplace(cache_key, set);
    perf_add_set();
    return set;
}
