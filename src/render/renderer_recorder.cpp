/*
 * Stands in for a device by checking each creation or update and appending it to the vectors of a
 * RendererRecorder. Mesh ids are plain indices and start at 0, while texture ids are the index
 * plus one. These functions never remove a record, so an id stays good once given. Updates go to
 * lists of their own and leave the creation records as they were.
 */
#include "render/renderer_recorder.h"

#include <cstddef>
#include <utility>

std::int32_t recorder_create_mesh(RendererRecorder& recorder, std::span<const std::uint8_t> vertices,
                                  std::span<const std::uint8_t> indices)
{
    if (vertices.empty() || recorder.refuse_meshes)
        return -1;
    RecordedMesh mesh;
    mesh.id = std::int32_t(recorder.meshes.size());
    mesh.scope = recorder.scope;
    mesh.vertices.assign(vertices.begin(), vertices.end());
    mesh.indices.assign(indices.begin(), indices.end());
    recorder.meshes.push_back(std::move(mesh));
    return recorder.meshes.back().id;
}

std::int32_t recorder_take_mesh(RendererRecorder& recorder, MeshBytes&& bytes)
{
    // The move comes before the checks, so the caller's bytes are emptied even when the mesh is
    // then refused.
    MeshBytes taken = std::move(bytes);
    if (taken.vertices.empty() || recorder.refuse_meshes)
        return -1;
    RecordedMesh mesh;
    mesh.id = std::int32_t(recorder.meshes.size());
    mesh.scope = recorder.scope;
    mesh.vertices = std::move(taken.vertices);
    mesh.indices = std::move(taken.indices);
    recorder.meshes.push_back(std::move(mesh));
    return recorder.meshes.back().id;
}

bool recorder_update_buffer(RendererRecorder& recorder, std::int32_t id, std::span<const std::uint8_t> bytes)
{
    // The id tests must stay ahead of the size test, which indexes meshes with the id. An update
    // may be shorter than the vertices but not longer: for 64 recorded bytes, 64 pass and 65 are
    // refused.
    if (id < 0 || std::size_t(id) >= recorder.meshes.size() || bytes.empty() ||
        bytes.size() > recorder.meshes[std::size_t(id)].vertices.size())
        return false;
    recorder.buffer_updates.push_back({id, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    return true;
}

std::int32_t recorder_create_texture(RendererRecorder& recorder, std::uint8_t code, std::int32_t width,
                                     std::int32_t height, std::int32_t levels,
                                     std::span<const std::uint8_t> bytes)
{
    const bool known = code <= 2 || code == RecordedTexture::kRecordedRgba8;
    if (recorder.refuse_textures || !known || width <= 0 || height <= 0 || levels < 1 || bytes.empty())
        return -1;
    RecordedTexture texture;
    // The first texture gets id 1 and the second id 2; recorder_texture takes the one off again.
    texture.id = std::int32_t(recorder.textures.size()) + 1;
    texture.scope = recorder.scope;
    texture.code = code;
    texture.width = width;
    texture.height = height;
    texture.levels = levels;
    texture.bytes.assign(bytes.begin(), bytes.end());
    recorder.textures.push_back(std::move(texture));
    return recorder.textures.back().id;
}

bool recorder_update_texture(RendererRecorder& recorder, std::int32_t id,
                             std::span<const std::uint8_t> pixels)
{
    const RecordedTexture* texture = recorder_texture(recorder, id);
    if (texture == nullptr || texture->code != RecordedTexture::kRecordedRgba8 || pixels.empty())
        return false;
    // Copies the creation record for its id, scope and size, then swaps in the new bytes, so each
    // update can be read without looking the texture up.
    RecordedTexture update = *texture;
    update.bytes.assign(pixels.begin(), pixels.end());
    recorder.texture_updates.push_back(std::move(update));
    return true;
}

const RecordedTexture* recorder_texture(const RendererRecorder& recorder, std::int32_t id)
{
    // With two textures recorded, ids 1 and 2 are found, 0 and 3 give null. The pointer goes into
    // the vector, so it holds only until the next creation, which may move the storage.
    if (id < 1 || std::size_t(id) > recorder.textures.size())
        return nullptr;
    return &recorder.textures[std::size_t(id) - 1];
}
