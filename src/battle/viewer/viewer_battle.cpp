/*
 * Runs a viewer session: setup turns the launch options into a loaded stage with either a free
 * camera or a fight, a step advances the simulation once, and a frame is drawn between the last
 * two steps. Setup must succeed first, since it loads what the others use and makes the first pair
 * of snapshots. A step copies the world into run.previous before advancing it, and the two
 * together feed interpolation and effects. When drawing, world.battle_data tells the modes apart:
 * without it the stage is shown with no fighter records.
 */
#include "battle/viewer/viewer_battle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_mouse.h>
#include <SDL3/SDL_timer.h>

#include "audio/audio.h"
#include "battle/camera/battle_camera.h"
#include "battle/camera/camera_pose_interpolate.h"
#include "battle/camera/view_camera_adjust.h"
#include "battle/effects/effects_updates.h"
#include "battle/hud/hud_draw.h"
#include "battle/hud/hud_load.h"
#include "battle/hud/hud_update.h"
#include "battle/hud/hud_view.h"
#include "battle/record/hash_lines.h"
#include "battle/run/battle_run_draw.h"
#include "battle/run/dev/dev_hurt_injection.h"
#include "battle/run/fight_kind_setups.h"
#include "battle/run/scene_draw_frame.h"
#include "battle/run/step_input_pack.h"
#include "battle/scene/camera_pose.h"
#include "battle/scene/dance_motion.h"
#include "battle/scene/draw_frame_interpolate.h"
#include "battle/scene/draw_snapshot.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/fighter_draw_record.h"
#include "battle/scene/fighter_pose_interpolate.h"
#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "battle/scene/stage_anim_state.h"
#include "battle/scene/stage_objects.h"
#include "battle/viewer/battle_input_script.h"
#include "battle/viewer/dance_file.h"
#include "battle/viewer/dance_tracks.h"
#include "battle/viewer/pose_camera.h"
#include "battle/viewer/pose_compare.h"
#include "battle/viewer/pose_file.h"
#include "battle/viewer/pose_options.h"
#include "battle/viewer/pose_scene.h"
#include "battle/viewer/viewer_dev_eye.h"
#include "battle/viewer/viewer_fighter_slots.h"
#include "battle/viewer/viewer_run.h"
#include "battle/viewer/viewer_sounds.h"
#include "battle/viewer/viewer_traces.h"
#include "packs/pack_library.h"
#include "pc/input/player_input.h"
#include "pc/seats/seat_devices.h"
#include "pc/seats/seat_input_state.h"
#include "pc/seats/seat_read_context.h"
#include "pc/seats/seat_rumble.h"
#include "pc/settings/double_tap_step.h"
#include "pc/settings/launch_options.h"
#include "pc/settings/pc_settings.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"
#include "tables/rand_table_load.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/rand_table.h"
#include "world/flow/fighter_slot_of.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kViewerScriptLineStepsMax = 1000000;

constexpr double kNsPerMs = 1.0e6;
constexpr std::int32_t kHudCadence = 30;
// The viewer's HUD is placed by the battle state's anchors.
constexpr std::int32_t kViewerAnchorState = 6;
constexpr const char* kDevEyeVariable = "GRAVELSTORM_DEV_EYE";

std::int32_t degrees_to_angle(float degrees)
{
    // The fixed-point helper takes turns, so 90 degrees go in as 0.25.
    const float turns = degrees / 360.0f;
    return std::int32_t(fixed::turns_to_angle(double(turns)));
}

void print_fighter_constants(const FighterSlot& f)
{
    // The clip rates mark appears when either scaled rate is set. head_height is measured in the
    // world, not from the fighter, so the last number takes the fighter's own height off: a head
    // at 12 over a position of 2 prints body 10.
    std::printf(
        "fighter: leg class %d weight %.2f radius %.3f walk %.4f run %.4f%s jump %.3f (speed %.5f thrust "
        "%.5f an update) turn %.3f deg dodge %.3f / %.3f head %.3f body %.3f\n",
        f.leg_class, fixed::to_double(f.total_weight), fixed::to_double(f.leg_radius),
        fixed::to_double(f.walk_rate), fixed::to_double(f.run_rate),
        f.walk_rate_scaled != 0 || f.run_rate_scaled != 0 ? " (clip rates)" : "",
        fixed::to_double(f.jump_power), fixed::to_double(f.jump_speed), fixed::to_double(f.jump_thrust),
        double(viewer_angle_degrees(f.turn_rate)), fixed::to_double(f.dodge_ground),
        fixed::to_double(f.dodge_air), fixed::to_double(f.head_height),
        fixed::to_double(f.head_height - f.position[1]));
}

