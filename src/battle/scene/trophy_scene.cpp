/*
 * Draws a trophy model over the menu, loading what it needs on the way. A draw call reads the core
 * manifest if that is not done yet, finds the model set whose number range holds the trophy, loads
 * that set on first use, then builds the matrix, camera, light and bucket and appends the commands
 * to the Ui's list. The TrophyScene carries the manifest, records, textures and failure marks from
 * call to call; resetting it releases the renderer scope and starts over.
 */
#include "battle/scene/trophy_scene.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include <SDL3/SDL_log.h>

#include "battle/scene/draw_context.h"
#include "battle/scene/frame_lighting.h"
#include "battle/scene/part_draw_list_build.h"
#include "model/draw_bucket_order.h"
#include "model/mat4.h"
#include "model/model_meshes_upload.h"
#include "model/part_draw_prepare.h"
#include "model/scene_matrices.h"
#include "packs/pack_library.h"
#include "render/renderer.h"
#include "render/renderer_scopes.h"
#include "render/renderer_ui_scale.h"
#include "ui/ui.h"

namespace {

constexpr std::string_view kModelSetKind = "model-set";

// The camera the trophies are seen through: ten units in front, looking back at the origin.
constexpr Vec3f kViewEye = {0.0f, 0.0f, 10.0f};
constexpr float kViewYaw = 3.14159265f;
constexpr float kViewFov = 52.0f;
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;

// The result screen's trophy goes over the darkened menu, among the top sprites.
constexpr std::int32_t kTrophyClosingFlags = kTrophyResultDrawFlags;

// Light along -z, full diffuse, a quarter ambient, no tint; the point lights far below.
FrameLighting trophy_lighting(const TrophyScene& scene)
{
    FrameLighting lighting;
    const float direction[3] = {0.0f, 0.0f, -1.0f};
    const float diffuse[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    const float ambient[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    const float constant[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::copy(std::begin(direction), std::end(direction), lighting.direction);
    std::copy(std::begin(diffuse), std::end(diffuse), lighting.diffuse);
    std::copy(std::begin(ambient), std::end(ambient), lighting.ambient);
    std::copy(std::begin(constant), std::end(constant), lighting.constant);
    for (FrameLighting::PointLight& lamp : lighting.point_lights)
        lamp = FrameLighting::PointLight{};
    // Pointers into the scene, so the lighting must not outlive it.
    lighting.record = &scene.lighting;
    lighting.table = &scene.lighting_table;
    return lighting;
}

// The first model set whose range holds the trophy number.
const std::pair<const std::int32_t, ManifestEntry>* model_set_of(const AssetManifest& manifest, int trophy)
{
    for (const auto& item : manifest) {
        const ManifestEntry& entry = item.second;
        if (entry.kind != kModelSetKind || entry.first_slot < 0)
            continue;
        // The range is half open: first slot 10 with count 4 holds 10 to 13. The sum is taken in
        // 64 bits so that a large first slot cannot overflow.
        if (entry.first_slot <= trophy && trophy < std::int64_t(entry.first_slot) + entry.slot_count)
            return &item;
    }
    return nullptr;
}

TrophyModelSet model_set_load(Ui& ui, Renderer& renderer, TrophyScene& scene, std::int32_t id,
                              const ManifestEntry& entry)
{
    TrophyModelSet record;
    std::string error;
    const PackFile* pack = nullptr;
    bool ours = false; // opened here, so closed here
    bool decoded = false;
    if (!entry.pack.empty()) {
        // Asked before get, which may itself open the pack and so hide whether it was open
        // already.
        ours = !ui.packs->is_cached(entry.pack);
        pack = ui.packs->get(entry.pack, error);
        if (pack != nullptr)
            decoded = pack_load_model_set(*pack, id, record.model.set, error);
    }
    if (decoded) {
        record.first_index = entry.first_slot;
        const auto textures = scene.manifest.find(entry.texture_set);
        record.model.texture_base = textures != scene.manifest.end() ? textures->second.first_slot : 0;
        // Fills the name map that later draws pass to the builder as texture_names.
        texture_name_map_fill(scene.textures, scene.manifest, {entry.texture_set});
        // What is uploaded from here on belongs to the trophy scope, which trophy_scene_reset
        // releases as a whole.
        renderer_set_scope(renderer, kScopeTrophyRoom);
        // The sections' textures come from the model set's own pack, closed again below.
        scene.texture_cache.pack = pack;
        record.loaded =
            model_meshes_upload(renderer, scene.texture_cache, record.model.set, record.model.meshes);
        // Cleared before the pack may be erased below, or the cache would keep a dangling pointer.
        scene.texture_cache.pack = nullptr;
        // Permanent is set whatever scope was current before the call.
        renderer_set_scope(renderer, kScopePermanent);
    } else {
        SDL_Log("trophy %d: %s", int(id), error.c_str());
        // loaded stays false, and the record still goes back to the caller, which stores it as the
        // mark of a failed try.
        trophy_model_set_free(record);
    }
    // A pack that was open before stays open for whoever opened it.
    if (pack != nullptr && ours)
        ui.packs->erase(entry.pack);
    return record;
}

// Turned about the vertical axis first, then tilted, then moved into place (z points away).
Mat4 trophy_model_matrix(const float position[3], const float rotation[3], float angle)
{
    // The left operand acts first, so each line adds a later step. The position is mirrored in z;
    // a mirror in z reverses turns about x and y but not about z, which is the pattern of signs
    // here. m is output and operand at once, which mat4_multiply has to allow.
    Mat4 m;
    Mat4 step;
    mat4_multiply(m, mat4_rotation_y(m, -angle), mat4_rotation_x(step, -rotation[0]));
    mat4_multiply(m, m, mat4_rotation_y(step, -rotation[1]));
    mat4_multiply(m, m, mat4_rotation_z(step, rotation[2]));
    return mat4_multiply(m, m, mat4_translation(step, position[0], position[1], -position[2]));
}

} // namespace

void trophy_scene_reset(Ui& ui, TrophyScene& scene)
{
    // With no renderer there is nothing to release, but the scene is still cleared, so the
    // manifest and any failed sets are tried again.
    if (ui.renderer != nullptr)
        renderer_release_scope(*ui.renderer, kScopeTrophyRoom);
    scene = TrophyScene{};
}

void trophy_models_load(Ui& ui, TrophyScene& scene, int trophy, const float position[3],
                        const float rotation[3], int draw_flags, float angle)
{
    // Without a pack library there is nothing to read the trophies from.
    if (ui.renderer == nullptr || ui.packs == nullptr || scene.failed)
        return;
    Renderer& renderer = *ui.renderer;
    if (!scene.loaded) {
        std::string error;
        if (!pack_load_manifest(ui.packs->core(), scene.manifest, error)) {
            SDL_Log("trophies: %s", error.c_str());
            // Stops later calls at the first check, so the failure is logged once and not at each
            // draw.
            scene.failed = true;
            return;
        }
        scene.loaded = true;
    }
    const auto* item = model_set_of(scene.manifest, trophy);
    if (item == nullptr)
        return;
    const std::int32_t id = item->first;
    const ManifestEntry& entry = item->second;
    auto found = scene.model_sets.find(id);
    if (found == scene.model_sets.end())
        found = scene.model_sets.emplace(id, model_set_load(ui, renderer, scene, id, entry)).first;
    const TrophyModelSet& record = found->second;
    // Trophy 12 in a set that starts at 10 is object 2. The range comes from the manifest and the
    // objects from the pack, so the index is checked against the real object count as well.
    const std::int64_t object = std::int64_t(trophy) - record.first_index;
    if (!record.loaded || object < 0 || object >= std::int64_t(record.model.set.objects.size()))
        return;

    const ModelObject& model = record.model.set.objects[std::size_t(object)];
    SceneCamera camera;
    camera_view_matrix_build(camera, kViewEye, kViewYaw, 0.0f,
                             renderer_ui_scale(renderer, 0.0f, 0.0f, kScreenWidth, kScreenHeight), kViewFov,
                             0.0f);
    // The screen's draw flags pick the bucket kind the parts are built as; the parts
    // themselves carry no flags of their own.
    std::vector<DrawItem> items;
    part_draw_prepare(model, record.model.meshes.mesh_ids[std::size_t(object)], record.model.texture_base,
                      trophy_model_matrix(position, rotation, angle), draw_flags, 0u, camera.view, items);
    // Sorting orders pointers, not items; items must stay unchanged until the build is done.
    DrawBucket bucket;
    bucket.reserve(items.size());
    for (const DrawItem& item : items)
        bucket.push_back(&item);
    draw_bucket_sort(bucket);

    const FrameLighting lighting = trophy_lighting(scene);
    DrawContext ctx;
    ctx.renderer = &renderer;
    ctx.texture_cache = &scene.texture_cache;
    ctx.texture_names = &scene.textures;
    ctx.lighting = &lighting;
    draw_context_look_through(ctx, camera);
    ctx.pass_kind = draw_flags;
    ctx.point_lights_on = 0;
    SceneDrawList& list = ui.model_draws;
    // The list may already hold other draws; only those added from here on get their after_post
    // set.
    const std::size_t first = list.records.size();
    part_draw_list_build(ctx, bucket, list);
    for (std::size_t i = first; i < list.records.size(); ++i)
        list.records[i].after_post = draw_flags == kTrophyClosingFlags ? 1 : 0;
    // Set once a trophy has reached the builder; the early returns above leave it alone.
    ui.model_shown = true;
}

void trophy_model_set_free(TrophyModelSet& record)
{
    model_meshes_destroy(record.model);
}
