/*
 * Runs a stand-alone viewer: it loads a stage with its effects, shows it from a fixed camera or
 * starts a battle in it, then steps and draws until told to stop. viewer_setup fills a ViewerRun
 * and answers 0 to go on, a negative number when the pose comparison already did the work, or a
 * positive exit code. The loop in run_viewer_battle feeds the update clock, viewer_update spends
 * it one step at a time, and frame_camera blends the last two steps by the fraction left over.
 */
#include "app/viewer_battle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_events.h>
#include <SDL3/SDL_mouse.h>
#include <SDL3/SDL_timer.h>

#include "app/capture_file_name.h"
#include "app/pose_options.h"
#include "app/state.h"
#include "app/viewer_dev_eye.h"
#include "app/viewer_fighter_slots.h"
#include "app/viewer_traces.h"
#include "audio/audio.h"
#include "battle/camera/battle_camera.h"
#include "battle/camera/camera_pose.h"
#include "battle/effects/effects_state.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/hud_layout_mode.h"
#include "battle/record/hash_lines.h"
#include "battle/run/battle_run_draw.h"
#include "battle/run/fighter_slot_of.h"
#include "battle/run/step_input_pack.h"
#include "battle/scene/fighter_draw_record.h"
#include "battle/scene/fighter_pose_interpolate.h"
#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "battle/viewer/battle_input_script.h"
#include "battle/viewer/dance_file.h"
#include "battle/viewer/dance_motion.h"
#include "battle/viewer/dance_tracks.h"
#include "battle/viewer/pose_camera.h"
#include "battle/viewer/pose_compare.h"
#include "battle/viewer/pose_file.h"
#include "battle/viewer/pose_scene.h"
#include "packs/pack_library.h"
#include "pc/frame_clock.h"
#include "pc/frame_pacing.h"
#include "pc/pc_settings.h"
#include "pc/player_input.h"
#include "pc/scripted_input.h"
#include "pc/seat_devices.h"
#include "pc/seat_input_state.h"
#include "pc/seat_read_context.h"
#include "pc/window_frame.h"
#include "render/renderer.h"
#include "tables/rand_table.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

constexpr double kUpdateSeconds = 1.0 / 60.0;
constexpr int kMaxUpdates = 8;
// The starting random index is kept below this: seed 2050 gives 3, and a negative seed gives 0.
constexpr std::int32_t kRandomTableSize = 2047;
// One in 16.16 fixed point; multiplying by it makes a fixed value, and dividing by it turns one
// back for printing.
constexpr double kOne = 65536.0;
constexpr double kNsPerMs = 1.0e6;
constexpr double kNsPerSecond = 1.0e9;
constexpr std::int32_t kHudCadence = 30;
constexpr std::int32_t kHudStartCountdown = 92;
constexpr const char* kDevEyeVariable = "GRAVELSTORM_DEV_EYE";

