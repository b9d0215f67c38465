/*
 * Runs the game and the battle viewer as two frame loops over one GameLoop, which holds pointers
 * to what main owns and itself owns what a run creates. Both loops follow the same course: bind
 * and set up, repeat a frame while state.running holds, then tear down and return an exit code. A
 * frame adds time to state.update_clock, pumps SDL events, takes fixed 1/60 s updates out of that
 * clock, and draws with the remainder as the interpolation factor. In a capture run the clock
 * moves by fixed amounts instead of wall time.
 */
#include "app/game_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_events.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_mouse.h>

#include "app/battle_draw.h"
#include "app/capture_file_name.h"
#include "app/dev_entry.h"
#include "app/pref_folder.h"
#include "app/state.h"
#include "app/update_step.h"
#include "audio/audio.h"
#include "audio/audio_paced_mix.h"
#include "battle/run/fight_mouse_keys_event.h"
#include "battle/scene/stand_scene_draw_calls.h"
#include "battle/scene/trophy_scene_calls.h"
#include "battle/viewer/viewer_battle.h"
#include "battle/viewer/viewer_sounds.h"
#include "frontend/dev_switches.h"
#include "frontend/pc_config/art_text.h"
#include "frontend/pc_config/report_overlay.h"
#include "packs/pack_library.h"
#include "pc/input/player_input.h"
#include "pc/input/scripted_input.h"
#include "pc/seats/seat_devices.h"
#include "pc/seats/seat_input_state.h"
#include "pc/seats/seat_table.h"
#include "pc/settings/pc_settings.h"
#include "pc/window/frame_pacing.h"
#include "pc/window/window_frame.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"
#include "report/reports.h"
#include "tables/rand_table_load.h"
#include "tables/story_operations.h"
#include "ui/stand/model_stand_scene.h"
#include "ui/ui_frame.h"
#include "world/data/battle_roster.h"
#include "world/data/battle_schedule.h"
#include "world/fixed/rand_table.h"
#include "world/flow/rumble_entries.h"

