/*
 * Builds the effects' tables and drawing assets for a fight. fx_load reads the effects table, then
 * the model sets, which are required, then the texture sets, which may fail with only a log line.
 * Each loaded object is listed under an id in assets.objects, and the special quad, facing-quad
 * and trail assets are made from objects found through that list, so they must come after all
 * model sets. Packs are opened one at a time, lent to the scenery's texture cache and erased
 * again.
 */
#include "battle/effects/fx_load.h"

#include <cstdio>
#include <span>

#include <SDL3/SDL_log.h>

#include "battle/effects/effects_table_load.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/model_meshes_assign.h"
#include "battle/scene/scenery.h"
#include "model/model_meshes_upload.h"
#include "model/scene_textures.h"
#include "packs/pack_library.h"
#include "render/renderer_meshes.h"

namespace {

// The order matters: objects are listed set by set in this order, and a lookup takes the first
// match.
constexpr std::int32_t kFxModelSets[] = {194, 195, 197, 206, 214, 185, 216};
constexpr std::int32_t kFxTextureSets[] = {1566, 1573, 1567, 1572, 1574, 1583, 1556, 1590};
constexpr std::int32_t kFxTextureKeys[] = {400, 293, 320};
constexpr std::int32_t kFxQuadObject = 1243;
constexpr std::int32_t kFxFacingQuadObject = 1016;
constexpr std::int32_t kFxTrailObject = 1432;
constexpr std::int32_t kFxMarkedObjectA = 918;
constexpr std::int32_t kFxMarkedObjectB = 933;
// Texture coordinates of the quad's first four vertices, in vertex order.
constexpr float kFxQuadCorners[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};

template <typename T>
std::span<const std::uint8_t> fx_bytes_of(const std::vector<T>& values)
{
    // The span borrows the vector's memory, so it is valid only while the vector lives and is not
    // resized.
    return {reinterpret_cast<const std::uint8_t*>(values.data()), values.size() * sizeof(T)};
}

std::int32_t fx_mesh_of(Renderer& renderer, const ModelObject& object)
{
    return renderer_create_mesh(renderer, fx_bytes_of(object.vertices), fx_bytes_of(object.indices));
}

// The effect model object of that id, the first in load order; none when no set has it.
ModelObject* fx_object_find(FxAssets& assets, std::int32_t id)
{
    for (const FxObjectRef& ref : assets.objects) {
        if (ref.id == id)
            return &assets.model_sets[std::size_t(ref.model_set)].set.objects[std::size_t(ref.object)];
    }
    return nullptr;
}

bool fx_model_set_load(FxAssets& assets, std::int32_t id, PackLibrary& packs, Scenery& scenery,
                       Renderer& renderer, std::string& error)
{
    const auto entry = scenery.manifest.find(id);
    if (entry == scenery.manifest.end() || entry->second.pack.empty()) {
        error = "the manifest has no pack for model set " + std::to_string(id);
        return false;
    }
    const std::string& pack_name = entry->second.pack;
    LoadedModelSet loaded;
    const PackFile* pack = packs.get(pack_name, error);
    // On failure the pack is erased as well, and error already holds the reason for the caller.
    if (pack == nullptr || !pack_load_model_set(*pack, id, loaded.set, error)) {
        packs.erase(pack_name);
        return false;
    }
    loaded.set.first_slot = entry->second.first_slot;
    const auto textures = scenery.manifest.find(entry->second.texture_set);
    // When the manifest lacks the texture set, the model set's own first slot serves as the base.
    loaded.texture_base =
        textures != scenery.manifest.end() ? textures->second.first_slot : entry->second.first_slot;
    scenery.texture_cache.pack = pack;
    model_meshes_upload(renderer, scenery.texture_cache, loaded.set, loaded.meshes);
    // The cache must let go of the pack before the erase below, or it would keep a pointer to a
    // pack the library has dropped.
    scenery.texture_cache.pack = nullptr;
    packs.erase(pack_name);

    // Taken before the set is appended, so it equals the index the set is about to get. With a
    // first slot of 900, the object at index 3 is listed as 903. The move into model_sets comes
    // last because the loop still reads the set.
    const std::int32_t set_index = std::int32_t(assets.model_sets.size());
    for (std::size_t k = 0; k < loaded.set.objects.size(); ++k)
        assets.objects.push_back(
            FxObjectRef{loaded.set.first_slot + std::int32_t(k), set_index, std::int32_t(k)});
    assets.model_sets.push_back(std::move(loaded));
    return true;
}

// Returns nothing because a missing texture set does not stop the load; the reason goes to the
// log.
void fx_texture_set_load(std::int32_t id, PackLibrary& packs, Scenery& scenery, Renderer& renderer)
{
    const auto entry = scenery.manifest.find(id);
    if (entry == scenery.manifest.end() || entry->second.pack.empty()) {
        SDL_Log("effects: no pack for texture set %d", id);
        return;
    }
    std::string error;
    const PackFile* pack = packs.get(entry->second.pack, error);
    if (pack == nullptr) {
        SDL_Log("effects: %s", error.c_str());
        return;
    }
    scenery.texture_cache.pack = pack;
    for (std::int32_t n = 0; n < entry->second.slot_count; ++n) {
        char picture[24];
        // Picture 7 becomes "/07.png". A number above 99 simply takes more digits, and the buffer
        // has room for the largest slot number.
        std::snprintf(picture, sizeof picture, "/%02d.png", n);
        // The returned texture is not needed here; the call is made to bring the picture into the
        // cache.
        scene_texture_get(renderer, scenery.texture_cache, entry->second.dir + picture);
    }
    scenery.texture_cache.pack = nullptr;
    packs.erase(entry->second.pack);
}

void fx_quad_prepare(FxAssets& assets, const ModelObject& object, Renderer& renderer)
{
    // The two copies differ only in their middle count: copy 0 has one middle section per node,
    // copy 1 has none. Their vertices and indices are the same, so the mesh made from copy 0 fits
    // both.
    for (int c = 0; c < 2; ++c) {
        ModelObject& copy = assets.quad[c];
        model_meshes_assign(copy, object);
        // The second bound protects the corner table when the object has more than four vertices.
        for (std::size_t v = 0; v < copy.vertices.size() && v < 4; ++v) {
            copy.vertices[v].uv[0] = kFxQuadCorners[v][0];
            copy.vertices[v].uv[1] = kFxQuadCorners[v][1];
        }
        for (ModelSection& section : copy.sections) {
            section.flags = 10;
            section.layer[0] = 64;
            section.tex[0] = 0;
        }
        for (ModelNode& node : copy.nodes) {
            node.opaque_count = 0;
            node.middle_count = c == 0 ? 1 : 0;
        }
    }
    assets.quad_mesh = fx_mesh_of(renderer, assets.quad[0]);
}

// A part with opaque sections draws its one section in the middle pass instead.
void fx_middle_pass(ModelObject& object)
{
    for (ModelNode& node : object.nodes) {
        if (node.opaque_count != 0) {
            node.opaque_count = 0;
            node.middle_count = 1;
        }
    }
}

void fx_facing_quad_prepare(FxAssets& assets, const ModelObject& object, Renderer& renderer)
{
    model_meshes_assign(assets.facing_quad, object);
    for (ModelSection& section : assets.facing_quad.sections) {
        section.flags = 2;
        section.tex[0] = 0;
    }
    fx_middle_pass(assets.facing_quad);
    assets.facing_quad_mesh = fx_mesh_of(renderer, assets.facing_quad);
}

void fx_trail_prepare(FxAssets& assets, const ModelObject& object, Renderer& renderer)
{
    // Each entry has its own mesh, made from the unchanged object, instead of all sharing one.
    for (auto& view : assets.trail_meshes)
        for (std::int32_t& mesh : view)
            mesh = fx_mesh_of(renderer, object);
    // The copies carry sections and nodes but no vertices, and all their bounds are zeroed. Copies
    // 0 and 1 use texture 0 and move to the middle pass; copy 2 has texture -1 and keeps its node
    // counts.
    for (int c = 0; c < 3; ++c) {
        ModelObject& copy = assets.trail_models[c];
        model_meshes_assign(copy, object);
        copy.vertices.clear();
        for (ModelSection& section : copy.sections) {
            section.flags = 2050;
            section.tex[0] = c == 2 ? -1 : 0;
            std::fill(std::begin(section.center), std::end(section.center), 0.0f);
            std::fill(std::begin(section.half), std::end(section.half), 0.0f);
        }
        for (ModelNode& node : copy.nodes) {
            std::fill(std::begin(node.center), std::end(node.center), 0.0f);
            std::fill(std::begin(node.half), std::end(node.half), 0.0f);
        }
        if (c < 2)
            fx_middle_pass(copy);
    }
    // The full vertex list is still here because only the copies were cleared.
    assets.trail_vertices = object.vertices;
}

// Adds the bits to those already set, changing the loaded object itself; an unknown id or an
// object without sections is passed over.
void fx_first_section_flags(FxAssets& assets, std::int32_t id, std::uint32_t bits)
{
    ModelObject* object = fx_object_find(assets, id);
    if (object != nullptr && !object->sections.empty())
        object->sections[0].flags |= bits;
}

} // namespace

