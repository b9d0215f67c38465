/*
 * These tests check how uploads are staged, batched and released on a started GPU device. Bytes
 * are staged in a shared ring or, when too large for it, in a buffer of their own, the caller
 * records copies on the open batch, and a flush submits them and releases what was staged.
 * Starting the renderer leaves a batch open for the white texture, and several tests rely on it:
 * an open batch whose handle turns null is their sign that a flush took place. Failures are
 * injected by step name and switched off again before calls that must succeed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/perf_state.h"
#include "render/renderer_core.h"
#include "render/upload_batch.h"
#include "render/vk_fail.h"
#include "render_gpu/support/gpu_fixture.h"

namespace {

using UploadBatch = render_test::GpuTest;

// Being 64 bits wide, it makes the sizes computed from it 64-bit as well.
constexpr std::uint64_t kMiB = 1024 * 1024;

// Records a copy of what was staged into dst at dst_offset on the open batch.
void record_copy(RendererCore& core, VkBuffer from, std::uint64_t from_offset, VkBuffer dst,
                 std::uint64_t dst_offset, std::uint64_t bytes)
{
    // Opens a batch if none is open, so this also works right after staging has flushed the last
    // one.
    const VkCommandBuffer commands = vk_upload_commands(core);
    ASSERT_NE(commands, VK_NULL_HANDLE);
    const VkBufferCopy copy{from_offset, dst_offset, bytes};
    vkCmdCopyBuffer(commands, from, dst, 1, &copy);
}

TEST_F(UploadBatch, RingOffsetsAndDedicatedBuffers)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // Empties the ring first, so that the offsets below count from zero.
    ASSERT_TRUE(vk_flush_uploads(core)); // the white texture's copy
    EXPECT_EQ(core.upload_commands, VK_NULL_HANDLE);
    EXPECT_EQ(core.staging_offset, 0u);
    EXPECT_TRUE(vk_flush_uploads(core)); // no batch: true, nothing changes

    // One byte longer than the ring, so this one vector can feed each of the stagings below.
    std::vector<std::uint8_t> bytes(kStagingRingBytes + 1, 0x5a);
    VkBuffer buffer = VK_NULL_HANDLE;
    // Starts at a value the call must overwrite, so the zero expected below cannot be a leftover.
    std::uint64_t offset = 99;
    ASSERT_TRUE(vk_stage_bytes(core, bytes.data(), 17, buffer, offset));
    EXPECT_EQ(buffer, core.staging_ring.buffer);
    EXPECT_EQ(offset, 0u);
    ASSERT_TRUE(vk_stage_bytes(core, bytes.data(), 1, buffer, offset));
    // The second piece does not start at 17 but at the next aligned offset, 32; its single byte
    // then moves the ring's end to 33.
    EXPECT_EQ(offset, 32u);
    EXPECT_EQ(core.staging_offset, 33u);

    // Exactly the ring's size goes into the ring, after a flush.
    ASSERT_NE(vk_upload_commands(core), VK_NULL_HANDLE);
    // With 33 bytes in use a full ring's worth no longer fits behind them, so the open batch is
    // flushed and the piece starts at 0.
    ASSERT_TRUE(vk_stage_bytes(core, bytes.data(), kStagingRingBytes, buffer, offset));
    EXPECT_EQ(buffer, core.staging_ring.buffer);
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(core.upload_commands, VK_NULL_HANDLE);

    // One byte more has a buffer of its own.
    const std::int32_t uploads = perf_state().uploads;
    ASSERT_TRUE(vk_stage_bytes(core, bytes.data(), kStagingRingBytes + 1, buffer, offset));
    EXPECT_NE(buffer, core.staging_ring.buffer);
    EXPECT_EQ(offset, 0u);
    // The dedicated buffer is on the retired list as soon as it is handed out. The caller does not
    // destroy it; it lives until a later flush.
    ASSERT_EQ(core.retired_staging.size(), 1u);
    EXPECT_EQ(core.retired_staging[0].buffer, buffer);
    EXPECT_EQ(core.retired_bytes, kStagingRingBytes + 1);
    EXPECT_EQ(perf_state().uploads, uploads + 1);
    // A batch has to be open here, because a flush without one changes nothing.
    ASSERT_NE(vk_upload_commands(core), VK_NULL_HANDLE);
    ASSERT_TRUE(vk_flush_uploads(core));
    EXPECT_TRUE(core.retired_staging.empty());
    EXPECT_EQ(core.retired_bytes, 0u);
}

TEST_F(UploadBatch, TwentyMebibytesTwiceFlushesBetween)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    std::vector<std::uint8_t> bytes(20 * kMiB, 1);
    VkBuffer buffer = VK_NULL_HANDLE;
    std::uint64_t offset = 0;
    ASSERT_TRUE(vk_stage_bytes(core, bytes.data(), bytes.size(), buffer, offset));
    EXPECT_NE(core.upload_commands, VK_NULL_HANDLE); // the white texture's batch is still open
    // The first 20 MiB fit behind the white texture's bytes. The second do not fit behind those,
    // so the batch is flushed, the ring starts over at 0 and only the second piece counts as used.
    ASSERT_TRUE(vk_stage_bytes(core, bytes.data(), bytes.size(), buffer, offset));
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(core.upload_commands, VK_NULL_HANDLE);
    EXPECT_EQ(core.staging_offset, bytes.size());
}

TEST_F(UploadBatch, RetiredCapFlushesBeforeTheNewBuffer)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    BufferRecord parts[3];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(vk_create_mapped_buffer(core, 32 * kMiB, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, parts[i]));
        // Retiring hands the buffer over to the core, which destroys it at a flush.
        ASSERT_TRUE(vk_retire_staging_buffer(core, parts[i]));
        EXPECT_EQ(parts[i].buffer, VK_NULL_HANDLE); // the caller's record is cleared
    }
    // Exactly 64 MiB: no flush.
    EXPECT_EQ(core.retired_bytes, 64 * kMiB);
    EXPECT_NE(core.upload_commands, VK_NULL_HANDLE);
    ASSERT_TRUE(vk_create_mapped_buffer(core, 1, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, parts[2]));
    // The handle is kept now because retiring clears the record.
    const VkBuffer last = parts[2].buffer;
    ASSERT_TRUE(vk_retire_staging_buffer(core, parts[2]));
    // The next byte flushes what was there and keeps the new buffer for the next flush.
    EXPECT_EQ(core.upload_commands, VK_NULL_HANDLE);
    // 64 MiB plus 1 byte is over the cap, so both older buffers go in the flush and the new one is
    // alone on the list, with a total of 1 byte.
    ASSERT_EQ(core.retired_staging.size(), 1u);
    EXPECT_EQ(core.retired_staging[0].buffer, last);
    EXPECT_EQ(core.retired_bytes, 1u);
}

// Two dedicated stagings above half the retired cap: the second may not destroy the first
// one's buffer before its copy ran, nor its own before the caller recorded it.
TEST_F(UploadBatch, TwoFortyMebibyteStagingsArriveIntact)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    const std::uint64_t size = 40 * kMiB;
    BufferRecord target;
    // Mapped memory lets the test read the result directly, without a copy back.
    ASSERT_TRUE(vk_create_mapped_buffer(core, 2 * size, VK_BUFFER_USAGE_TRANSFER_DST_BIT, target));
    std::vector<std::uint8_t> first(size);
    std::vector<std::uint8_t> second(size);
    for (std::uint64_t i = 0; i < size; ++i) {
        // The two patterns differ in step and start, so swapped or overwritten halves would show
        // in the comparison.
        first[i] = std::uint8_t(i * 7 + 1);
        second[i] = std::uint8_t(i * 13 + 5);
    }
    VkBuffer buffer = VK_NULL_HANDLE;
    std::uint64_t offset = 0;
    ASSERT_TRUE(vk_stage_bytes(core, first.data(), size, buffer, offset));
    // The copy must be recorded before anything else is staged, since the next staging may flush
    // and destroy this source buffer.
    record_copy(core, buffer, offset, target.buffer, 0, size);
    // 40 + 40 MiB is over the 64 MiB cap, so this call flushes first and the copy recorded above
    // runs while its source still exists.
    ASSERT_TRUE(vk_stage_bytes(core, second.data(), size, buffer, offset));
    record_copy(core, buffer, offset, target.buffer, size, size);
    // The comparison below reads the target at once, so the flush must not return before the GPU
    // has finished the copies.
    ASSERT_TRUE(vk_flush_uploads(core));
    const auto* back = static_cast<const std::uint8_t*>(target.mapped);
    EXPECT_EQ(std::memcmp(back, first.data(), size), 0);
    EXPECT_EQ(std::memcmp(back + size, second.data(), size), 0);
    vk_destroy_buffer(core, target);
}

TEST_F(UploadBatch, RecordsAfterFailuresAreSafeToDestroy)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // The failure hits after the buffer handle was created but before it has memory, which leaves
    // a half-filled record for the caller to destroy.
    vk_fail_inject("allocate buffer memory", VK_ERROR_OUT_OF_DEVICE_MEMORY);
    BufferRecord partial;
    EXPECT_FALSE(vk_create_buffer(core, 64, VK_BUFFER_USAGE_TRANSFER_SRC_BIT,
                                  VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT, partial));
    vk_fail_inject(nullptr, VK_SUCCESS);
    EXPECT_NE(partial.buffer, VK_NULL_HANDLE);
    vk_destroy_buffer(core, partial);
    EXPECT_EQ(partial.buffer, VK_NULL_HANDLE);
    EXPECT_EQ(partial.memory, VK_NULL_HANDLE);
    EXPECT_EQ(partial.size, 0u);

    ImageRecord empty;
    // Destroying a record that never held an image must do nothing and leave its default level
    // count of 1.
    vk_destroy_image(core, empty);
    EXPECT_EQ(empty.image, VK_NULL_HANDLE);
    EXPECT_EQ(empty.level_count, 1);

    ImageRecord image;
    ASSERT_TRUE(vk_create_image(core, 8, 4, 3, VK_FORMAT_R8G8B8A8_UNORM, VK_IMAGE_USAGE_SAMPLED_BIT,
                                VK_IMAGE_ASPECT_COLOR_BIT, image));
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 4);
    EXPECT_EQ(image.level_count, 3);
    EXPECT_EQ(image.format, std::uint32_t(VK_FORMAT_R8G8B8A8_UNORM));
    vk_destroy_image(core, image);
    EXPECT_EQ(image.view, VK_NULL_HANDLE);
    EXPECT_EQ(image.level_count, 1);

    // A one-shot buffer that cannot be had fails what asked for it.
    vk_fail_inject("command buffer", VK_ERROR_OUT_OF_HOST_MEMORY);
    EXPECT_EQ(vk_begin_one_shot(core), VK_NULL_HANDLE);
    vk_fail_inject(nullptr, VK_SUCCESS);
    const VkCommandBuffer batch = core.upload_commands;
    // Closes the batch left from the start. While it was open, vk_upload_commands would return it
    // and never ask for the command buffer that is made to fail next.
    ASSERT_TRUE(vk_flush_uploads(core));
    EXPECT_NE(batch, VK_NULL_HANDLE);
    vk_fail_inject("command buffer", VK_ERROR_OUT_OF_HOST_MEMORY);
    EXPECT_EQ(vk_upload_commands(core), VK_NULL_HANDLE);
    vk_fail_inject(nullptr, VK_SUCCESS);
}

TEST_F(UploadBatch, FailedSubmitClosesTheBatch)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    ASSERT_NE(core.upload_commands, VK_NULL_HANDLE);
    vk_fail_inject("submit", VK_ERROR_DEVICE_LOST);
    // A failed submit still closes the batch and rewinds the ring, so later uploads do not append
    // to commands that can no longer be sent.
    EXPECT_FALSE(vk_flush_uploads(core));
    vk_fail_inject(nullptr, VK_SUCCESS);
    EXPECT_EQ(core.upload_commands, VK_NULL_HANDLE);
    EXPECT_EQ(core.staging_offset, 0u);
}

} // namespace
