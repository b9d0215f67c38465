/*
 * Builds one frame's draw list and passes it to the renderer. scene_draw_frame resets the frame's
 * settings, lighting and list, then has view_draw append each view's commands: items are
 * collected, spread over buckets and turned into records bucket by bucket. Screen sprites and
 * stand draws follow once the views are done. The scenery owns the working vectors, which are
 * cleared and refilled, so two frames must not be built from one scenery at the same time.
 * scene_draw_view and scene_draw_record are narrower entries that end in the same function.
 */
#include "battle/run/scene_draw_frame.h"

#include <algorithm>
#include <array>
#include <memory>

#include "battle/effects/billboard_vertices.h"
#include "battle/effects/cockpit_instruments_draw.h"
#include "battle/effects/fx_attach.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/screen_sprite_view.h"
#include "battle/effects/screen_sprites_hand_over.h"
#include "battle/scene/dance_motion.h"
#include "battle/scene/draw_context.h"
#include "battle/scene/draw_record_items.h"
#include "battle/scene/draw_snapshot.h"
#include "battle/scene/effect_draw_list_build.h"
#include "battle/scene/fighter_warp.h"
#include "battle/scene/frame_params_from_settings.h"
#include "battle/scene/part_draw_list_build.h"
#include "battle/scene/pose_dump.h"
#include "battle/scene/scene_fighters_draw.h"
#include "battle/scene/scene_sprites_hand_over.h"
#include "battle/scene/scenery.h"
#include "battle/scene/shadow_draw_list_build.h"
#include "battle/scene/skinned_draw_list_build.h"
#include "battle/scene/stage_anim_meshes.h"
#include "battle/scene/stage_dynamics_draw.h"
#include "battle/scene/stage_lighting_apply.h"
#include "battle/scene/stage_model_set_draw.h"
#include "battle/scene/stand_draws_append.h"
#include "battle/scene/texture_key_ids.h"
#include "battle/scene/warp_draw_list_build.h"
#include "model/draw_bucket_order.h"
#include "model/scene_matrices.h"
#include "render/frame_params.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_ui_scale.h"
#include "render/renderer_views.h"