namespace {

constexpr double kNsPerSecond = 1.0e9;
constexpr std::int32_t kVersusStartState = 6;
constexpr std::int32_t kVersusBuilds[3] = {1082, 1081, 1083};
constexpr std::int32_t kPlaceholderPadBase = -100;
constexpr std::int32_t kFinishedFadeOut = 2;

double seconds_of(std::uint64_t ns)
{
    // A double counts whole nanoseconds exactly up to 2^53, about 104 days, so the difference
    // between two frame times stays far finer than a frame.
    return double(ns) / kNsPerSecond;
}

// A base-10 environment number clamped to 1..high; 1 when unset.
std::int32_t env_count(const char* name, std::int32_t high)
{
    const char* text = std::getenv(name);
    if (text == nullptr)
        return 1;
    // strtol gives 0 for text without a leading number, and the clamp lifts that to 1. With high
    // at 8, "12" gives 8 and "abc" gives 1. The clamp works on the long, before the narrowing
    // cast.
    const long value = std::strtol(text, nullptr, 10);
    return std::int32_t(std::clamp<long>(value, 1, high));
}

// Keeps the slash so a file name can be appended directly: "shots/run/a.png" gives "shots/run/",
// while a bare "a.png" gives an empty string.
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The step that failed must have filled loop.error. The 1 goes back through game_start as the exit
// code. Unreadable script and route files return 2 without coming through here, so they are logged
// but not queued as reports.
int start_failed(GameLoop& loop)
{
    SDL_Log("start: %s", loop.error.c_str());
    queue_report("startup", "start: " + loop.error, {}, {});
    return 1;
}

// Seats the players of a versus start without the menus. It overwrites options.start_state, so
// game_start must call it before reading that value.
void start_versus(GameLoop& loop)
{
    State& state = *loop.state;
    FrontEnd& front_end = loop.front_end;
    SDL_Event event;
    // Drains the queue into the framework first, so pads whose arrival is still waiting there are
    // known before the refresh below lists the devices.
    while (SDL_PollEvent(&event))
        pump_game_event(*loop.seat_input, *loop.framework, event);
    seat_table_clear(state.seats);
    seat_devices_refresh(state.seats, *loop.framework);
    const int seats = std::min(state.options.vs, kSeatCount);
    for (int i = 0; i < seats; ++i) {
        DeviceKey device = kKeyboardDevice;
        if (i > 0) {
            const std::size_t pad = std::size_t(i - 1);
            const auto& pads = state.seats.connected_pads;
            // The keyboard takes the first place, so player i uses pad i - 1. With vs at 3 and one
            // pad connected, i = 1 gets pads[0] and i = 2 gets the placeholder -102. Subtracting i
            // keeps the placeholders distinct, so two absent pads are not the same device.
            device = DeviceKey{kDeviceGamepad, pad < pads.size() ? pads[pad] : kPlaceholderPadBase - i};
        }
        const int seat = seat_join(state.seats, device);
        // The joined seat indexes the arrays below and need not equal i, so a result outside the
        // seat range is skipped.
        if (seat >= 0 && seat < kSeatCount) {
            front_end.vs.joined[std::size_t(seat)] = 1;
            front_end.vs.stock_loadout[std::size_t(seat)] = kVersusBuilds[i % 3];
            front_end.vs.saved_index[std::size_t(seat)] = -1;
        }
    }
    front_end.vs.area = state.options.stage;
    front_end.vs.versus_active = 1;
    state.options.start_state = kVersusStartState;
}

// The viewer has no menus: it takes the window, the framework, the seats and the free
// camera's keys and mouse look only.
void pump_loop_events(GameLoop& loop, bool menus)
{
    State& state = *loop.state;
    SDL_Event event;
    // The window is asked first, then the menus, and either can take an event from the handlers
    // after it by returning true. A quit clears running but still passes down the chain; the frame
    // functions act on the flag later.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_EVENT_QUIT)
            state.running = false;
        // A capture run's pictures and sound follow its updates, not the desktop's focus
        // (which would mute it).
        const bool focus =
            event.type == SDL_EVENT_WINDOW_FOCUS_LOST || event.type == SDL_EVENT_WINDOW_FOCUS_GAINED;
        if (!(focus && loop.capture_run) && window_frame_check(*loop.pc_settings, event))
            continue;
        if (menus && front_end_key_event(loop.front_end, loop.ui, event))
            continue;
        pump_game_event(*loop.seat_input, *loop.framework, event);
        // Comes after pump_game_event, so the framework has already been told of the new pad when
        // the device list is rebuilt.
        if (event.type == SDL_EVENT_GAMEPAD_ADDED)
            seat_devices_refresh(state.seats, *loop.framework);
        if (!menus) {
            fight_mouse_keys_event(state.fight_view, event, loop.window);
            continue;
        }
        pointer_handle_event(loop.ui.pointer, event, loop.window);
        SeatDeviceEvent press;
        if (seat_key_event(event, press))
            state.seat_events.push_back(press);
    }
}

void pump_viewer_events(GameLoop& loop)
{
    pump_loop_events(loop, false);
}

