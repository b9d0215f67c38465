/*
 * Gathers copies to the GPU into one command buffer and holds the bytes they read until it has
 * run. Bytes go into a shared mapped ring, or into a dedicated buffer that is retired until the
 * flush. A flush submits, waits, then frees the retired buffers and rewinds the ring. Since
 * staging may itself flush, stage first, then ask for the command buffer, and record the copy
 * before staging again.
 */
#include "render/upload_batch.h"

#include <cstring>

#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/perf_state.h"
#include "render/renderer_core.h"

VkCommandBuffer vk_upload_commands(RendererCore& core)
{
    if (core.upload_commands == VK_NULL_HANDLE)
        core.upload_commands = vk_begin_one_shot(core);
    return core.upload_commands;
}

bool vk_stage_bytes(RendererCore& core, const void* bytes, std::uint64_t length, VkBuffer& out_buffer,
                    std::uint64_t& out_offset)
{
    if (length > kStagingRingBytes) {
        BufferRecord own;
        if (!vk_create_mapped_buffer(core, length, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, own)) {
            vk_destroy_buffer(core, own);
            return false;
        }
        std::memcpy(own.mapped, bytes, std::size_t(length));
        const VkBuffer buffer = own.buffer;
        if (!vk_retire_staging_buffer(core, own)) {
            vk_destroy_buffer(core, own);
            return false;
        }
        out_buffer = buffer;
        out_offset = 0;
        return true;
    }
    if (core.staging_ring.buffer == VK_NULL_HANDLE &&
        !vk_create_mapped_buffer(core, kStagingRingBytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT,
                                 core.staging_ring)) {
        vk_destroy_buffer(core, core.staging_ring);
        return false;
    }
    // Rounds up to the alignment: an offset of 20 becomes 35 / 16 * 16 = 32, while 32 stays 32.
    std::uint64_t offset =
        (core.staging_offset + kStagingAlignment - 1) / kStagingAlignment * kStagingAlignment;
    // The ring never wraps in mid-batch: earlier copies may still have to read its start, so the
    // batch is run first.
    if (offset + length > kStagingRingBytes) {
        if (!vk_flush_uploads(core))
            return false;
        offset = 0;
    }
    std::memcpy(static_cast<unsigned char*>(core.staging_ring.mapped) + offset, bytes, std::size_t(length));
    core.staging_offset = offset + length;
    perf_add_upload(length);
    out_buffer = core.staging_ring.buffer;
    out_offset = offset;
    return true;
}

bool vk_retire_staging_buffer(RendererCore& core, BufferRecord& record)
{
    // Flushing after the append would destroy the very buffer the caller is about to copy from.
    if (core.retired_bytes + record.size > kRetiredStagingCap && !vk_flush_uploads(core))
        return false;
    perf_add_upload(record.size);
    core.retired_bytes += record.size;
    core.retired_staging.push_back(record);
    // Ownership has passed to the retired list; the emptied record keeps the caller from
    // destroying the same buffer.
    record = BufferRecord{};
    return true;
}

bool vk_flush_uploads(RendererCore& core)
{
    if (core.upload_commands == VK_NULL_HANDLE)
        return true;
    const std::uint64_t start = perf_now_ns();
    const VkCommandBuffer commands = core.upload_commands;
    // Cleared before the submit, so whatever the outcome the next vk_upload_commands begins a new
    // batch.
    core.upload_commands = VK_NULL_HANDLE;
    const bool ok = vk_submit_and_wait(core, commands);
    // Only after the wait, since the submitted copies read from these buffers.
    for (BufferRecord& retired : core.retired_staging)
        vk_destroy_buffer(core, retired);
    core.retired_staging.clear();
    core.retired_bytes = 0;
    core.staging_offset = 0;
    perf_add_span(kPerfSpanUploads, perf_now_ns() - start);
    return ok;
}