namespace {

constexpr int kSceneMaxViews = 4;
constexpr float kWarpStrengthAlone = 0.25f;
constexpr int kHeatPhaseSteps = 32;
constexpr float kHeatPhaseStep = 0.2f;

// The values are indices into scenery.draw_buckets and also the draw order, since view_draw walks
// them upwards. Changing a number moves that bucket's place in the frame, and the numbers must
// match what the items carry in their bucket field.
enum SceneBucket : int {
    kBucketStageFirst = 1,
    kBucketOverlay = 2,
    kBucketFighterShadow = 3,
    kBucketSkinned = 4,
    kBucketWarp = 5,
    kBucketEffect = 6,
    kBucketStageShadow = 7,
    kBucketUnsorted = 8,
    kBucketSets = 9,
    kBucketBillboards = 10,
    kBucketCockpit = 11,
};

// The one trace of the run; see PoseDumpOnce.
PoseDumpOnce& pose_dump_state()
{
    static PoseDumpOnce once;
    return once;
}

// Buckets named here keep the order in which their items were added. In the switch of view_draw
// this means that 1, 2, 7 and 9 are sorted while 3 and 8 go through unsorted; the effect bucket is
// sorted in its own case.
bool bucket_sorted(int k)
{
    return k != kBucketFighterShadow && k != kBucketSkinned && k != kBucketWarp && k != kBucketUnsorted &&
           k != kBucketCockpit;
}

// The aspect comes from the view's own rect, so a split-screen view isn't stretched. Field of view
// and roll are parameters instead of being read from the pose because the cockpit asks for a
// second camera with other values.
SceneCamera view_camera(const Renderer& renderer, const SceneView& view, float fov, float roll)
{
    SceneCamera camera;
    const CameraPose& c = view.camera;
    const float aspect = renderer_ui_scale(renderer, view.rect[0], view.rect[1], view.rect[2], view.rect[3]);
    camera_view_matrix_build(camera, Vec3f{c.eye[0], c.eye[1], c.eye[2]}, c.yaw, c.pitch, aspect, fov, roll);
    return camera;
}

// What stays the same for all views of a frame. It holds references and a borrowed snapshot
// pointer, so it must not outlive the scene_draw_frame call that fills it.
struct ViewPass {
    Scenery& scenery;
    Renderer& renderer;
    const DrawSnapshot* snapshot;
    float time;
    float fraction;
    float warp_strength;
    int view_count;
};

// The effects' items and billboards of the view, their lamps into the view's point lights.
void scene_effects_attach(const ViewPass& pass, const SceneCamera& camera, int index, FrameLighting& lighting)
{
    Scenery& scenery = pass.scenery;
    FxState& fx = *scenery.effects;
    // The flashes setting is a percentage: 50 gives a fade of 0.5, and 0 gives 0.
    fx.lamp_fade = float(pass.renderer.settings.flashes) / 100.0f;
    std::array<LampLight, FrameLighting::kPointLights> lamps;
    // The lights are copied in as well as out, so those already set by the stage lighting reach
    // the effects and come back unless changed there. The two types hold the same three values,
    // with range on one side called radius on the other.
    for (int k = 0; k < FrameLighting::kPointLights; ++k) {
        const FrameLighting::PointLight& light = lighting.point_lights[k];
        lamps[std::size_t(k)] = {
            {light.position[0], light.position[1], light.position[2]}, light.colour, light.range};
    }
    fx_attach_to_pose(fx, pass.renderer, camera.view, camera.projection, camera.eye, index, pass.fraction,
                      scenery.draw_items, scenery.billboard_vertices, lamps);
    for (int k = 0; k < FrameLighting::kPointLights; ++k) {
        const LampLight& lamp = lamps[std::size_t(k)];
        lighting.point_lights[k] = {
            {lamp.position[0], lamp.position[1], lamp.position[2]}, lamp.colour, lamp.radius};
    }
}

// Steps a to i of one view: its matrices, items, buckets and commands.
void view_draw(const ViewPass& pass, const SceneView& view, int index, FrameLighting& lighting)
{
    Scenery& scenery = pass.scenery;
    SceneDrawList& list = scenery.draw_list;
    // Each view starts again from the frame's lighting; otherwise lamps added for one view would
    // carry over into the next.
    lighting = scenery.frame_lighting;
    const SceneCamera camera = view_camera(pass.renderer, view, view.camera.fov, view.camera.roll);
    std::vector<DrawItem>& items = scenery.draw_items;
    items.clear();
    scenery.billboard_vertices.clear();

    // A dance scene draws its fighters alone: stage, moving stage objects, effects and cockpit are
    // all skipped.
    if (scenery.dance == nullptr) {
        scenery.draw_records.clear();
        stage_model_set_draw(scenery.stage_model_set, camera.eye, camera, scenery.draw_records);
        stage_dynamics_draw(scenery.stage_objects, pass.renderer, camera, camera.eye, scenery.draw_records,
                            pass.fraction);
        draw_record_items(scenery.draw_records, camera.view, items);
        // Only a fight with effects adds to their span: a bare fight's stays 0, however busy the machine.
        if (scenery.effects != nullptr) {
            const std::uint64_t fx_start = perf_now_ns();
            scene_effects_attach(pass, camera, index, lighting);
            // The instruments are drawn for a single view; a split screen gets none.
            if (scenery.cockpit != nullptr && pass.view_count == 1) {
                FxState& fx = *scenery.effects;
                const float aspect =
                    renderer_ui_scale(pass.renderer, view.rect[0], view.rect[1], view.rect[2], view.rect[3]);
                cockpit_instruments_draw(fx, *scenery.cockpit, fx.assets.quad[0], fx.assets.quad_mesh, items,
                                         aspect);
            }
            perf_add_span(kPerfSpanEffects, perf_now_ns() - fx_start);
        }
    }
    scene_fighters_draw(scenery, pass.snapshot, pass.time, camera, pose_dump_state(), items);

    // Buckets hold pointers into items, so they are filled after the last item is in: a later
    // push_back could move the vector's storage and leave them dangling. For the same reason they
    // are emptied for each view, as items is reused.
    for (DrawBucket& bucket : scenery.draw_buckets)
        bucket.clear();
    // An item whose bucket is out of range is left out of the frame without an error.
    for (const DrawItem& item : items)
        if (item.bucket >= 0 && item.bucket < kDrawBuckets)
            scenery.draw_buckets[std::size_t(item.bucket)].push_back(&item);

    DrawContext ctx;
    ctx.renderer = &pass.renderer;
    ctx.texture_cache = &scenery.texture_cache;
    ctx.texture_names = &scenery.texture_names;
    ctx.texture_ids = &scenery.texture_key_ids;
    ctx.lighting = &lighting;
    draw_context_look_through(ctx, camera);
    ctx.point_lights_on = 1;
    ctx.bump_texture = scenery.system_textures[0];
    ctx.reflect_texture_a = scenery.system_textures[1];
    ctx.reflect_texture_b = scenery.system_textures[2];
    ctx.rainbow_texture = scenery.system_textures[3];
    // The whole step is halved before the division, so the value changes on every second step:
    // 64.7 and 65.5 both become 32 / 30, about 1.067.
    ctx.time = float(std::int64_t(pass.time) / 2) / 30.0f;
    ctx.view_rect = view.rect;

    // Carries a result from the warp bucket to the effect bucket, which relies on 5 being handled
    // before 6.
    bool warp_added = false;
    for (int k = 0; k < kDrawBuckets; ++k) {
        DrawBucket& bucket = scenery.draw_buckets[std::size_t(k)];
        ctx.pass_kind = k;
        switch (k) {
        case kBucketStageFirst:
        case kBucketOverlay:
        case kBucketUnsorted:
        case kBucketSets:
            if (bucket_sorted(k))
                draw_bucket_sort(bucket);
            part_draw_list_build(ctx, bucket, list);
            break;
        case kBucketFighterShadow:
        case kBucketStageShadow:
            if (bucket_sorted(k))
                draw_bucket_sort(bucket);
            shadow_draw_list_build(ctx, bucket, list);
            break;
        case kBucketSkinned:
            skinned_draw_list_build(ctx, bucket, list);
            break;
        case kBucketWarp: {
            // Comparing record counts tells whether the builder really drew something, which a
            // non-empty bucket alone wouldn't show.
            const std::size_t before = list.records.size();
            warp_draw_list_build(ctx, bucket, view.rect, list, pass.warp_strength);
            warp_added = list.records.size() != before;
            break;
        }
        case kBucketEffect: {
            const std::uint64_t fx_start = perf_now_ns();
            draw_bucket_sort(bucket);
            // The effect builder is told whether no warp came before it in this view, hence the
            // negation.
            effect_draw_list_build(ctx, bucket, !warp_added, list);
            if (scenery.effects != nullptr)
                perf_add_span(kPerfSpanEffects, perf_now_ns() - fx_start);
            break;
        }
        case kBucketBillboards:
            // The vertices are in camera space: the block is the view's projection.
            if (scenery.effects != nullptr) {
                const std::uint64_t fx_start = perf_now_ns();
                billboard_vertices_append(scenery.billboard_vertices, scenery.effects->assets.textures[0],
                                          camera.projection, list);
                perf_add_span(kPerfSpanEffects, perf_now_ns() - fx_start);
            }
            break;
        case kBucketCockpit:
            if (!bucket.empty()) {
                // The instruments keep their size whatever the user's field-of-view widening
                // (the camera's fov_delta) and however the view rolls.
                DrawContext cockpit = ctx;
                // Taking the widening off gives back the field of view without it: a fov of 70
                // with a delta of 10 is projected at 60. With no widening the copied projection is
                // kept.
                const float widening = view.camera.fov_delta;
                if (widening != 0.0f)
                    cockpit.projection =
                        view_camera(pass.renderer, view, view.camera.fov - widening, 0.0f).projection;
                mat4_scale(cockpit.view, 1.0f, 1.0f, -1.0f);
                // The product copied from ctx belongs to the scene's camera, so it has to be
                // computed again after both the view and the projection have been settled.
                mat4_multiply(cockpit.view_projection, cockpit.view, cockpit.projection);
                part_draw_list_build(cockpit, bucket, list);
            }
            break;
        default:
            break; // 0 and 12 to 16 are not drawn
        }
    }
}

// The centre and half size of a view rect in 640 x 480 units of the fitted frame, for the
// effects that place sprites on the picture (the sun glare).
void fx_view_extent_write(FxState& fx, const Renderer& renderer, const std::array<float, 4>& rect)
{
    const ViewParams params = renderer_view_params(renderer, -1);
    const float s = params.scale;
    float kx = s;
    float ky = s;
    float bx = params.offset_x;
    float by = params.offset_y;
    if (renderer.settings.fit_43 == 0) {
        kx = float(renderer.target_width) / 640.0f;
        ky = float(renderer.target_height) / 480.0f;
        bx = 0.0f;
        by = 0.0f;
    }
    const float x = rect[0];
    const float y = rect[1];
    const float w = rect[2];
    const float h = rect[3];
    fx.view_extent[0] = ((w / 2.0f + x) * kx + bx - params.offset_x) / s;
    fx.view_extent[1] = ((h / 2.0f + y) * ky + by - params.offset_y) / s;
    fx.view_extent[2] = w / 2.0f * kx / s;
    fx.view_extent[3] = h / 2.0f * ky / s;
}

} // namespace

