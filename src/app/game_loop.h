#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/route_runner.h"
#include "base/sprite_quad.h"
#include "battle/run/battle_run.h"
#include "battle/viewer/battle_input_script.h"
#include "battle/viewer/viewer_run.h"
#include "frontend/front_end.h"
#include "pc/seats/seat_rumble.h"
#include "pc/window/frame_clock.h"
#include "ui/ui.h"

class PackLibrary;
struct Audio;
struct BrindleHandle;
struct PcSettings;
struct Renderer;
struct SDL_Window;
struct SeatInputState;
struct State;

inline constexpr double kUpdateSeconds = 1.0 / 60.0;
inline constexpr int kMaxUpdatesPerFrame = 8;
inline constexpr int kMaxStepsPerFrame = 8;
inline constexpr int kMaxFramesPerStep = 16;

// The game run's aggregate, in the frame loop's automatic storage.
struct GameLoop {
    State* state = nullptr;
    SDL_Window* window = nullptr;
    Renderer* renderer = nullptr;
    PackLibrary* packs = nullptr;
    Audio* audio = nullptr; // null when the game runs silent
    BrindleHandle* framework = nullptr;
    SeatInputState* seat_input = nullptr;
    PcSettings* pc_settings = nullptr;
    Ui ui;
    FrontEnd front_end;
    BattleRun battle;
    SeatRumble rumble;
    std::vector<SpriteQuad> kept_sprites; // the menus of the last rebuild, redrawn under a fight
    InputScript battle_script;
    RouteRunner route;
    std::string error;
    bool capture_run = false;
    std::int32_t steps_per_frame = 1; // GRAVELSTORM_DEV_FAST
    std::int32_t frames_per_step = 1; // GRAVELSTORM_DEV_BETWEEN
    std::int32_t between_counter = 0; // frames drawn between the steps of a capture run
    bool sprites_rebuilt = false;
    std::int32_t half_rate_counter = 0;
    std::uint16_t carried_buttons = 0; // pressed on a skipped half-rate update
    double last_clock = 0.0;           // seconds
    std::int32_t last_scripted_update = -1;
    bool escape_latch = false;
    bool mouse_captured = false;
    FrameClock clock;                  // the wall clock; tests put their own here
    int exit_code = 0;                 // what the loop ends with
    std::unique_ptr<ViewerRun> viewer; // the battle viewer's run in place of the game's; null in a game run
};

// The game's frame loop; its result is the process exit code (0 after a quit, 1 when the
// game could not start or a frame or fight failed, 2 when a battle script or route file
// can't be read).
int run_game_loop(State& state, SDL_Window* window, Renderer& renderer, PackLibrary& packs, Audio* audio,
                  BrindleHandle& framework, SeatInputState& seat_input, PcSettings& pc_settings);
// The battle viewer on the game loop's frames and fixed step, in place of the game; its
// result is the process exit code (0 at the end, 1 when loading or drawing failed, 2 for an
// unreadable pose file, script or dance option).
int run_viewer_loop(State& state, SDL_Window* window, Renderer& renderer, PackLibrary& packs, Audio* audio,
                    BrindleHandle& framework, SeatInputState& seat_input, PcSettings& pc_settings);
// Hands every waiting SDL event to the window, the front end, the framework and the seats.
void pump_events(GameLoop& loop);
// Binds the battle run's services once: the loop's renderer, packs, front end, menu UI
// and audio, and the State's draw snapshots; and the menus' trophy scene. The pointers
// must be set.
void bind_fight_services(GameLoop& loop);
// Starts a game run on a loop whose pointers are set: 0 ready, 1 failed, 2 unreadable file.
int game_start(GameLoop& loop);
// Releases everything the aggregate owns.
void app_teardown(GameLoop& loop);
// One frame: clock, events, updates, drawing. False when the loop ends with this frame.
bool run_frame(GameLoop& loop);
// One frame of the viewer's run: clock, events, its fixed steps, drawing. False when the
// loop ends with this frame.
bool run_viewer_frame(GameLoop& loop);

// The frame's addition to the update clock (the wall clock, or the fixed step of a capture run).
void advance_update_clock(GameLoop& loop, double now_seconds);
// How far the picture stands between the last two updates, 0..1.
float frame_interpolation(const GameLoop& loop);
// The random-table index a run starts at.
std::int32_t random_index_for_seed(std::int32_t seed, bool capture_run, std::uint64_t now_ns);
// The capture-run stepping switches from GRAVELSTORM_DEV_FAST and GRAVELSTORM_DEV_BETWEEN.
void read_stepping_switches(GameLoop& loop);
