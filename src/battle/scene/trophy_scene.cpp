#include "battle/scene/trophy_scene.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "battle/scene/model/mat4.h"
#include "battle/scene/model/model_meshes_upload.h"
#include "packs/pack_library.h"
#include "render/renderer.h"
#include "render/renderer_scopes.h"
#include "render/renderer_ui_scale.h"
#include "ui/ui.h"

namespace {

constexpr std::string_view kModelSetKind = "model-set";

// The camera the trophies are seen through: ten units in front, looking back at the origin.
constexpr std::array<float, 3> kViewEye = {0.0f, 0.0f, 10.0f};
constexpr float kViewYaw = 3.14159265f;
constexpr float kViewFov = 52.0f;
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;

// Light along -z, full diffuse, a quarter ambient, no tint.
constexpr std::array<float, ModelDrawEntry::kLightValues> kTrophyLight = {
    0.0f, 0.0f, -1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// The first model set whose range holds the trophy number.
const std::pair<const std::int32_t, ManifestEntry>* model_set_of(const AssetManifest& manifest, int trophy)
{
    for (const auto& item : manifest) {
        const ManifestEntry& entry = item.second;
        if (entry.kind != kModelSetKind || entry.first_slot < 0)
            continue;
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
        ours = !ui.packs->is_cached(entry.pack);
        pack = ui.packs->get(entry.pack, error);
        if (pack != nullptr)
            decoded = pack_load_model_set(*pack, id, record.model.set, error);
    }
    if (decoded) {
        record.first_index = entry.first_slot;
        const auto textures = scene.manifest.find(entry.texture_set);
        record.model.texture_base = textures != scene.manifest.end() ? textures->second.first_slot : 0;
        texture_name_map_fill(scene.textures, scene.manifest, {entry.texture_set});
        renderer_set_scope(renderer, kScopeTrophyRoom);
        // The sections' textures come from the model set's own pack, closed again below.
        scene.texture_cache.pack = pack;
        record.loaded =
            model_meshes_upload(renderer, scene.texture_cache, record.model.set, record.model.meshes);
        scene.texture_cache.pack = nullptr;
        renderer_set_scope(renderer, kScopePermanent);
    } else {
        std::fprintf(stderr, "trophy %d: %s\n", int(id), error.c_str());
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
            std::fprintf(stderr, "trophies: %s\n", error.c_str());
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
    const std::int64_t object = std::int64_t(trophy) - record.first_index;
    if (!record.loaded || object < 0 || object >= std::int64_t(record.model.set.objects.size()))
        return;

    ModelDrawEntry draw;
    draw.object = std::int32_t(object);
    draw.mesh = record.model.meshes.mesh_ids[std::size_t(object)];
    draw.texture_base = record.model.texture_base;
    draw.transform = trophy_model_matrix(position, rotation, angle);
    draw.draw_flags = draw_flags;
    draw.eye = kViewEye;
    draw.yaw = kViewYaw;
    draw.pitch = 0.0f;
    draw.aspect = renderer_ui_scale(renderer, 0.0f, 0.0f, kScreenWidth, kScreenHeight);
    draw.fov = kViewFov;
    draw.roll = 0.0f;
    draw.light = kTrophyLight;
    draw.closing = draw_flags == kTrophyResultDrawFlags ? 1 : 0;
    ui.model_draws.push_back(draw);
    ui.model_shown = true;
}

void trophy_model_set_free(TrophyModelSet& record)
{
    model_meshes_destroy(record.model);
}
