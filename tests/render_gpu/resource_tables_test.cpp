/*
 * Checks the mesh and texture tables: how ids are given out and reused, how scopes release what
 * was created under them, and how new bytes reach the device. Creation goes through an upload
 * batch, while updates are queued in a ring for the next frame and spill to the batch when the
 * ring has no room. The batch runs before the frame's queued copies, so several tests check that
 * an older queued copy can't win over a newer spilled one. Contents are read back only after the
 * uploads are flushed or the frame's fence has signalled.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "render/frame_uploads.h"
#include "render/renderer_core.h"
#include "render/renderer_memory_stats.h"
#include "render/renderer_meshes.h"
#include "render/renderer_scopes.h"
#include "render/renderer_textures.h"
#include "render/scene_draw_list.h"
#include "render/upload_batch.h"
#include "render_gpu/gpu_readback.h"
#include "render_gpu/support/gpu_fixture.h"

namespace {

using ResourceTables = render_test::GpuTest;

// Makes a repeatable pattern, each byte being i * 31 + seed cut to 8 bits: seed 1 gives 1, 32, 63,
// and byte 9 is 280 - 256 = 24. Two different seeds differ at every position, so a read-back can't
// match the wrong upload even in part.
std::vector<std::uint8_t> tables_bytes(std::size_t count, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = std::uint8_t(i * 31 + seed);
    return bytes;
}

TEST_F(ResourceTables, MeshIdsAreReusedLastFreedFirst)
{
    ASSERT_TRUE(start()) << error;
    const std::vector<std::uint8_t> vertices = tables_bytes(72, 1);
    const std::vector<std::uint8_t> indices = tables_bytes(12, 2);
    // A mesh without vertices is refused and uses up no id: the first good mesh below still gets
    // 0.
    EXPECT_EQ(renderer_create_mesh(renderer, {}, indices), -1);
    renderer_set_scope(renderer, kScopeBattle);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(
            renderer_create_mesh(renderer, vertices, i == 0 ? std::span<const std::uint8_t>() : indices));
    // A resource belongs to the scope set when it is created, so the scope goes back to permanent
    // before anything else is made.
    renderer_set_scope(renderer, kScopePermanent);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2, 3}));
    RendererCore& core = *renderer.core;
    EXPECT_EQ(core.meshes[0].indices.buffer, VK_NULL_HANDLE); // no index bytes, no index buffer
    EXPECT_NE(core.meshes[1].indices.buffer, VK_NULL_HANDLE);

    // One release and one creation give the id back; two releases come back in reverse order.
    renderer_release_scope(renderer, kScopeBattle);
    // The free list works as a stack. Ids are taken from its end, so 3 comes back first and then
    // 2, leaving 0 and 1 free.
    EXPECT_EQ(core.mesh_free, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(renderer_create_mesh(renderer, vertices, indices), 3);
    EXPECT_EQ(renderer_create_mesh(renderer, vertices, indices), 2);
    // Reusing an id doesn't free the old buffers: all four released meshes wait in this list until
    // a frame is drawn.
    EXPECT_EQ(core.released_meshes.size(), 4u);
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    EXPECT_TRUE(core.released_meshes.empty());
    EXPECT_EQ(renderer_memory_stats(renderer).meshes, 2);
}

// Bytes handed over whole reach the device as copied ones do, with the ids of the copying
// call, and the caller's vectors are emptied.
TEST_F(ResourceTables, TakenMeshBytesReachTheDeviceAsCopiedOnes)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // At 4 MiB and 72 bytes this is more than the ring can take in one frame, and its last bytes
    // are compared too.
    const std::vector<std::uint8_t> vertices = tables_bytes(4 * 1024 * 1024 + 72, 3);
    const std::vector<std::uint8_t> indices = tables_bytes(12, 4);
    MeshBytes none{{}, indices};
    EXPECT_EQ(renderer_create_mesh_taking(renderer, std::move(none)), -1);
    // std::move alone moves nothing, so the empty vector shows that the call took the bytes even
    // though it refused the mesh.
    EXPECT_TRUE(none.indices.empty());
    // The braces copy the vectors, so the originals are still there to compare with after the call
    // has emptied these.
    MeshBytes both{vertices, indices};
    MeshBytes plain{vertices, {}};
    const std::int32_t a = renderer_create_mesh_taking(renderer, std::move(both));
    const std::int32_t b = renderer_create_mesh_taking(renderer, std::move(plain));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(both.vertices.empty() && both.indices.empty() && plain.vertices.empty());
    // Creation only records the copies. They have to run before the buffers are read back.
    ASSERT_TRUE(vk_flush_uploads(core));
    EXPECT_EQ(render_test::read_buffer(core, core.meshes[0].vertices.buffer, vertices.size()), vertices);
    EXPECT_EQ(render_test::read_buffer(core, core.meshes[0].indices.buffer, indices.size()), indices);
    EXPECT_EQ(render_test::read_buffer(core, core.meshes[1].vertices.buffer, vertices.size()), vertices);
    EXPECT_EQ(core.meshes[1].indices.buffer, VK_NULL_HANDLE);
    EXPECT_EQ(renderer_memory_stats(renderer).meshes, 2);
}

TEST_F(ResourceTables, ScopesReleaseApartAndTextureZeroSurvives)
{
    ASSERT_TRUE(start()) << error;
    const RendererMemoryStats before = renderer_memory_stats(renderer);
    EXPECT_EQ(before.textures, 1);       // the white texture
    EXPECT_EQ(before.texture_bytes, 1u); // 1 x 1 x 4 / 3
    const std::vector<std::uint8_t> vertices = tables_bytes(36, 3);
    const std::vector<std::uint8_t> pixels = tables_bytes(8 * 8 * 4, 4);
    // No scope has been set since the start, so these two resources are permanent and must outlive
    // both releases below.
    const std::int32_t permanent = renderer_create_mesh(renderer, vertices, {});
    const std::int32_t fixed = renderer_create_texture(renderer, 8, 8, pixels);
    renderer_set_scope(renderer, kScopeBattle);
    const std::int32_t battle_mesh = renderer_create_mesh(renderer, vertices, {});
    const std::int32_t battle_texture = renderer_create_texture_from_pixels(renderer, 8, 8, pixels);
    renderer_set_scope(renderer, kScopeTrophyRoom);
    const std::int32_t trophy_mesh = renderer_create_mesh(renderer, vertices, {});
    const std::int32_t trophy_texture = renderer_create_texture_from_pixels(renderer, 8, 8, pixels);
    renderer_set_scope(renderer, kScopePermanent);
    ASSERT_GE(trophy_texture, 0);
    RendererMemoryStats stats = renderer_memory_stats(renderer);
    EXPECT_EQ(stats.meshes, 3);
    EXPECT_EQ(stats.textures, 4);
    // Each texture counts width x height x 4 / 3 whatever its levels: 8 x 8 gives 85.
    EXPECT_EQ(stats.texture_bytes, 1u + 3 * 85u);

    // Permanent resources can't be released as a scope: the call changes nothing.
    renderer_release_scope(renderer, kScopePermanent); // nothing
    EXPECT_EQ(renderer_memory_stats(renderer).meshes, 3);
    renderer_release_scope(renderer, kScopeBattle);
    RendererCore& core = *renderer.core;
    // A released slot stays in the table with null handles, so the ids of the other resources keep
    // pointing at their own entries.
    EXPECT_EQ(core.meshes[std::size_t(battle_mesh)].vertices.buffer, VK_NULL_HANDLE);
    EXPECT_EQ(core.textures[std::size_t(battle_texture)].image, VK_NULL_HANDLE);
    EXPECT_NE(core.meshes[std::size_t(trophy_mesh)].vertices.buffer, VK_NULL_HANDLE);
    EXPECT_NE(core.textures[std::size_t(trophy_texture)].image, VK_NULL_HANDLE);
    EXPECT_NE(core.meshes[std::size_t(permanent)].vertices.buffer, VK_NULL_HANDLE);
    EXPECT_NE(core.textures[std::size_t(fixed)].image, VK_NULL_HANDLE);
    renderer_release_scope(renderer, kScopeTrophyRoom);
    EXPECT_EQ(core.textures[std::size_t(trophy_texture)].image, VK_NULL_HANDLE);
    EXPECT_NE(core.textures[0].image, VK_NULL_HANDLE);
    stats = renderer_memory_stats(renderer);
    EXPECT_EQ(stats.meshes, 1);
    EXPECT_EQ(stats.textures, 2);
    // Handles count slots and not live resources: 3 mesh slots and 4 texture slots, although only
    // 1 mesh and 2 textures are left.
    EXPECT_EQ(stats.handles, 3 + 4);

    // A plain texture never takes a freed id.
    EXPECT_EQ(renderer_create_texture(renderer, 8, 8, pixels), 4);
    // Trophy's texture was freed last, so its id is the first to be given out again.
    EXPECT_EQ(renderer_create_texture_from_pixels(renderer, 8, 8, pixels), trophy_texture);
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    EXPECT_TRUE(core.released_images.empty());
    EXPECT_NE(core.frame_set, VK_NULL_HANDLE);
}

TEST_F(ResourceTables, UpdatesGoThroughTheFrameQueueAndSpillToTheBatch)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    constexpr std::size_t kMiB = 1024 * 1024;
    const std::vector<std::uint8_t> first = tables_bytes(3 * kMiB, 5);
    const std::vector<std::uint8_t> second = tables_bytes(2 * kMiB, 6);
    const std::vector<std::uint8_t> small = tables_bytes(1000, 7);
    // The meshes start as zeros, so the patterns read back later can only have come from the
    // updates.
    const std::int32_t a = renderer_create_mesh(renderer, std::vector<std::uint8_t>(3 * kMiB, 0), {});
    const std::int32_t b = renderer_create_mesh(renderer, std::vector<std::uint8_t>(2 * kMiB, 0), {});
    const std::int32_t c = renderer_create_mesh(renderer, std::vector<std::uint8_t>(1000, 0), {});
    ASSERT_GE(c, 0);
    // Ends the batch opened by the creations, so that a batch seen later was opened by an update.
    ASSERT_TRUE(vk_flush_uploads(core));

    // Each refused update, whether one byte too long, on an unknown id or empty, must leave both
    // the ring and the batch untouched.
    EXPECT_FALSE(renderer_update_buffer(renderer, a, tables_bytes(3 * kMiB + 1, 0))); // past its size
    EXPECT_FALSE(renderer_update_buffer(renderer, 99, small));
    EXPECT_FALSE(renderer_update_buffer(renderer, -1, small));
    EXPECT_FALSE(renderer_update_buffer(renderer, a, {}));
    EXPECT_TRUE(core.frame_uploads.empty());
    EXPECT_EQ(core.upload_commands, VK_NULL_HANDLE);

    ASSERT_TRUE(renderer_update_buffer(renderer, a, first)); // ring
    ASSERT_EQ(core.frame_uploads.size(), 1u);
    // 3 MiB are queued already, and 2 more would make 5.
    ASSERT_TRUE(renderer_update_buffer(renderer, b, second)); // past 4 MiB: the upload batch
    EXPECT_EQ(core.frame_uploads.size(), 1u);
    EXPECT_NE(core.upload_commands, VK_NULL_HANDLE);
    // A spill doesn't close the ring: 3 MiB and 1000 bytes are still below 4 MiB, so a small
    // update after it is queued as usual.
    ASSERT_TRUE(renderer_update_buffer(renderer, c, small)); // still fits the ring
    ASSERT_EQ(core.frame_uploads.size(), 2u);
    EXPECT_EQ(core.frame_uploads[1].source_offset, 3 * kMiB); // 16-byte aligned after the first
    const std::uint32_t half = core.frame_half;

    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    EXPECT_TRUE(core.frame_uploads.empty());
    // The frame moves on to the other half, 0 to 1 or 1 to 0, so the next updates are not written
    // over bytes the device may still be reading.
    EXPECT_EQ(core.frame_half, half ^ 1u);
    // Drawing only submits the work. Without this wait the read-back could run before the copies
    // have finished.
    ASSERT_EQ(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, UINT64_MAX), VK_SUCCESS);
    EXPECT_EQ(render_test::read_buffer(core, core.meshes[std::size_t(a)].vertices.buffer, first.size()),
              first);
    EXPECT_EQ(render_test::read_buffer(core, core.meshes[std::size_t(b)].vertices.buffer, second.size()),
              second);
    EXPECT_EQ(render_test::read_buffer(core, core.meshes[std::size_t(c)].vertices.buffer, small.size()),
              small);

    // Exactly the buffer's size is taken; a released mesh drops its queued copy.
    ASSERT_TRUE(renderer_update_buffer(renderer, c, tables_bytes(1000, 8)));
    // An update may also be shorter than the buffer: 16 bytes into one of 3 MiB.
    ASSERT_TRUE(renderer_update_buffer(renderer, a, tables_bytes(16, 9)));
    renderer_set_scope(renderer, kScopeBattle);
    const std::int32_t d = renderer_create_mesh(renderer, small, {});
    renderer_set_scope(renderer, kScopePermanent);
    ASSERT_TRUE(renderer_update_buffer(renderer, d, tables_bytes(1000, 10)));
    ASSERT_EQ(core.frame_uploads.size(), 3u);
    // Kept before the release, which clears the handle in the table.
    const VkBuffer released = core.meshes[std::size_t(d)].vertices.buffer;
    renderer_release_scope(renderer, kScopeBattle);
    // The copies for c and a stay. One left for d would write into a buffer that is on its way to
    // being destroyed.
    ASSERT_EQ(core.frame_uploads.size(), 2u);
    for (const FrameUpload& upload : core.frame_uploads)
        EXPECT_NE(upload.buffer, released);
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    ASSERT_EQ(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, UINT64_MAX), VK_SUCCESS);
    EXPECT_EQ(render_test::read_buffer(core, core.meshes[std::size_t(c)].vertices.buffer, 1000),
              tables_bytes(1000, 8));
}

TEST_F(ResourceTables, TextureRewritesNeedALiveRgbaImage)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    const std::vector<std::uint8_t> pixels = tables_bytes(4 * 4 * 4, 11);
    const std::int32_t plain = renderer_create_texture(renderer, 4, 4, pixels);
    renderer_set_scope(renderer, kScopeBattle);
    const std::int32_t gone = renderer_create_texture_from_pixels(renderer, 4, 4, pixels);
    // A 4 x 4 level is a single block in this format, so 8 bytes are enough where RGBA needs 64.
    const std::vector<std::uint8_t> blocks(8, 0);
    const std::int32_t block = renderer_create_texture_levels(renderer, 0, 4, 4, 1, blocks);
    renderer_set_scope(renderer, kScopePermanent);
    ASSERT_GE(block, 0);
    renderer_release_scope(renderer, kScopeBattle);
    ASSERT_EQ(core.textures[std::size_t(gone)].image, VK_NULL_HANDLE);

    // None of these calls may queue a copy. The last size is 63 bytes where 4 x 4 x 4 asks for 64,
    // and unlike a mesh update a texture rewrite can't be partial.
    EXPECT_FALSE(renderer_update_texture(renderer, gone, pixels));               // released slot
    EXPECT_FALSE(renderer_update_texture(renderer, 99, pixels));                 // past the table
    EXPECT_FALSE(renderer_update_texture(renderer, -3, pixels));                 // the renderer's own
    EXPECT_FALSE(renderer_update_texture(renderer, plain, tables_bytes(63, 0))); // too few bytes
    const std::int32_t kept = renderer_create_texture_levels(renderer, 0, 4, 4, 1, blocks);
    EXPECT_FALSE(renderer_update_texture(renderer, kept, pixels)); // a BC image takes no RGBA bytes
    EXPECT_TRUE(core.frame_uploads.empty());

    const std::vector<std::uint8_t> next = tables_bytes(4 * 4 * 4, 12);
    ASSERT_TRUE(renderer_update_texture(renderer, plain, next));
    ASSERT_EQ(core.frame_uploads.size(), 1u);
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    ASSERT_EQ(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, UINT64_MAX), VK_SUCCESS);
    EXPECT_EQ(render_test::read_image_level(core, core.textures[std::size_t(plain)], 0), next);

    // Without room in the ring the rewrite takes the upload batch, and the older queued copy
    // of the same texture is dropped so it cannot land on top.
    const std::int32_t big = renderer_create_texture(renderer, 1024, 1024, tables_bytes(1024 * 1024 * 4, 1));
    ASSERT_GE(big, 0);
    // 1024 x 1024 x 4 is exactly 4 MiB, so this first rewrite fills the ring to its end and the
    // next has no room left.
    ASSERT_TRUE(renderer_update_texture(renderer, big, tables_bytes(1024 * 1024 * 4, 14)));
    EXPECT_EQ(core.frame_uploads.size(), 1u);
    const std::vector<std::uint8_t> big_next = tables_bytes(1024 * 1024 * 4, 13);
    ASSERT_TRUE(renderer_update_texture(renderer, big, big_next));
    // The dropped copy held seed 14. Had it stayed queued, it would have run after the batch and
    // replaced the newer seed 13.
    EXPECT_TRUE(core.frame_uploads.empty());
    EXPECT_NE(core.upload_commands, VK_NULL_HANDLE);
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    ASSERT_EQ(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, UINT64_MAX), VK_SUCCESS);
    EXPECT_EQ(render_test::read_image_level(core, core.textures[std::size_t(big)], 0), big_next);
}

} // namespace

namespace {

// A rewrite that misses the ring goes through the upload batch, which runs before the frame's
// queued copies: an older queued copy into the same mesh must not land on top of it.
TEST_F(ResourceTables, ASpilledRewriteIsNotOverwrittenByAnOlderQueuedOne)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    constexpr std::size_t kMiB = 1024 * 1024;
    const std::int32_t a = renderer_create_mesh(renderer, std::vector<std::uint8_t>(3 * kMiB, 0), {});
    const std::int32_t b = renderer_create_mesh(renderer, std::vector<std::uint8_t>(3 * kMiB, 0), {});
    ASSERT_GE(b, 0);
    ASSERT_TRUE(renderer_update_buffer(renderer, a, tables_bytes(3 * kMiB, 20))); // ring
    // 3 MiB and 3 MiB are more than the ring holds, so b spills while a's first rewrite stays
    // queued.
    ASSERT_TRUE(renderer_update_buffer(renderer, b, tables_bytes(3 * kMiB, 21))); // batch
    const std::vector<std::uint8_t> newest = tables_bytes(3 * kMiB, 22);
    // The newest bytes cover all of the queued ones, so dropping the older copy loses nothing.
    ASSERT_TRUE(renderer_update_buffer(renderer, a, newest)); // batch; the ring copy is dropped
    EXPECT_TRUE(core.frame_uploads.empty());
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    ASSERT_EQ(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, UINT64_MAX), VK_SUCCESS);
    EXPECT_EQ(render_test::read_buffer(core, core.meshes[std::size_t(a)].vertices.buffer, newest.size()),
              newest);

    // A shorter rewrite rides in the longer queued copy: its bytes first, the queued tail after.
    const std::vector<std::uint8_t> longer = tables_bytes(3 * kMiB, 23);
    // The frame drawn above emptied the queue, so a's rewrite fits the ring again.
    ASSERT_TRUE(renderer_update_buffer(renderer, a, longer));                     // ring
    ASSERT_TRUE(renderer_update_buffer(renderer, b, tables_bytes(3 * kMiB, 24))); // batch
    const std::vector<std::uint8_t> shorter = tables_bytes(2 * kMiB, 25);
    // There is no room for 2 MiB more, but dropping the queued copy would lose its last 1 MiB,
    // which this rewrite doesn't cover. The new bytes are therefore put over the start of the
    // queued ones, and still only one copy is queued.
    ASSERT_TRUE(renderer_update_buffer(renderer, a, shorter));
    EXPECT_EQ(core.frame_uploads.size(), 1u);
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    ASSERT_EQ(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, UINT64_MAX), VK_SUCCESS);
    std::vector<std::uint8_t> expected = shorter;
    // Expected are 2 MiB of seed 25 and then the last 1 MiB of seed 23, taken from the same offset
    // it had in the longer rewrite.
    expected.insert(expected.end(), longer.begin() + std::ptrdiff_t(shorter.size()), longer.end());
    EXPECT_EQ(render_test::read_buffer(core, core.meshes[std::size_t(a)].vertices.buffer, expected.size()),
              expected);
}

} // namespace