// Hands the code back so that a caller can log and return in one statement. Setup uses 2 for bad
// pose, script or dance input and 1 for something that would not load or start.
int fail(const char* area, const std::string& error, int code)
{
    SDL_Log("%s: %s", area, error.c_str());
    return code;
}

} // namespace

// Returns 0 when the session is ready, 1 or 2 through fail, and -1 when the pose comparison was
// asked for and has run; in that case the mouse, sounds and HUD were not set up. The launch
// options are changed in place, so later code sees the pose file's and the script's values.
int viewer_setup(ViewerRun& run)
{
    LaunchOptions& options = *run.options;
    World& world = *run.world;
    Renderer& renderer = *run.battle.services.renderer;
    PackLibrary& packs = *run.battle.services.packs;
    std::string error;
    if (!options.pose_path.empty()) {
        if (!read_pose_file(run.pose, options.pose_path, error))
            return fail("pose", error, 2);
        // A capture waits for the last step, which a negative count never reaches.
        if (!options.capture_path.empty() && run.pose.steps < 0)
            return fail("pose",
                        options.pose_path + ": steps " + std::to_string(run.pose.steps) + " is below 0", 2);
        // Must come before stage_load, which takes the stage and build from these options. For a
        // capture it also sets frames to at least 1, so a script read afterwards keeps that count.
        apply_pose_options(run.pose, options);
        run.pose_given = true;
    }
    if (!options.script_path.empty()) {
        if (!read_input_script(run.script.lines, options.script_path, error))
            return fail("script", error, 2);
        // The viewer runs until the script's last step: a line below 0 or past a million
        // steps would hold it there for ever, with or without a capture.
        for (const InputScriptLine& line : run.script.lines) {
            if (line.steps < 0 || line.steps > kViewerScriptLineStepsMax)
                return fail("script",
                            options.script_path + ":" + std::to_string(line.line_number) + ": steps " +
                                std::to_string(line.steps) + " is outside 0 to " +
                                std::to_string(kViewerScriptLineStepsMax),
                            2);
        }
        const std::int32_t total = input_script_total_steps(run.script.lines);
        // The total matters only when it is about to set frames: at the int32 maximum the total +
        // 1 below would overflow. A frame count that was already given skips this test.
        if (options.frames < 1 && (total < 0 || total == std::numeric_limits<std::int32_t>::max()))
            return fail(
                "script",
                options.script_path + ": the steps add up to " + std::to_string(total) + ", out of range", 2);
        // A script with lines of 30 and 90 steps gives 121 frames.
        if (options.frames < 1)
            options.frames = total + 1;
    }

    run.battle.scenery = std::make_unique<Scenery>();
    Scenery& scenery = *run.battle.scenery;
    scenery_init(scenery);
    const std::uint64_t t0 = SDL_GetTicksNS();
    if (!stage_load(scenery, renderer, packs, options.stage, options.build, error, {}))
        return fail("start", error, 1);
    std::printf("load: %.1f ms\n", double(SDL_GetTicksNS() - t0) / kNsPerMs);
    scenery.day = options.day;
    if (!options.dance_path.empty()) {
        // The dancer is the stage's own fighter 0, shown only when no fight runs, and that is the
        // free camera's mode.
        if (!options.camera_set)
            return fail("dance", "needs --camera", 2);
        if (!dance_file_read(run.dance, options.dance_path, error))
            return fail("dance", error, 2);
        run.dance.white = options.dance_white;
        // Has to follow stage_load, because the tracks are built against the loaded fighter 0.
        if (!dance_tracks_build(run.dance, scenery.fighters[0], error))
            return fail("dance", error, 2);
        // The scenery keeps a pointer into run, so run.dance must stay in place for as long as the
        // scenery is drawn.
        scenery.dance = &run.dance;
        scenery.dance_clocks[0] = 0.0;
        scenery.dance_clocks[1] = 0.0;
        std::printf("dance: %d ticks, %zu channels\n", run.dance.ticks, run.dance.channels.size());
    }
    scenery.safe_area = options.safe_rect || run.pc_settings->values.safe_area != 0;

    if (!load_rand_table(packs.core(), error))
        return fail("start", error, 1);
    // The remainder keeps the start inside the random table. A negative seed would leave a
    // negative remainder, so it becomes 0 instead.
    world.random = options.seed < 0 ? 0 : options.seed % kRandTableSize;

    if (!fight_effects_start(run.battle, scenery, packs, renderer, options.stage, error))
        return fail("effects", error, 1);

    // This branch starts no battle, and the later tests of world.battle_data rely on that to pick
    // the stage-only drawing.
    if (options.camera_set) {
        world.camera.x = fixed::table_number_to_fixed(options.camera[0]);
        world.camera.y = fixed::table_number_to_fixed(options.camera[1]);
        world.camera.z = fixed::table_number_to_fixed(options.camera[2]);
        world.camera.yaw = degrees_to_angle(options.camera[3]);
        world.camera.pitch = degrees_to_angle(options.camera[4]);
    } else {
        double_tap_step_on(world, *run.framework);
        if (!viewer_battle_start(run.battle, world, options, error))
            return fail("battle", error, 1);
        // The battle start sets up the fighters, so moving them has to wait for it. It also has to
        // come before the snapshots below, or the first frame would show the old places.
        if (run.pose_given)
            print_pose(world, run.pose);
        std::printf("load: viewer battle in %.1f ms\n", double(SDL_GetTicksNS() - t0) / kNsPerMs);
        print_fighter_constants(world.fighters[0]);
        if (options.pose_compare) {
            pose_compare_run(scenery.fighters[0], *world.battle_data, options.build);
            return -1;
        }
        SDL_SetWindowRelativeMouseMode(run.window, true);
    }
    viewer_stage_events_init(world, options, scenery.stage_record);
    if (options.dummy_build >= 0)
        seat0_fighter_force_state(world);
    // viewer_step refreshes these matrices after its update; this call covers frames drawn before
    // the first step.
    stage_object_matrices_update(scenery.stage_objects, world.stage);
    // Both snapshots from the starting World, so the first frame draws the fighters.
    draw_frame_interpolate(*run.battle.services.fight_view, world, world);
    viewer_sounds_setup(run);

    // The free camera and a pose file's eye get no HUD, and then none is loaded. Every later use
    // of the HUD must test this flag first, as viewer_step and viewer_hud_drawn do.
    run.hud_used = !options.camera_set && !run.pose.has_eye;
    if (run.hud_used) {
        if (!ui_load(run.ui, renderer, packs, run.battle.services.audio, options.data_dir, error) ||
            !hud::hud_load(run.battle.hud, run.ui, world, error))
            return fail("hud", error, 1);
        run.ui.cadence = kHudCadence;
        ui_set_screen(run.ui, kViewerAnchorState);
        std::int32_t focus = run.battle.services.fight_view->follow_slot;
        // With no followed slot the HUD takes the fighter of seat 0, and slot 0 when that seat has
        // no fighter, so draw_view is not negative.
        if (focus < 0)
            focus = std::max(fighter_slot_of(world, 0), 0);
        run.battle.hud.draw_view = focus;
        // The bound is tested before the slot is read. A fighter with the computer seat gets no
        // countdown.
        if (focus < World::kFighters && world.fighters[focus].seat != kComputerSeat)
            hud::hud_start_countdown(run.battle.hud, hud::kViewerCountdown);
    }
    return 0;
}

