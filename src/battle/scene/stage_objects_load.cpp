/*
 * Loads the model sets and textures behind a stage's moving objects and indexes the objects by
 * global number. Four model sets go in first, since the glow quad and the sky craft's screens are
 * then looked up through that index and given meshes of their own. Packs are opened one at a time,
 * lent to the texture cache through cache.pack and closed again. A model set that fails ends the
 * load, whereas a texture that cannot be found gives -1 and loading goes on.
 */
#include "battle/scene/stage_objects_load.h"

#include <cstdio>
#include <span>
#include <string_view>

#include <SDL3/SDL_log.h>

#include "battle/scene/sky_craft.h"
#include "model/model_meshes_upload.h"
#include "model/scene_textures.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "render/renderer_meshes.h"
#include "world/stage/stage_prop_tables.h"

namespace {

constexpr std::int32_t kGlowQuadObject = 1243;
constexpr std::int32_t kCrateGlowTexture = 319;
constexpr std::int32_t kSharedModelSet = 214;
constexpr std::int32_t kScreenObjects[2][2] = {{1218, 1222}, {1233, 1237}}; // by day, by night
constexpr std::uint32_t kGlowSectionFlags = 10;
constexpr std::int32_t kGlowSectionLayer = 0x40;
constexpr std::string_view kObjectsTextureSetKind = "texture-set";

// "<folder>/NN.png": the name of texture index of a set.
std::string objects_set_texture_name(const ManifestEntry& set, std::int64_t index)
{
    // Index 7 gives "/07.png" and index 12 gives "/12.png" after the folder; from 100 on the
    // number simply grows longer.
    return set.dir + (index < 10 ? "/0" : "/") + std::to_string(index) + ".png";
}

std::int32_t objects_texture_base_of(const AssetManifest& manifest, const ManifestEntry& asset)
{
    // An asset without a linked set in the manifest numbers its textures from 0.
    const auto linked = manifest.find(asset.texture_set);
    return linked == manifest.end() ? 0 : linked->second.first_slot;
}

// The span views the object's own vertices without copying, so it is good only while they are
// unchanged.
std::span<const std::uint8_t> objects_vertex_bytes(const ModelObject& object)
{
    return {reinterpret_cast<const std::uint8_t*>(object.vertices.data()),
            object.vertices.size() * sizeof(ModelVertex)};
}

std::span<const std::uint8_t> objects_index_bytes(const ModelObject& object)
{
    return {reinterpret_cast<const std::uint8_t*>(object.indices.data()),
            object.indices.size() * sizeof(std::uint16_t)};
}

// An object without vertices gets -1 and no mesh.
std::int32_t objects_own_mesh(Renderer& renderer, const ModelObject& object)
{
    if (object.vertices.empty())
        return -1;
    return renderer_create_mesh(renderer, objects_vertex_bytes(object), objects_index_bytes(object));
}

// The pointer leads into objects.sets, so use it before another set is added, which may move the
// elements. Null means that no loaded set has the number.
const ModelObject* objects_mapped_object(const StageObjects& objects, std::int32_t number)
{
    const auto found = objects.objects.find(number);
    if (found == objects.objects.end())
        return nullptr;
    return &objects.sets[std::size_t(found->second.set)].set.objects[std::size_t(found->second.object)];
}

void glow_quad_make(StageObjects& objects, Renderer& renderer)
{
    const ModelObject* source = objects_mapped_object(objects, kGlowQuadObject);
    if (source == nullptr)
        return;
    // Edited as a copy, because the loaded object may also be drawn as it is. The changes to the
    // vertices have to be complete before the mesh is created from them below.
    objects.glow_quad = *source;
    constexpr float kCorners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // The first four vertices get the corners of the whole texture; the second bound guards an
    // object with fewer.
    for (std::size_t i = 0; i < 4 && i < objects.glow_quad.vertices.size(); ++i) {
        objects.glow_quad.vertices[i].uv[0] = kCorners[i][0];
        objects.glow_quad.vertices[i].uv[1] = kCorners[i][1];
    }
    for (ModelSection& section : objects.glow_quad.sections) {
        section.flags = kGlowSectionFlags;
        section.layer[0] = kGlowSectionLayer;
        section.tex[0] = 0;
    }
    objects.glow_mesh = objects_own_mesh(renderer, objects.glow_quad);
}

} // namespace

