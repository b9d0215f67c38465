#include "model/model_meshes_upload.h"

#include <cstdint>
#include <span>

#include "model/scene_textures.h"
#include "render/renderer_meshes.h"

namespace {

template <typename T>
std::span<const std::uint8_t> bytes_of(const std::vector<T>& values)
{
    return {reinterpret_cast<const std::uint8_t*>(values.data()), values.size() * sizeof(T)};
}

} // namespace

bool model_meshes_upload(Renderer& renderer, SceneTextureCache& cache, const CookedModelSet& set,
                         ModelMeshes& out)
{
    out.mesh_ids.clear();
    out.textures.clear();
    out.mesh_ids.reserve(set.objects.size());
    out.textures.reserve(set.objects.size());
    for (const ModelObject& object : set.objects) {
        const std::int32_t mesh =
            object.vertices.empty()
                ? -1
                : renderer_create_mesh(renderer, bytes_of(object.vertices), bytes_of(object.indices));
        out.mesh_ids.push_back(mesh < 0 ? -1 : mesh);
        std::vector<std::int32_t>& textures = out.textures.emplace_back();
        textures.reserve(object.sections.size());
        for (const ModelSection& section : object.sections)
            textures.push_back(scene_texture_get(renderer, cache, section.texture_name));
    }
    return true;
}

void model_meshes_destroy(LoadedModelSet& loaded)
{
    loaded = LoadedModelSet{};
}