bool fx_load(FxState& fx, PackLibrary& packs, Scenery& scenery, Renderer& renderer, std::string& error)
{
    if (!effects_table_load(packs.core(), fx.tables, error))
        return false;
    FxAssets& assets = fx.assets;
    // Drops whatever an earlier load left, so ids and set indices start afresh.
    assets = FxAssets{};
    for (const std::int32_t id : kFxModelSets) {
        if (!fx_model_set_load(assets, id, packs, scenery, renderer, error))
            return false;
    }
    for (const std::int32_t id : kFxTextureSets)
        fx_texture_set_load(id, packs, scenery, renderer);
    for (int k = 0; k < 3; ++k)
        assets.textures[k] =
            scene_texture_by_id(renderer, scenery.texture_cache, scenery.texture_names, kFxTextureKeys[k]);

    // The pointers found from here on lead into model_sets, which must not grow while they are in
    // use.
    if (const ModelObject* quad = fx_object_find(assets, kFxQuadObject))
        fx_quad_prepare(assets, *quad, renderer);
    if (const ModelObject* facing = fx_object_find(assets, kFxFacingQuadObject))
        fx_facing_quad_prepare(assets, *facing, renderer);
    if (const ModelObject* trail = fx_object_find(assets, kFxTrailObject))
        fx_trail_prepare(assets, *trail, renderer);
    fx_first_section_flags(assets, kFxMarkedObjectA, 0x800u);
    fx_first_section_flags(assets, kFxMarkedObjectB, 0x300u);
    // Set last, so a load that returns early never reaches it.
    assets.loaded = true;
    return true;
}