// Hands this frame's menu lists to the renderer; without a fight or an update it keeps
// what it was handed last.
void hand_over_menus(GameLoop& loop, int updates, float factor)
{
    Ui& ui = loop.ui;
    BattleRun& battle = loop.battle;
    // The number of sprites that outlive this frame. It is taken before the art text is added and
    // leaves out the HUD, so frames drawn between two rebuilds don't pile up copies of either.
    std::size_t keep = 0;
    bool hand_over = false;
    if (battle.active) {
        // Starts again from the saved menu sprites, because the HUD is drawn on top of them in
        // every fight frame, updates or not.
        ui.draw_list = loop.kept_sprites;
        for (int seat = 0; seat < 4; ++seat) {
            // Turn and pitch are stored in pairs: seat 2 fills entries 4 and 5.
            battle.seat_aims[2 * seat] = loop.seat_input->pending_turn[seat];
            battle.seat_aims[2 * seat + 1] = loop.seat_input->pending_pitch[seat];
        }
        draw_battle_hud(battle, *loop.state, ui, *loop.renderer, factor);
        // Read again after the HUD draw: if the fight is no longer active by now, the frame falls
        // back to the menu rule below.
        if (battle.active) {
            keep = loop.kept_sprites.size();
            hand_over = true;
        }
    }
    if (!hand_over && updates >= 1) {
        keep = ui.draw_list.size();
        hand_over = true;
    }
    if (!hand_over)
        return;
    gs_art_text_draw(ui, loop.front_end.glyph_art, *loop.pc_settings);
    ui.screen_offset_x = loop.state->game_options.screen_adjust_x;
    ui.screen_offset_y = loop.state->game_options.screen_adjust_y;
    ui_draw_frame(ui);
    // The text and HUD sprites of this frame go again before the next one.
    ui.draw_list.resize(keep);
}

std::string frame_capture_path(GameLoop& loop, bool final_frame)
{
    // The sources in falling priority are a route shot, the run's own capture, then a report's
    // screenshot, which is asked for only when nothing else named a path. An empty result means no
    // picture is wanted.
    const LaunchOptions& options = loop.state->options;
    std::string path;
    if (final_frame)
        path = options.capture_path;
    else if (loop.capture_run)
        path = capture_file_name(options, loop.state->frame_number, false);
    // A pending route shot wins, on the final frame too: it is asked for once.
    if (!loop.route.shot_path.empty())
        path = loop.route.shot_path;
    if (path.empty())
        path = report_shot_request(loop.front_end);
    loop.route.shot_path.clear();
    return path;
}

} // namespace

void pump_events(GameLoop& loop)
{
    pump_loop_events(loop, true);
}

std::int32_t random_index_for_seed(std::int32_t seed, bool capture_run, std::uint64_t now_ns)
{
    // Any seed wraps into the table. Without one, a capture run starts at 0 so that it can be
    // repeated, and an ordinary run takes its start from the clock; the modulo comes before the
    // cast, so the value fits.
    if (seed >= 0)
        return seed % kRandTableSize;
    if (capture_run)
        return 0;
    return std::int32_t(now_ns % std::uint64_t(kRandTableSize));
}

void read_stepping_switches(GameLoop& loop)
{
    loop.capture_run = loop.state->options.frames > 0;
    loop.steps_per_frame = env_count("GRAVELSTORM_DEV_FAST", kMaxStepsPerFrame);
    loop.frames_per_step = env_count("GRAVELSTORM_DEV_BETWEEN", kMaxFramesPerStep);
}

void advance_update_clock(GameLoop& loop, double now_seconds)
{
    State& state = *loop.state;
    const PcSettings& settings = *loop.pc_settings;
    if (!loop.capture_run) {
        // The viewer has no pause menu to open: out of focus it holds its clock and its pads.
        if (!loop.viewer || settings.focused || !settings.values.focus_pause)
            state.update_clock += now_seconds - loop.last_clock;
        else
            viewer_rumble_stop(*loop.viewer);
    } else if (loop.frames_per_step <= 1) {
        // With steps_per_frame at 3 each frame adds 3/60 s, enough for three updates.
        state.update_clock += loop.steps_per_frame * kUpdateSeconds;
    } else {
        // In-between frames only move the picture; every B-th frame takes the step.
        loop.between_counter = (loop.between_counter + 1) % loop.frames_per_step;
        // Sets the clock instead of adding to it. With frames_per_step at 4 the frames stand at
        // 1/240, 2/240 and 3/240 s, all short of an update, giving factors 0.25, 0.5 and 0.75; the
        // fourth gets whole steps.
        if (loop.between_counter != 0)
            state.update_clock = double(loop.between_counter) / (60.0 * loop.frames_per_step);
        else
            state.update_clock = loop.steps_per_frame * kUpdateSeconds;
    }
    // Stored on every path, also while the viewer holds its clock, so the time spent out of focus
    // isn't added in one jump on return.
    loop.last_clock = now_seconds;
}