// 16.16 of a float, halves away from zero, saturated; not-a-number gives 0.
std::int32_t float_to_fixed(float value)
{
    // NaN fails every comparison, so without this check it would get past both range tests and
    // into a cast that is undefined for it.
    if (std::isnan(value))
        return 0;
    const double product = std::round(double(value) * kOne);
    // The range is tested before the cast, since converting an out-of-range double to an integer
    // is undefined. In range, 1.5 gives 98304.
    if (product >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (product <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(product);
}

std::int32_t degrees_to_angle(float degrees)
{
    // A full turn is 2^32 units, so angles wrap by themselves: 90 degrees gives 1073741824, -90
    // gives -1073741824, and 450 gives the same as 90. Going through the unsigned type keeps just
    // the low 32 bits.
    const float turns = degrees / 360.0f;
    return std::int32_t(std::uint32_t(std::llround(double(turns) * 4294967296.0)));
}

void print_fighter_constants(const FighterSlot& f)
{
    std::printf(
        "fighter: leg class %d weight %.2f radius %.3f walk %.4f run %.4f%s jump %.3f (speed %.5f thrust "
        "%.5f an update) turn %.3f deg dodge %.3f / %.3f head %.3f body %.3f\n",
        f.leg_class, f.total_weight / kOne, f.leg_radius / kOne, f.walk_rate / kOne, f.run_rate / kOne,
        f.walk_rate_scaled != 0 || f.run_rate_scaled != 0 ? " (clip rates)" : "", f.jump_power / kOne,
        f.jump_speed / kOne, f.jump_thrust / kOne, double(viewer_angle_degrees(f.turn_rate)),
        f.dodge_ground / kOne, f.dodge_air / kOne, f.head_height / kOne,
        (f.head_height - f.position[1]) / kOne);
}

// What the viewer owns for its run, destroyed in reverse order of creation.
struct ViewerRun {
    PoseScene pose;
    InputScript script;
    Scenery scenery;
    DanceMotion dance;
    std::unique_ptr<EffectsState> effects;
    Ui ui;
    BattleHud hud;
    // Set once in the setup; viewer_update moves the HUD only when it is true, as otherwise
    // neither ui nor hud was loaded.
    bool hud_used = false;
    CameraPose camera;
    FighterDrawRecord records[kDrawFighterCount];
    // Tells a pose read from a file from the default one, whose pads must not be put over the live
    // input.
    bool pose_given = false;
    std::unique_ptr<World> previous = std::make_unique<World>();
};

int fail(const char* area, const std::string& error, int code)
{
    // Handing the code back lets the setup report and leave in one statement. It uses 2 for a bad
    // option or an unusable input file named on the command line, and 1 for a failure to load or
    // start.
    std::fprintf(stderr, "%s: %s\n", area, error.c_str());
    return code;
}

int viewer_setup(ViewerRun& run, State& state, SDL_Window* window, Renderer& renderer, PackLibrary& packs,
                 Audio* audio, PcSettings& pc_settings)
{
    LaunchOptions& options = state.options;
    World& world = state.world;
    std::string error;
    if (!options.pose_path.empty()) {
        if (!read_pose_file(run.pose, options.pose_path, error))
            return fail("pose", error, 2);
        // A capture waits for the last step, which a negative count never reaches.
        if (!options.capture_path.empty() && run.pose.steps < 0)
            return fail("pose",
                        options.pose_path + ": steps " + std::to_string(run.pose.steps) + " is below 0", 2);
        apply_pose_options(run.pose, options);
        run.pose_given = true;
    }
    if (!options.script_path.empty()) {
        if (!read_input_script(run.script.lines, options.script_path, error))
            return fail("script", error, 2);
        const std::int32_t total = input_script_total_steps(run.script.lines);
        // A capture without a frame count takes its length from the script, so the total must not
        // be negative and must leave room for the one added below.
        if (!options.capture_path.empty() && options.frames < 1 &&
            (total < 0 || total == std::numeric_limits<std::int32_t>::max()))
            return fail("script",
                        options.script_path + ": the steps add up to " + std::to_string(total) +
                            ", out of range for --capture",
                        2);
        // A script of 120 steps gives 121 frames. Setting the count also makes the loop run at a
        // fixed step, even when nothing is captured.
        if (options.frames < 1)
            options.frames = total + 1;
    }

    scenery_init(run.scenery);
    // Both load times printed below are measured from here, so the battle's figure includes the
    // stage's.
    const std::uint64_t t0 = SDL_GetTicksNS();
    if (!stage_load(run.scenery, renderer, packs, options.stage, options.build, error))
        return fail("start", error, 1);
    std::printf("load: %.1f ms\n", double(SDL_GetTicksNS() - t0) / kNsPerMs);
    run.scenery.day = options.day;
    if (!options.dance_path.empty()) {
        // A dance is shown only with a fixed camera, the case in which no battle is started.
        if (!options.camera_set)
            return fail("dance", "needs --camera", 2);
        if (!dance_file_read(run.dance, options.dance_path, error))
            return fail("dance", error, 2);
        run.dance.white = options.dance_white;
        // The tracks are built against the scenery, so the stage has to be loaded by now.
        dance_tracks_build(run.dance, run.scenery);
        // The scenery keeps a plain pointer into this ViewerRun, as it does for the effects, so
        // the run must stay at one address while the scenery is in use.
        run.scenery.dance = &run.dance;
        run.scenery.dance_clocks[0] = 0.0;
        run.scenery.dance_clocks[1] = 0.0;
        std::printf("dance: %d ticks, %zu channels\n", run.dance.ticks, run.dance.channels.size());
    }
    run.scenery.safe_area = options.safe_rect || pc_settings.values.safe_area != 0;

    if (!load_rand_table(packs.core(), error))
        return fail("start", error, 1);
    world.random = options.seed < 0 ? 0 : options.seed % kRandomTableSize;

    run.effects = effects_state_create();
    if (!fx_load(*run.effects, packs, run.scenery, renderer, error))
        return fail("effects", error, 1);
    run.scenery.effects = run.effects.get();

    // A given camera replaces the battle: no fighters are started, the mouse stays free and no HUD
    // is loaded. Positions are converted to 16.16 and angles to 32-bit turns.
    if (options.camera_set) {
        world.camera.x = float_to_fixed(options.camera[0]);
        world.camera.y = float_to_fixed(options.camera[1]);
        world.camera.z = float_to_fixed(options.camera[2]);
        world.camera.yaw = degrees_to_angle(options.camera[3]);
        world.camera.pitch = degrees_to_angle(options.camera[4]);
    } else {
        if (!viewer_battle_start(state, run.scenery, renderer, packs, error))
            return fail("battle", error, 1);
        if (run.pose_given)
            print_pose(state, run.pose);
        std::printf("load: viewer battle in %.1f ms\n", double(SDL_GetTicksNS() - t0) / kNsPerMs);
        print_fighter_constants(world.fighters[0]);
        // The comparison needs the started battle's data but neither the HUD nor the mouse, so it
        // leaves here; the caller turns -1 into exit code 0.
        if (options.pose_compare) {
            pose_compare_run(run.scenery, *world.battle_data, options.build);
            return -1;
        }
        SDL_SetWindowRelativeMouseMode(window, true);
    }
    viewer_stage_events_init(world, options, run.scenery.stage_record);

    // The HUD belongs to the battle's own camera, so a fixed camera or a pose file with its own
    // eye goes without.
    run.hud_used = !options.camera_set && !run.pose.has_eye;
    if (run.hud_used) {
        if (!ui_load(run.ui, renderer, packs, audio, options.data_dir, error) ||
            !hud_load(run.hud, run.ui, world, error))
            return fail("hud", error, 1);
        run.ui.cadence = kHudCadence;
        std::int32_t focus = state.fight_view.follow_slot;
        // With no slot to follow, the HUD takes the slot found for 0, and a negative answer falls
        // back to slot 0.
        if (focus < 0)
            focus = std::max(fighter_slot_of(world, 0), 0);
        run.hud.focus_slot = focus;
        // The upper bound is tested before the array is read, and a fighter run by the computer
        // doesn't get the layout mode.
        if (focus < World::kFighters && world.fighters[focus].seat != kComputerSeat)
            hud_set_layout_mode(run.hud, kHudStartCountdown);
    }
    return 0;
}

// Runs one step: it reads the seats, builds the step input, steps the world, then updates the HUD
// and prints traces from the result. Input is layered, with later sources written over earlier
// ones: live pads first, then the script for seat 0, then the pose file's pads.
void viewer_update(ViewerRun& run, State& state, SDL_Window* window, BrindleHandle& framework,
                   SeatInputState& seat_input)
{
    const LaunchOptions& options = state.options;
    World& world = state.world;

    SeatReadContext context;
    // The mode is asked of SDL on each step rather than remembered, so the read follows the
    // window's actual state. seat_fighter_context then adds the fighters' side before the pads are
    // read.
    context.relative_mouse = SDL_GetWindowRelativeMouseMode(window);
    seat_devices_refresh(state.seats, framework);
    seat_fighter_context(state.world, context);
    read_player_input(seat_input, framework, context);

    StepInput input;
    step_input_pack(input, state.fight_view);
    std::memcpy(input.pads, seat_input.pads, sizeof input.pads);
    for (int seat = 0; seat < 4; ++seat)
        input.aim[seat] = SeatAdjust{seat_input.aim_turn[seat], seat_input.aim_pitch[seat]};
    if (!run.script.lines.empty()) {
        input_script_step(input.pads[0], run.script);
        // Seat 0 is driven by the script alone, so mouse aim must not leak into it.
        input.aim[0] = SeatAdjust{0, 0};
    }
    if (run.pose_given)
        pose_pads_to_step_input(run.pose, input);

    *run.previous = world;
    // The hash, the HUD and the traces all come after the step, so they describe the world it left
    // behind.
    world.step(input);
    print_world_hash(world, options.hash_every);
    if (run.hud_used)
        hud_update(run.hud, run.ui, world);

    // The test for a positive interval also keeps the remainder from dividing by zero. An interval
    // of 30 prints at steps 30, 60 and so on, as long as slot 0 is in use.
    if (options.trace > 0 && world.fighters[0].in_use != 0 && world.step_count % options.trace == 0) {
        const std::string line = step_trace_line(world);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    if (options.trace_ai > 0 && world.step_count % options.trace_ai == 0)
        print_ai_trace(world);
    run.previous->battle_data.reset();
}

// The frame's camera between the last two steps, then the pose file's or the developer's
// eye in its place.
void frame_camera(ViewerRun& run, const State& state, const Renderer& renderer, float alpha)
{
    // alpha is the share of a step still waiting in the clock; the camera and the fighters use the
    // same one, so they stay in line with each other.
    run.camera = snapshot_camera_between(state.fight_view.previous, state.fight_view.current, alpha);
    for (int i = 0; i < kDrawFighterCount; ++i)
        fighter_pose_interpolate(run.records[i], state.fight_view, i, alpha);
    // The field of view from the settings applies only to a battle camera; a pose file's eye is
    // left as the file has it.
    if (state.world.battle_data && !run.pose.has_eye)
        camera_fov_blend(run.camera, kCameraModeSimulation, renderer.settings.fov);
    // The order decides which eye wins: the developer's is placed relative to fighter record 0 and
    // so needs that record filled, and the pose file's comes last and overrides it.
    const char* eye = std::getenv(kDevEyeVariable);
    if (eye != nullptr && run.records[0].valid != 0)
        dev_eye_apply(run.camera, run.records[0], eye);
    if (run.pose.has_eye)
        pose_camera_apply(run.pose, run.records, run.camera);
}

} // namespace

int run_viewer_battle(State& state, SDL_Window* window, Renderer& renderer, PackLibrary& packs, Audio* audio,
                      BrindleHandle& framework, SeatInputState& seat_input, PcSettings& pc_settings)
{
    ViewerRun run;
    const int setup = viewer_setup(run, state, window, renderer, packs, audio, pc_settings);
    // The sign is tested first because a negative answer is a finished job, not an error code to
    // pass on.
    if (setup < 0)
        return 0; // the pose comparison stands in for the loop
    if (setup != 0)
        return setup;

    const LaunchOptions& options = state.options;
    const bool fixed = options.frames > 0;
    int result = 0;
    const FrameClock clock; // the wall clock
    double last = double(clock.now()) / kNsPerSecond;
    while (state.running) {
        const std::uint64_t frame_start = clock.now();
        const double now = double(frame_start) / kNsPerSecond;
        // A fixed run gains exactly one step a frame, whatever the drawing costs, so its frames
        // are repeatable: the clock goes from 0 to 1/60, one update runs, and alpha is 0.
        // Otherwise wall time is added, except while the window is out of focus with focus_pause
        // on; last moves on regardless, so that time isn't made up later.
        if (fixed)
            state.update_clock += kUpdateSeconds;
        else if (pc_settings.focused || !pc_settings.values.focus_pause)
            state.update_clock += now - last;
        scripted_input_inject(state.frame_number);

        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // A quit only clears the flag; the frame under way is still updated and drawn before
            // the loop ends.
            if (event.type == SDL_EVENT_QUIT)
                state.running = false;
            // Events that the window check takes for itself don't reach the game's input.
            if (window_frame_check(pc_settings, event))
                continue;
            pump_game_event(seat_input, framework, event);
            if (event.type == SDL_EVENT_GAMEPAD_ADDED)
                seat_devices_refresh(state.seats, framework);
        }

        // The cap keeps a slow frame from asking for ever more updates in the next one.
        for (int updates = 0; state.update_clock >= kUpdateSeconds && updates < kMaxUpdates; ++updates) {
            viewer_update(run, state, window, framework, seat_input);
            state.update_clock -= kUpdateSeconds;
            ++state.update_number;
        }
        // What the cap left over is dropped down to one step. After a 0.5 s stall 30 updates are
        // due, 8 run, and the remaining 0.37 s shrinks to 1/60. This also keeps alpha from going
        // above 1.
        state.update_clock = std::min(state.update_clock, kUpdateSeconds);
        if (audio != nullptr)
            audio_update(*audio);

        const float alpha = float(state.update_clock / kUpdateSeconds);
        // Worked out before drawing because the capture's file name depends on whether this is the
        // last frame. With 121 frames it turns true at frame number 120; the sum is done in 64
        // bits so that it can't overflow.
        const bool quit_after = fixed && std::int64_t(state.frame_number) + 1 >= options.frames;
        frame_camera(run, state, renderer, alpha);
        const std::string capture_path = capture_file_name(options, state.frame_number, quit_after);
        FrameDescription frame = renderer.default_frame;
        if (!renderer_draw_frame(renderer, frame, RenderLists{}, capture_path)) {
            // A scripted run must see the failure, so it ends the viewer with 1.
            std::fprintf(stderr, "draw: %s\n", SDL_GetError());
            result = 1;
            break;
        }
        // Only a frame that was drawn is counted; a failed one has already left the loop.
        ++state.frame_number;
        if (quit_after)
            state.running = false;
        frame_limit_wait(pc_settings, clock, frame_start, fixed, false);
        // The start of this frame is kept, not its end, so the time spent drawing and waiting is
        // part of the next frame's share.
        last = now;
    }
    return result;
}
