#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

#include "render/buffer_record.h"

struct RendererCore;

// The staging ring's size; larger stagings get a buffer of their own.
inline constexpr std::uint64_t kStagingRingBytes = 33'554'432;
// Dedicated staging buffers held before the batch is flushed.
inline constexpr std::uint64_t kRetiredStagingCap = 67'108'864;
// Every staged range starts on this boundary.
inline constexpr std::uint64_t kStagingAlignment = 16;

// The command buffer of the open upload batch, opening one when none is; null (with the SDL
// error text set) when it cannot be begun.
VkCommandBuffer vk_upload_commands(RendererCore& core);
// Copies the bytes where the batch's next copy can read them: the staging ring, or a buffer of
// their own above the ring's size. The buffer lives until the next flush.
bool vk_stage_bytes(RendererCore& core, const void* bytes, std::uint64_t length, VkBuffer& out_buffer,
                    std::uint64_t& out_offset);
// Takes a dedicated staging buffer until the next flush, clearing the caller's record; a total
// that would pass the cap flushes what was retired before first, so the new one stays readable.
bool vk_retire_staging_buffer(RendererCore& core, BufferRecord& record);
// Submits the open batch and waits; then every staging byte may be reused. True without a batch.
bool vk_flush_uploads(RendererCore& core);
