#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/scenery.h"

class PackLibrary;
struct Audio;
struct FrontEnd;
struct Renderer;
struct State;
struct StepInput;
struct Ui;

// The running fight, owned by the game loop.
struct BattleRun {
    bool running = false;
    bool watch_only = false;      // started in mode 2: the players only watch
    bool replay = false;          // a replay plays
    bool replay_finished = false; // the replay ran out of recorded steps
    bool chatter = true;
    float seat_aims[8] = {}; // x and y of each seat, interleaved
    std::int32_t view = 0;
    std::int32_t replay_view = -1; // -1 outside replays
    std::unique_ptr<Scenery> scenery;
};

// Sets up a fight by the front end's start mode; false with the reason in error, and then
// the run may hold a partial fight that end_battle releases.
bool battle_run_start(BattleRun& battle, State& state, FrontEnd& front_end, Ui& ui, Renderer& renderer,
                      PackLibrary& packs, Audio* audio, std::string& error);
// One simulation tick of the running fight with that step input.
void battle_run_tick(BattleRun& battle, State& state, Ui& ui, Renderer& renderer, PackLibrary& packs,
                     Audio* audio, const StepInput& input);
// Stops the fight's sounds, keeps its replay, frees its scenery and clears its flags.
void end_battle(BattleRun& battle, State& state, Audio* audio);
// Draws one frame of the fight, interpolated by factor (0..1) between the last two steps;
// false with the reason in SDL_GetError().
bool draw_battle_frame(BattleRun& battle, State& state, Renderer& renderer, Audio* audio,
                       const std::string& capture_path, float factor);
// Adds the fight's HUD sprites to the Ui's sprite list for this frame.
void draw_battle_hud(BattleRun& battle, State& state, Ui& ui, Renderer& renderer, float factor);