float frame_interpolation(const GameLoop& loop)
{
    // A paused fight is shown exactly at its latest update. Otherwise the clock's remainder
    // decides: 0.0125 s gives 0.75. Callers cap the clock at one update first, which keeps the
    // factor from passing 1.
    if (loop.battle.active && loop.front_end.pause_open)
        return 1.0f;
    return float(loop.state->update_clock / kUpdateSeconds);
}

void bind_fight_services(GameLoop& loop)
{
    // The services hold addresses of members of this GameLoop, so it must stay in place while the
    // battle can use them.
    loop.battle.services = {loop.renderer,
                            loop.packs,
                            &loop.front_end.schedule,
                            &loop.ui,
                            loop.audio,
                            &loop.state->fight_view,
                            &loop.front_end.roster,
                            loop.pc_settings};
    loop.ui.trophies = trophy_scene_calls();
    model_stand_bind_scene(*loop.front_end.stand, stand_scene_draw_calls());
}

int game_start(GameLoop& loop)
{
    State& state = *loop.state;
    LaunchOptions& options = state.options;
    FrontEnd& front_end = loop.front_end;
    front_end.pc_settings = loop.pc_settings;
    front_end.window = loop.window;
    // Both input files are read before anything is loaded, so a bad path ends the start early.
    if (!options.battle_script_path.empty() &&
        !read_input_script(loop.battle_script.lines, options.battle_script_path, loop.error)) {
        SDL_Log("battle script: %s", loop.error.c_str());
        return 2;
    }
    if (!options.route_path.empty() && !read_route_file(loop.route, options.route_path, loop.error)) {
        SDL_Log("route: %s", loop.error.c_str());
        return 2;
    }
    loop.route.shot_folder = folder_of(options.capture_path);

    if (!load_rand_table(loop.packs->core(), loop.error))
        return start_failed(loop);
    state.world.random = random_index_for_seed(options.seed, options.frames > 0, loop.clock.now());
    front_end.seats = &state.seats;
    front_end.seat_events = &state.seat_events;
    front_end.world = &state.world;
    // The same user folder as the data, the logs and the settings: the saves go under it.
    front_end.user_folder = pref_folder();
    // The order matters: the front end begins on the loaded UI, and the seats, world and user
    // folder set above must be in place by then. Whichever call fails leaves its reason in
    // loop.error.
    if (!ui_load(loop.ui, *loop.renderer, *loop.packs, loop.audio, options.data_dir, loop.error) ||
        !front_end_begin(front_end, loop.ui, state, state.game_options, loop.error))
        return start_failed(loop);

    if (options.vs >= 1)
        start_versus(loop);
    // Read only now because start_versus may have just set it. A negative value skips this whole
    // block.
    const std::int32_t start_state = options.start_state;
    if (start_state >= 0) {
        front_end.pending_state = start_state;
        story_begin(state.world.story, front_end.schedule, 0);
        equip_slot_loadouts(state.world, front_end.schedule, front_end.roster, 0);
        apply_dev_progress(front_end);
        std::string entry_error;
        const std::optional<std::int32_t> entry =
            parse_dev_entry(std::getenv(kDevEntryVariable), front_end.roster.loadouts.size(), entry_error);
        // A malformed entry is logged and the start goes on.
        if (!entry_error.empty())
            SDL_Log("%s", entry_error.c_str());
        dev_force_entry(state.world, front_end.roster, entry);
        loop.ui.fade_phase = kFinishedFadeOut;
    }

    read_stepping_switches(loop);
    // Taken last, so loading time doesn't count as elapsed play time in the first frame.
    loop.last_clock = seconds_of(loop.clock.now());
    return 0;
}