// Advances the session by one simulation step. The order carries the meaning: gather input, copy
// the world, step it, then let the snapshots, HUD, effects, rumble and sounds react to the new
// state.
void viewer_step(ViewerRun& run)
{
    const LaunchOptions& options = *run.options;
    World& world = *run.world;
    SeatInputState& seat_input = *run.seat_input;
    const std::uint64_t start_ns = perf_now_ns();

    SeatReadContext context;
    context.relative_mouse = SDL_GetWindowRelativeMouseMode(run.window);
    seat_devices_refresh(*run.seats, *run.framework);
    // The context describes the fighters as they stand before this step, and it must be complete
    // before the devices are read with it.
    seat_fighter_context(world, context);
    read_player_input(seat_input, *run.framework, context);

    StepInput input;
    step_input_pack(input, *run.battle.services.fight_view);
    // Input is layered and the last writer wins: live pads first, then the script over seat 0,
    // then the pose scene over all four seats. With both a script and a pose file, the pose file
    // therefore decides.
    std::memcpy(input.pads, seat_input.pads, sizeof input.pads);
    for (int seat = 0; seat < 4; ++seat)
        input.aim[seat] = SeatAdjust{seat_input.aim_turn[seat], seat_input.aim_pitch[seat]};
    if (!run.script.lines.empty()) {
        input_script_step(input.pads[0], run.script);
        // Live aim is dropped for the scripted seat, so a moved mouse or stick cannot mix into a
        // scripted run.
        input.aim[0] = SeatAdjust{0, 0};
    }
    if (run.pose_given)
        pose_pads_to_step_input(run.pose, input);

    *run.previous = world;
    // Comes after the copy, so whatever it changes in the world falls into the difference between
    // previous and current, like the step's own changes.
    dev_hurt_injection(world);
    const std::uint64_t step_start_ns = perf_now_ns();
    world.step(input);
    perf_add_step_sample(perf_now_ns() - step_start_ns);
    print_world_hash(world, options.hash_every);
    // Needs the worlds on both sides of the step; frames drawn until the next step blend between
    // them by alpha.
    draw_frame_interpolate(*run.battle.services.fight_view, *run.previous, world);
    if (run.hud_used && !run.battle.no_hud_fx)
        hud::hud_update(run.battle.hud, run.ui, world);
    if (run.battle.scenery) {
        stage_anim_phases_advance(run.battle.scenery->stage_model_set.anim);
        stage_object_matrices_update(run.battle.scenery->stage_objects, world.stage);
    }
    if (run.battle.effects) {
        const std::uint64_t fx_start_ns = perf_now_ns();
        // Also takes both worlds, so it must run before the previous one gives up its battle data
        // at the end.
        fx_step_update(*run.battle.effects, *run.previous, world);
        perf_add_span(kPerfSpanEffects, perf_now_ns() - fx_start_ns);
    }
    viewer_rumble_step(run);
    viewer_sounds_step(run);

    // With a trace of 60 a line is printed whenever the step count is a multiple of 60. Testing
    // for above 0 first keeps the remainder from dividing by zero.
    if (options.trace > 0 && world.fighters[0].in_use != 0 && world.step_count % options.trace == 0) {
        const std::string line = step_trace_line(world);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    if (options.trace_ai > 0 && world.step_count % options.trace_ai == 0)
        print_ai_trace(world);
    if (options.trace > 0)
        fight_step_trace(world, options.trace);
    // Kept for last, because the snapshots and effects above were handed the previous world whole.
    // The next step's copy fills the pointer again; until then battle data must be reached through
    // run.world and not through run.previous.
    run.previous->battle_data.reset();
    perf_add_span(kPerfSpanSteps, perf_now_ns() - start_ns);
}

// Only the drawing stops under the developer's eye: hud_used stays set, so viewer_step goes on
// updating the HUD.
bool viewer_hud_drawn(const ViewerRun& run)
{
    // The developer's eye looks from outside the cockpit: no HUD over it.
    return run.hud_used && std::getenv(kDevEyeVariable) == nullptr;
}

void viewer_rumble_step(ViewerRun& run)
{
    // A run without the framework has no pads to shake.
    if (run.framework == nullptr)
        return;
    rumble_on_damage(run.rumble, *run.framework, *run.world);
    // Called on every step, whether or not new damage came in.
    rumble_tick(run.rumble, *run.framework, true);
}

// The rumble is ticked only from viewer_rumble_step, so when the steps stop this call is needed to
// end it.
void viewer_rumble_stop(ViewerRun& run)
{
    if (run.framework == nullptr)
        return;
    rumble_stop_all(run.rumble, *run.framework);
}

namespace {

// The frame's camera between the last two steps, then the pose file's or the developer's
// eye in its place.
void frame_camera(ViewerRun& run, const FightView& view, const Renderer& renderer, float alpha)
{
    // The order sets the priority: the interpolated camera, the follow update, the developer's eye
    // and last the pose file's eye, which wins when both are given. The records are filled before
    // either eye is applied, since both calls take them as input.
    camera_pose_interpolate(run.camera, view, alpha);
    for (int i = 0; i < kDrawFighterCount; ++i) {
        fighter_pose_interpolate(run.records[i], view, i, alpha);
        run.records[i].hidden = fighter_hidden_in_view(*run.world, i, -1) ? 1 : 0;
    }
    // The shake setting is a percentage: 50 becomes a factor of 0.5.
    camera_follow_update(run.camera, *run.world, fighter_slot_of(*run.world, 0),
                         float(renderer.settings.camera_shake) / 100.0f);
    // A pose scene with an eye carries its own field of view, so the blend with the setting is
    // left out for it, as it is for the free camera.
    if (run.world->battle_data && !run.pose.has_eye)
        camera_fov_blend(run.camera, kCameraModeSimulation, renderer.settings.fov);
    const char* eye = std::getenv(kDevEyeVariable);
    // The developer's eye is applied only while record 0 holds a fighter; otherwise the variable
    // changes nothing here.
    if (eye != nullptr && run.records[0].present != 0)
        dev_eye_apply(run.camera, run.records[0], eye);
    if (run.pose.has_eye)
        pose_camera_apply(run.pose, run.records, run.camera);
}

} // namespace

// Draws one frame and returns the renderer's result. alpha says how far the frame lies from the
// older snapshot towards the newer one, so several frames can be drawn between two steps.
bool viewer_frame_draw(ViewerRun& run, float alpha, const std::string& capture_path)
{
    Renderer& renderer = *run.battle.services.renderer;
    // Goes first because the HUD and the scene below both use the camera and records it leaves in
    // run.
    frame_camera(run, *run.battle.services.fight_view, renderer, alpha);
    viewer_sounds_listen(run);
    if (viewer_hud_drawn(run)) {
        // The viewer's Ui runs no front end: its lists start afresh with every frame's HUD.
        ui_begin_frame(run.ui);
        hud::HudView view;
        view.camera = run.camera;
        view.width = renderer.target_width;
        view.height = renderer.target_height;
        view.safe_area = run.battle.scenery && run.battle.scenery->safe_area ? 1 : 0;
        view.sway = float(renderer.settings.camera_shake) / 100.0f;
        hud::hud_draw(run.battle.hud, run.ui, *run.world, view, alpha);
        ui_draw_frame(run.ui);
    }
    // With no scenery the renderer still gets a frame, with an empty draw list, so the capture
    // path reaches it in this case too.
    if (!run.battle.scenery)
        return renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, capture_path);
    // A fight draws its fighters from the frame's records; the stage alone under the free
    // camera shows fighter 0 idling or dancing at the stage's entry point.
    const float time = float(run.world->step_count) + alpha;
    // The time runs on smoothly between steps: step 120 with an alpha of 0.25 gives 120.25. The
    // null snapshot marks the stage-only view.
    if (!run.world->battle_data)
        return scene_draw_view(*run.battle.scenery, renderer, run.camera, nullptr, capture_path, time, alpha);
    std::unique_ptr<DrawSnapshot> snapshot = std::make_unique<DrawSnapshot>();
    // The records are copied with the hidden flags frame_camera set. The snapshot is freed when
    // this function returns, so the draw call must be done with it by then.
    for (int i = 0; i < kDrawFighterCount; ++i)
        snapshot->fighters[i] = run.records[i];
    return scene_draw_view(*run.battle.scenery, renderer, run.camera, snapshot.get(), capture_path, time,
                           alpha);
}
