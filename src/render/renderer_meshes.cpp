/*
 * Creates device-local meshes and rewrites their vertex bytes. Copies are only recorded or queued
 * here; the batch is flushed by renderer_draw_frame before it records its own commands. A mesh id
 * is an index into core.meshes, and freed ids are used up before the table grows. Without a core
 * the calls go to the recorder, or fail if there is none.
 */
#include "render/renderer_meshes.h"

#include <utility>

#include "render/frame_uploads.h"
#include "render/gpu_memory.h"
#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/renderer_recorder.h"
#include "render/upload_batch.h"

namespace {

// A device-local buffer holding the bytes once the batch is flushed.
bool staged_buffer(RendererCore& core, std::span<const std::uint8_t> bytes, VkBufferUsageFlags usage,
                   BufferRecord& out)
{
    VkBuffer staging = VK_NULL_HANDLE;
    std::uint64_t offset = 0;
    if (!vk_stage_bytes(core, bytes.data(), bytes.size(), staging, offset))
        return false;
    // Transfer source too, so a mesh's bytes can be read back and checked.
    if (!vk_create_buffer(core, bytes.size(),
                          usage | VK_BUFFER_USAGE_TRANSFER_DST_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT,
                          VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, out)) {
        vk_destroy_buffer(core, out);
        return false;
    }
    const VkCommandBuffer commands = vk_upload_commands(core);
    if (commands == VK_NULL_HANDLE) {
        // No copy into the new buffer has been recorded yet, so it can be destroyed at once.
        vk_destroy_buffer(core, out);
        return false;
    }
    // The source offset is where the bytes landed in the shared staging buffer; the target is
    // filled from its start.
    const VkBufferCopy copy{offset, 0, bytes.size()};
    vkCmdCopyBuffer(commands, staging, out.buffer, 1, &copy);
    return true;
}

} // namespace

std::int32_t renderer_create_mesh(Renderer& renderer, std::span<const std::uint8_t> vertices,
                                  std::span<const std::uint8_t> indices)
{
    if (!renderer.core)
        return renderer.recorder ? recorder_create_mesh(*renderer.recorder, vertices, indices) : -1;
    // Vertices are required, indices optional: without them slot.indices keeps its null default.
    if (vertices.empty())
        return -1;
    RendererCore& core = *renderer.core;
    MeshSlot slot;
    if (!staged_buffer(core, vertices, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, slot.vertices))
        return -1;
    if (!indices.empty() && !staged_buffer(core, indices, VK_BUFFER_USAGE_INDEX_BUFFER_BIT, slot.indices)) {
        // The batch may already hold the vertex copy: the buffer goes once no copy can reach it.
        core.released_meshes.push_back(slot);
        return -1;
    }
    std::int32_t id = 0;
    // The last freed id is taken first: with 4 and 7 free, the mesh gets 7. With none free, a
    // table of three slots grows and the new id is 3.
    if (!core.mesh_free.empty()) {
        id = core.mesh_free.back();
        core.mesh_free.pop_back();
        core.meshes[std::size_t(id)] = slot;
    } else {
        core.meshes.push_back(slot);
        id = std::int32_t(core.meshes.size() - 1);
    }
    // The scope table runs parallel to the meshes; a reused id has its old tag overwritten.
    core.mesh_scopes.resize(core.meshes.size(), 0);
    core.mesh_scopes[std::size_t(id)] = core.scope;
    return id;
}

std::int32_t renderer_create_mesh_taking(Renderer& renderer, MeshBytes&& bytes)
{
    // Moving into a local takes the bytes from the caller on either path, even if creation fails.
    MeshBytes taken = std::move(bytes);
    if (!renderer.core && renderer.recorder != nullptr)
        return recorder_take_mesh(*renderer.recorder, std::move(taken));
    // A device stages the bytes as any mesh's; the vectors go once they are copied.
    return renderer_create_mesh(renderer, taken.vertices, taken.indices);
}

bool renderer_update_buffer(Renderer& renderer, std::int32_t id, std::span<const std::uint8_t> bytes)
{
    if (!renderer.core)
        return renderer.recorder && recorder_update_buffer(*renderer.recorder, id, bytes);
    if (id < 0 || bytes.empty())
        return false;
    RendererCore& core = *renderer.core;
    if (std::size_t(id) >= core.meshes.size())
        return false;
    // Only vertex bytes can be updated; the index buffer stays as created.
    const BufferRecord& target = core.meshes[std::size_t(id)].vertices;
    // The buffer never grows. A shorter update starts at byte 0 and leaves the rest: 60 bytes into
    // a 100-byte buffer keep the last 40.
    if (target.size < bytes.size())
        return false;
    // The frame upload queue is tried first, and the first call to accept the bytes ends the
    // update. Only when both decline is the copy recorded in the upload batch.
    if (frame_upload_buffer(core, target.buffer, bytes.data(), bytes.size()) ||
        frame_uploads_supersede(core, target.buffer, VK_NULL_HANDLE, bytes.data(), bytes.size()))
        return true;
    VkBuffer staging = VK_NULL_HANDLE;
    std::uint64_t offset = 0;
    if (!vk_stage_bytes(core, bytes.data(), bytes.size(), staging, offset))
        return false;
    const VkCommandBuffer commands = vk_upload_commands(core);
    if (commands == VK_NULL_HANDLE)
        return false;
    const VkBufferCopy copy{offset, 0, bytes.size()};
    vkCmdCopyBuffer(commands, staging, target.buffer, 1, &copy);
    return true;
}