bool run_frame(GameLoop& loop)
{
    State& state = *loop.state;
    const LaunchOptions& options = state.options;
    const std::uint64_t now = loop.clock.now();
    frame_heartbeat();
    advance_update_clock(loop, seconds_of(now));
    pump_events(loop);
    const int updates = poll_frame_input(loop);
    // Drops any backlog beyond one update, so a long stall slows the game instead of making it
    // race to catch up.
    state.update_clock = std::min(state.update_clock, kUpdateSeconds);
    if (!state.running)
        return false;

    // Must come before hand_over_menus, which replaces the draw list during a fight and adds HUD
    // and text to it.
    if (loop.sprites_rebuilt)
        loop.kept_sprites = loop.ui.draw_list;
    const float factor = frame_interpolation(loop);
    hand_over_menus(loop, updates, factor);
    if (loop.ui.pointer.present)
        SDL_ShowCursor();
    else
        SDL_HideCursor();
    if (loop.audio != nullptr)
        audio_update(*loop.audio);

    // Frame numbers start counting before the increment below: with frames at 60, the frame
    // numbered 59 is the last.
    const bool final_frame =
        loop.route.quit || (loop.capture_run && std::int64_t(state.frame_number) + 1 >= options.frames);
    const std::string capture_path = frame_capture_path(loop, final_frame);
    bool drawn = false;
    if (loop.battle.active) {
        drawn = draw_battle_frame(loop.battle, state, capture_path, factor);
    } else {
        FrameParams frame = loop.renderer->default_frame;
        frame.safe_area_scissor = 1;
        ui_frame_clear_colour(loop.ui, frame);
        // The menus' 3D models (stand machines, trophies) are the menu frame's whole scene.
        const SceneDrawList none;
        drawn = renderer_draw_frame(*loop.renderer, frame, loop.ui.model_shown ? loop.ui.model_draws : none,
                                    capture_path);
    }
    if (!drawn) {
        // Copied at once, since later SDL calls may overwrite the error text.
        const std::string reason = SDL_GetError();
        SDL_Log("draw: %s", reason.c_str());
        queue_report("renderer", "draw: " + reason, {}, {});
        loop.exit_code = 1;
        return false;
    }
    ++state.frame_number;
    if (final_frame)
        state.running = false;
    frame_limit_wait(*loop.pc_settings, loop.clock, now, loop.capture_run,
                     !loop.battle.active || loop.front_end.pause_open);
    return state.running;
}

bool run_viewer_frame(GameLoop& loop)
{
    State& state = *loop.state;
    const LaunchOptions& options = state.options;
    const std::uint64_t now = loop.clock.now();
    advance_update_clock(loop, seconds_of(now));
    scripted_input_inject(state.frame_number);
    pump_viewer_events(loop);
    // After a 0.2 s stall, 12 updates are due: 8 run here, the cap below keeps one of the
    // remaining four for the next frame, and three are dropped.
    for (int updates = 0; state.update_clock >= kUpdateSeconds && updates < kMaxUpdatesPerFrame; ++updates) {
        viewer_step(*loop.viewer);
        state.update_clock -= kUpdateSeconds;
        ++state.update_number;
        if (loop.audio != nullptr)
            audio_paced_update(*loop.audio);
    }
    state.update_clock = std::min(state.update_clock, kUpdateSeconds);
    if (loop.audio != nullptr)
        audio_update(*loop.audio);

    const float factor = frame_interpolation(loop);
    const bool final_frame = loop.capture_run && std::int64_t(state.frame_number) + 1 >= options.frames;
    const std::string capture_path = capture_file_name(options, state.frame_number, final_frame);
    if (!viewer_frame_draw(*loop.viewer, factor, capture_path)) {
        // A scripted run must see the failure, so it ends the viewer with 1.
        SDL_Log("draw: %s", SDL_GetError());
        loop.exit_code = 1;
        return false;
    }
    ++state.frame_number;
    if (final_frame)
        state.running = false;
    frame_limit_wait(*loop.pc_settings, loop.clock, now, loop.capture_run, false);
    return state.running;
}