bool stage_objects_load(StageObjects& objects, const StagePropTables& tables, std::int32_t selector,
                        std::int32_t day, const AssetManifest& manifest, PackLibrary& packs,
                        Renderer& renderer, SceneTextureCache& cache, std::string& error)
{
    // Reset before the selector check, so a refused selector leaves empty objects and not those of
    // an earlier stage.
    objects = StageObjects{};
    // The per-selector tables are read by index: a selector past them loads nothing.
    if (selector < 0 || selector >= StagePropTables::kSelectors) {
        error = "no stage selector " + std::to_string(selector);
        return false;
    }
    objects.tables = &tables;
    objects.selector = selector;
    objects.night = selector % 2;
    objects.day = day;

    // Selector 5 is a night one, so it takes entry 5 of the props table and entry 1 of the craft
    // and sky tables. The order matters: where two sets share an object number, the later one
    // replaces the earlier in the map.
    const std::int32_t sets[] = {tables.asset_set_props[selector], tables.asset_set_craft[objects.night],
                                 tables.asset_set_sky[objects.night], kSharedModelSet};
    for (const std::int32_t id : sets)
        if (!stage_objects_add_model_set(objects, id, manifest, packs, renderer, cache, error))
            return false;

    glow_quad_make(objects, renderer);

    // The results of these calls are not kept: they are made to have the textures loaded through
    // the cache beforehand, and a failure does not stop the stage from loading.
    stage_texture_by_number(manifest, packs, renderer, cache, kCrateGlowTexture);
    for (const std::int32_t number : tables.moon_textures)
        stage_texture_by_number(manifest, packs, renderer, cache, number);
    for (int i = 0; i < StageObjects::kScreenTextures; ++i)
        objects.screen_textures[i] =
            stage_texture_by_number(manifest, packs, renderer, cache, tables.sky_screen_textures[i]);

    // A screen object that is not in the loaded sets leaves its mesh at -1.
    for (int i = 0; i < 2; ++i) {
        // A mesh of its own, so that its vertices can be rewritten without touching the shared one.
        if (const ModelObject* screen = objects_mapped_object(objects, kScreenObjects[objects.night][i]))
            objects.screen_meshes[i] = objects_own_mesh(renderer, *screen);
    }

    sky_craft_init(objects.sky_craft, tables, selector);
    return true;
}

bool stage_objects_add_model_set(StageObjects& objects, std::int32_t id, const AssetManifest& manifest,
                                 PackLibrary& packs, Renderer& renderer, SceneTextureCache& cache,
                                 std::string& error)
{
    const auto asset = manifest.find(id);
    if (asset == manifest.end() || asset->second.pack.empty()) {
        error = "the manifest has no pack for model set " + std::to_string(id);
        return false;
    }
    const ManifestEntry& entry = asset->second;
    LoadedModelSet loaded;
    const PackFile* pack = packs.get(entry.pack, error);
    if (pack == nullptr || !pack_load_model_set(*pack, id, loaded.set, error)) {
        packs.erase(entry.pack);
        return false;
    }
    // Set from the manifest before the map is filled below, because the global object numbers are
    // counted from it.
    loaded.set.first_slot = entry.first_slot;
    loaded.texture_base = objects_texture_base_of(manifest, entry);

    cache.pack = pack;
    const bool uploaded = model_meshes_upload(renderer, cache, loaded.set, loaded.meshes);
    const auto linked = manifest.find(entry.texture_set);
    if (linked != manifest.end() && linked->second.slot_count > 0) {
        // Textures of the linked set are loaded by number as well, beyond what the meshes asked
        // for. Names this pack does not hold are skipped, so a set may have gaps.
        for (std::int32_t i = 0; i < linked->second.slot_count; ++i) {
            const std::string name = objects_set_texture_name(linked->second, i);
            if (pack_file_find_by_name(*pack, pack_kind_texture, name) != nullptr)
                scene_texture_get(renderer, cache, name);
        }
    }
    cache.pack = nullptr;
    packs.erase(entry.pack);

    // Taken before the push_back, so it is the position the new set is about to get.
    const std::int32_t index = std::int32_t(objects.sets.size());
    // With first_slot 1200, object 18 of the set is entered under 1218.
    for (std::size_t i = 0; i < loaded.set.objects.size(); ++i)
        objects.objects[std::int32_t(std::int64_t(loaded.set.first_slot) + std::int64_t(i))] =
            ObjectRef{index, std::int32_t(i)};
    // The set is added even when its upload failed; the false result then makes stage_objects_load
    // stop.
    objects.sets.push_back(std::move(loaded));
    return uploaded;
}

std::int32_t stage_texture_by_number(const AssetManifest& manifest, PackLibrary& packs, Renderer& renderer,
                                     SceneTextureCache& cache, std::int32_t number)
{
    // The first texture set whose range holds the number decides, and later ones are not tried. A
    // set starting at 300 with 40 slots covers 300 to 339, so number 319 is its index 19.
    for (const auto& [id, set] : manifest) {
        if (set.kind != kObjectsTextureSetKind || set.pack.empty() || number < set.first_slot ||
            std::int64_t(number) >= std::int64_t(set.first_slot) + set.slot_count)
            continue;
        const std::string name = objects_set_texture_name(set, std::int64_t(number) - set.first_slot);
        // A pack that does not open is logged here and reported as -1, since the caller gets no
        // error text.
        std::string error;
        const PackFile* pack = packs.get(set.pack, error);
        if (pack == nullptr) {
            SDL_Log("stage: %s", error.c_str());
            return -1;
        }
        cache.pack = pack;
        const std::int32_t texture = scene_texture_get(renderer, cache, name);
        cache.pack = nullptr;
        packs.erase(set.pack);
        return texture;
    }
    return -1;
}
