/*
 * Hands out and takes back slots in the core's texture and mesh tables. A release empties the slot
 * and queues its objects, and renderer_destroy_released destroys the queue later, so it must run
 * after the frames that used them have finished. The freed id is open for reuse at once, before
 * its old objects are gone.
 */
#include "render/resource_tables.h"

#include "render/frame_uploads.h"
#include "render/gpu_memory.h"
#include "render/renderer_core.h"
#include "render/shader_interface.h"

std::int32_t texture_table_insert(RendererCore& core, const ImageRecord& record, std::int32_t scope)
{
    std::int32_t id = 0;
    if (!core.texture_free.empty()) {
        id = core.texture_free.back();
        core.texture_free.pop_back();
        core.textures[std::size_t(id)] = record;
    } else {
        core.textures.push_back(record);
        id = std::int32_t(core.textures.size() - 1);
    }
    // texture_scopes runs parallel to textures and grows with it; a reused slot takes the new
    // scope.
    core.texture_scopes.resize(core.textures.size(), 0);
    core.texture_scopes[std::size_t(id)] = scope;
    return id;
}

void mesh_slot_release(RendererCore& core, std::int32_t id)
{
    if (id < 0 || std::size_t(id) >= core.meshes.size())
        return;
    MeshSlot& slot = core.meshes[std::size_t(id)];
    if (slot.vertices.buffer == VK_NULL_HANDLE)
        return;
    core.released_meshes.push_back(slot);
    // The queue and the cancel both need the old handles, so the slot is emptied after them.
    frame_uploads_cancel(core, slot.vertices.buffer, VK_NULL_HANDLE);
    slot = MeshSlot{};
    core.mesh_free.push_back(id);
}

void texture_slot_release(RendererCore& core, std::int32_t id)
{
    if (id <= 0 || std::size_t(id) >= core.textures.size())
        return;
    ImageRecord& slot = core.textures[std::size_t(id)];
    if (slot.image == VK_NULL_HANDLE)
        return;
    core.released_images.push_back(slot);
    frame_uploads_cancel(core, VK_NULL_HANDLE, slot.image);
    slot = ImageRecord{};
    core.texture_free.push_back(id);
}

bool renderer_destroy_released(RendererCore& core)
{
    for (MeshSlot& slot : core.released_meshes) {
        vk_destroy_buffer(core, slot.vertices);
        vk_destroy_buffer(core, slot.indices);
    }
    core.released_meshes.clear();
    // Mesh buffers are bound directly and not through descriptor sets, so without images the sets
    // stay as they are.
    if (core.released_images.empty())
        return true;
    for (ImageRecord& image : core.released_images)
        vk_destroy_image(core, image);
    core.released_images.clear();
    return vk_alloc_frame_sets(core);
}
