#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

#include "render/image_record.h"

struct RendererCore;

// The frame staging ring and the halves it is used as, one a frame.
inline constexpr std::uint64_t kFrameStagingBytes = 8'388'608;
inline constexpr std::uint64_t kFrameStagingHalf = kFrameStagingBytes / 2;

// The ring (start-up) and its teardown, which also empties the upload list.
bool frame_staging_create(RendererCore& core);
void frame_staging_destroy(RendererCore& core);
// Copies the bytes into this frame's half and queues their copy into the buffer's first bytes,
// or into level 0 of the RGBA8 image (width x height x 4 bytes). False, with nothing changed,
// when the half has no room left: the caller takes the upload batch instead.
bool frame_upload_buffer(RendererCore& core, VkBuffer buffer, const void* bytes, std::uint64_t length);
bool frame_upload_image(RendererCore& core, const ImageRecord& image, const std::uint8_t* pixels);
// For bytes that missed the ring and go through the upload batch, which lands before the
// frame's queued copies: the queued copies into the same destination would overwrite them
// with older bytes. A queued copy no longer than the new bytes is dropped; a longer one takes
// the new bytes over its first ones in the ring. True when such a longer copy now carries them
// and the batch is not needed.
bool frame_uploads_supersede(RendererCore& core, VkBuffer buffer, VkImage image, const void* bytes,
                             std::uint64_t length);
// Drops every queued copy into the buffer or the image (either may be null), keeping the order.
void frame_uploads_cancel(RendererCore& core, VkBuffer buffer, VkImage image);
// Records the queued copies at the head of the frame, empties the queue and turns to the
// other half.
void frame_uploads_record(RendererCore& core, VkCommandBuffer commands);
