/*
 * Turns each object of a cooked set into a renderer mesh id and a list of texture ids, appended
 * together so that entry i of both lists belongs to object i. The whole-set call is the stepped
 * one run with the largest budget. A caller that spreads the work passes the returned index back
 * as first with the same out; spent is only added to here, so the caller resets it between steps.
 */
#include "model/model_meshes_upload.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "model/scene_textures.h"
#include "render/renderer_meshes.h"

namespace {

template <typename T>
std::span<const std::uint8_t> bytes_of(const std::vector<T>& values)
{
    // The span borrows the vector's storage, so it holds only while the vector is neither changed
    // nor destroyed.
    return {reinterpret_cast<const std::uint8_t*>(values.data()), values.size() * sizeof(T)};
}

} // namespace

bool model_meshes_upload(Renderer& renderer, SceneTextureCache& cache, const CookedModelSet& set,
                         ModelMeshes& out)
{
    std::size_t spent = 0;
    model_meshes_upload_some(renderer, cache, set, out, 0, spent, SIZE_MAX);
    return true;
}

std::size_t model_meshes_upload_some(Renderer& renderer, SceneTextureCache& cache, const CookedModelSet& set,
                                     ModelMeshes& out, std::size_t first, std::size_t& spent,
                                     std::size_t budget, std::span<MeshBytes> staged)
{
    // The default empty span can't match a set that has objects, so the bytes are then copied from
    // the set; a staged list of another length is passed over the same way.
    const bool take = staged.size() == set.objects.size();
    if (first == 0) {
        out.mesh_ids.clear();
        out.textures.clear();
        out.mesh_ids.reserve(set.objects.size());
        out.textures.reserve(set.objects.size());
    }
    std::size_t next = first;
    // The budget is tested before an object, not within it, so a step can overshoot: with budget
    // 100 and objects of 80 bytes, two go up and spent ends at 160. A budget of 0 uploads nothing
    // and returns first.
    for (; next < set.objects.size() && spent < budget; ++next) {
        const ModelObject& object = set.objects[next];
        const std::span<const std::uint8_t> vertices = bytes_of(object.vertices);
        const std::span<const std::uint8_t> indices = bytes_of(object.indices);
        std::int32_t mesh = -1;
        if (!object.vertices.empty())
            mesh = take ? renderer_create_mesh_taking(renderer, std::move(staged[next]))
                        : renderer_create_mesh(renderer, vertices, indices);
        // A failed or empty object still gets its entry, or the ids after it would shift to the
        // wrong objects.
        out.mesh_ids.push_back(mesh < 0 ? -1 : mesh);
        std::vector<std::int32_t>& textures = out.textures.emplace_back();
        textures.reserve(object.sections.size());
        for (const ModelSection& section : object.sections)
            textures.push_back(scene_texture_get(renderer, cache, section.texture_name));
        // Sizes come from the set, since a staged entry has been given away by now. Texture bytes
        // aren't counted.
        spent += vertices.size() + indices.size();
    }
    return next;
}

std::vector<MeshBytes> model_mesh_bytes(const CookedModelSet& set)
{
    std::vector<MeshBytes> staged(set.objects.size());
    for (std::size_t i = 0; i < set.objects.size(); ++i) {
        const ModelObject& object = set.objects[i];
        // The entry stays in place but empty, which keeps staged[i] matched to object i.
        if (object.vertices.empty())
            continue;
        const std::span<const std::uint8_t> vertices = bytes_of(object.vertices);
        const std::span<const std::uint8_t> indices = bytes_of(object.indices);
        staged[i].vertices.assign(vertices.begin(), vertices.end());
        staged[i].indices.assign(indices.begin(), indices.end());
    }
    return staged;
}

void model_meshes_destroy(LoadedModelSet& loaded)
{
    loaded = LoadedModelSet{};
}