bool scene_draw_frame(Scenery& scenery, Renderer& renderer, const SceneView* views, int view_count,
                      const DrawSnapshot* snapshot, const std::string& capture_path, float time,
                      float fraction)
{
    const std::uint64_t start = perf_now_ns();
    // The scene counts its frames: the night fog and the heat haze follow the count.
    scenery.frame_count += 1;
    FrameSettings& settings = scenery.frame_settings;
    // Settings and lighting start from their defaults, so nothing from the last frame lingers
    // where the stage lighting sets no value.
    settings = FrameSettings{};
    scenery.frame_lighting = FrameLighting{};
    stage_lighting_apply(scenery.lighting, scenery.stage, scenery.frame_count, scenery.frame_lighting,
                         settings);
    if (scenery.dance != nullptr && scenery.dance->white)
        std::fill(std::begin(settings.backdrop), std::end(settings.backdrop), 1.0f);
    // The phase advances by 0.2 every two steps and wraps after 64: step 70 gives 35 % 32 = 3, so
    // 0.6. The largest value is 31 * 0.2 = 6.2.
    settings.heat_phase = float((std::int64_t(time) / 2) % kHeatPhaseSteps) * kHeatPhaseStep;
    stage_anim_meshes_refresh(scenery.stage_model_set.anim, renderer, fraction);
    SceneDrawList& list = scenery.draw_list;
    // Cleared once per frame and not per view, because the views share one list and append to it
    // in turn.
    list.records.clear();
    list.arena.clear();
    list.instances.clear();
    texture_key_ids_reset(scenery.texture_key_ids);

    // Stands in when no views are passed; the count is then 1 whatever view_count says. It is
    // declared at this level so that views can point to it until the function ends.
    SceneView alone;
    if (views == nullptr)
        views = &alone;
    const int count = views == &alone ? 1 : std::clamp(view_count, 1, kSceneMaxViews);
    // A single view passes its rect through single_view_rect and leaves view_count at its default;
    // view_count is written just for a split screen.
    if (count == 1) {
        for (int i = 0; i < 4; ++i)
            settings.single_view_rect[i] = views[0].rect[std::size_t(i)];
    } else {
        settings.view_count = count;
    }

    // The warp strength is worked out once from all fighters, so every view shows the same one.
    // Without a snapshot the fixed 0.25 is used.
    const ViewPass pass{
        scenery,
        renderer,
        snapshot,
        time,
        fraction,
        snapshot != nullptr ? warp_strength(snapshot->fighters, kDrawFighterCount) : kWarpStrengthAlone,
        count};
    FrameLighting lighting;
    for (int v = 0; v < count; ++v) {
        // Each view remembers its stretch of the shared list. If the first view adds 120 records
        // and the second 80, the entries are 0 with 120 and 120 with 80.
        const std::size_t first = list.records.size();
        view_draw(pass, views[v], v, lighting);
        FrameSettings::View& entry = settings.views[v];
        for (int i = 0; i < 4; ++i)
            entry.rect[i] = views[v].rect[std::size_t(i)];
        entry.first_command = std::int32_t(first);
        entry.command_count = std::int32_t(list.records.size() - first);
    }

    // The effects' screen sprites go after the menus' and the HUD's, which the menu layer has
    // handed over already this frame.
    scenery.frame_sprites.clear();
    scenery.frame_sprite_textures.clear();
    if (scenery.effects != nullptr) {
        const std::uint64_t fx_start = perf_now_ns();
        FxState& fx = *scenery.effects;
        // A single view passes no ScreenSpriteView; in a split screen each one gets its index,
        // size and rect to place its sprites by.
        if (count == 1) {
            fx_view_extent_write(fx, renderer, views[0].rect);
            screen_sprites_hand_over(fx, scenery.frame_sprites, scenery.frame_sprite_textures, nullptr);
        } else {
            for (int v = 0; v < count; ++v) {
                const SceneView& scene_view = views[v];
                // Each view's own; the last one drawn stays for the next effects update.
                fx_view_extent_write(fx, renderer, scene_view.rect);
                ScreenSpriteView view;
                view.index = v;
                view.width = scene_view.rect[2];
                view.height = scene_view.rect[3];
                std::copy(scene_view.rect.begin(), scene_view.rect.end(), view.rect);
                // The sign test keeps a view with a negative seat from matching an overlay_seat
                // that is negative too.
                view.shows_overlays = scene_view.seat >= 0 && scene_view.seat == fx.overlay_seat;
                screen_sprites_hand_over(fx, scenery.frame_sprites, scenery.frame_sprite_textures, &view);
            }
        }
        // One hand-over for all views, after the loop has gathered their sprites in the same two
        // vectors.
        scene_sprites_hand_over(renderer, scenery.frame_sprites, scenery.frame_sprite_textures);
        perf_add_span(kPerfSpanEffects, perf_now_ns() - fx_start);
    }

    // Appended after the views' command counts were taken, so these records lie outside each
    // view's range.
    if (scenery.stand_draws != nullptr)
        stand_draws_append(list, *scenery.stand_draws);

    FrameParams params = renderer.default_frame;
    // Applied over a copy of the renderer's default frame, which itself stays unchanged.
    frame_params_from_settings(settings, params);
    // The scene span ends before the renderer is called, so it measures building the list and not
    // drawing it. The effects spans taken above lie within it.
    perf_add_span(kPerfSpanScene, perf_now_ns() - start);
    return renderer_draw_frame(renderer, params, list, capture_path);
}