// Also runs after a failed start and for the viewer, whose front end was never begun. The battle
// goes before the front end and UI that its services point into.
void app_teardown(GameLoop& loop)
{
    loop.error = std::string();
    loop.route = RouteRunner{};
    loop.battle_script = InputScript{};
    loop.kept_sprites = std::vector<SpriteQuad>();
    loop.rumble = SeatRumble{};
    loop.battle = BattleRun{}; // its scenery goes with it
    front_end_release(loop.front_end);
    loop.ui = Ui{};
    loop.viewer.reset();
}

int run_game_loop(State& state, SDL_Window* window, Renderer& renderer, PackLibrary& packs, Audio* audio,
                  BrindleHandle& framework, SeatInputState& seat_input, PcSettings& pc_settings)
{
    GameLoop loop_storage{};
    GameLoop* loop = &loop_storage;
    loop->state = &state;
    loop->window = window;
    loop->renderer = &renderer;
    loop->packs = &packs;
    loop->audio = audio;
    loop->framework = &framework;
    loop->seat_input = &seat_input;
    loop->pc_settings = &pc_settings;
    bind_fight_services(*loop);
    const int started = game_start(*loop);
    if (started != 0) {
        app_teardown(*loop);
        return started;
    }
    while (state.running && run_frame(*loop)) {
    }
    front_end_end(loop->front_end, loop->ui);
    // A quit can arrive in mid-fight. Rumble is stopped here while the framework is still running;
    // main shuts it down after this function returns.
    if (loop->battle.active) {
        rumble_stop_all(loop->rumble, framework);
        end_battle(loop->battle, state.world);
    }
    const int result = loop->exit_code;
    app_teardown(*loop);
    return result;
}

int run_viewer_loop(State& state, SDL_Window* window, Renderer& renderer, PackLibrary& packs, Audio* audio,
                    BrindleHandle& framework, SeatInputState& seat_input, PcSettings& pc_settings)
{
    GameLoop loop{};
    loop.state = &state;
    loop.window = window;
    loop.renderer = &renderer;
    loop.packs = &packs;
    loop.audio = audio;
    loop.framework = &framework;
    loop.seat_input = &seat_input;
    loop.pc_settings = &pc_settings;
    loop.viewer = std::make_unique<ViewerRun>();
    ViewerRun& viewer = *loop.viewer;
    viewer.world = &state.world;
    viewer.options = &state.options;
    viewer.seats = &state.seats;
    viewer.window = window;
    viewer.framework = &framework;
    viewer.seat_input = &seat_input;
    viewer.pc_settings = &pc_settings;
    // The viewer's fight has no front end.
    viewer.battle.services = {&renderer, &packs, nullptr, &viewer.ui, audio, &state.fight_view};
    const int setup = viewer_setup(viewer);
    if (setup != 0) {
        app_teardown(loop);
        return setup < 0 ? 0 : setup; // the pose comparison stands in for the loop
    }
    // The set-up may have set the run's length from the pose file or the script.
    loop.capture_run = state.options.frames > 0;
    loop.last_clock = seconds_of(loop.clock.now());
    while (state.running && run_viewer_frame(loop)) {
    }
    // These use the ViewerRun that app_teardown destroys, so they must come before it.
    viewer_rumble_stop(viewer);
    viewer_sounds_stop(viewer);
    const int result = loop.exit_code;
    app_teardown(loop);
    return result;
}
