#include "battle/battle_run.h"

#include <SDL3/SDL_error.h>

// Fights are not in this build yet: every start fails and leaves nothing behind.

bool battle_run_start(BattleRun& battle, State& state, FrontEnd& front_end, Ui& ui, Renderer& renderer,
                      PackLibrary& packs, Audio* audio, std::string& error)
{
    (void)state;
    (void)front_end;
    (void)ui;
    (void)renderer;
    (void)packs;
    (void)audio;
    battle.running = false;
    error = "no fights in this build";
    return false;
}

void battle_run_tick(BattleRun& battle, State& state, Ui& ui, Renderer& renderer, PackLibrary& packs,
                     Audio* audio, const StepInput& input)
{
    (void)battle;
    (void)state;
    (void)ui;
    (void)renderer;
    (void)packs;
    (void)audio;
    (void)input;
}

void end_battle(BattleRun& battle, State& state, Audio* audio)
{
    (void)state;
    (void)audio;
    battle.scenery.reset();
    battle.running = false;
    battle.watch_only = false;
}

bool draw_battle_frame(BattleRun& battle, State& state, Renderer& renderer, Audio* audio,
                       const std::string& capture_path, float factor)
{
    (void)battle;
    (void)state;
    (void)renderer;
    (void)audio;
    (void)capture_path;
    (void)factor;
    SDL_SetError("no fight drawing in this build");
    return false;
}

void draw_battle_hud(BattleRun& battle, State& state, Ui& ui, Renderer& renderer, float factor)
{
    (void)battle;
    (void)state;
    (void)ui;
    (void)renderer;
    (void)factor;
}