bool scene_draw_view(Scenery& scenery, Renderer& renderer, const CameraPose& camera,
                     const DrawSnapshot* snapshot, const std::string& capture_path, float time,
                     float fraction)
{
    SceneView view;
    view.camera = camera;
    // Without the safe area the view keeps the rect it was constructed with.
    if (scenery.safe_area)
        view.rect = view.safe_rect;
    return scene_draw_frame(scenery, renderer, &view, 1, snapshot, capture_path, time, fraction);
}

bool scene_draw_record(Scenery& scenery, Renderer& renderer, const CameraPose& camera,
                       const FighterDrawRecord* record, const std::string& capture_path, float time,
                       float fraction)
{
    // A null snapshot isn't the same as an empty one: it selects the path for a lone fighter and
    // the fixed warp strength.
    if (record == nullptr)
        return scene_draw_view(scenery, renderer, camera, nullptr, capture_path, time, fraction);
    // The temporary snapshot lives until the draw call returns, and the record is copied into it,
    // so the caller's own is not modified.
    std::unique_ptr<DrawSnapshot> snapshot = std::make_unique<DrawSnapshot>();
    snapshot->fighters[0] = *record;
    return scene_draw_view(scenery, renderer, camera, snapshot.get(), capture_path, time, fraction);
}
