#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

#include "render/buffer_record.h"
#include "render/image_record.h"

struct RendererCore;

// The first memory type, in ascending order, allowed by bits whose flags hold every required
// flag; 0 when none qualifies (the allocation then reports what the driver says).
std::uint32_t vk_find_memory_type(const VkPhysicalDeviceMemoryProperties& properties, std::uint32_t bits,
                                  VkMemoryPropertyFlags required);
std::uint32_t vk_find_memory_type(const RendererCore& core, std::uint32_t bits,
                                  VkMemoryPropertyFlags required);

// On false the record keeps what was made; vk_destroy_buffer releases it.
bool vk_create_buffer(RendererCore& core, std::uint64_t size, VkBufferUsageFlags usage,
                      VkMemoryPropertyFlags properties, BufferRecord& out);
// Host-visible and coherent, mapped until destroyed.
bool vk_create_mapped_buffer(RendererCore& core, std::uint64_t size, VkBufferUsageFlags usage,
                             BufferRecord& out);
// Safe on an empty or partly made record; leaves it empty.
void vk_destroy_buffer(RendererCore& core, BufferRecord& record);

// A device-local 2D image with a view over its levels.
bool vk_create_image(RendererCore& core, std::int32_t width, std::int32_t height, std::int32_t levels,
                     VkFormat format, VkImageUsageFlags usage, VkImageAspectFlags aspect, ImageRecord& out);
// Safe on an empty or partly made record; leaves it empty with level count 1.
void vk_destroy_image(RendererCore& core, ImageRecord& record);
