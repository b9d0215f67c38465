/*
 * Stands in for the fight's drawing: the frame call draws nothing and fails with a message in
 * SDL's error string, while the HUD call returns without adding sprites.
 */
#include "battle/battle_run.h"

#include <SDL3/SDL_error.h>

// Fights are not drawn in this build yet.

bool draw_battle_frame(BattleRun& run, State& state, Renderer& renderer, Audio* audio,
                       const std::string& capture_path, float factor)
{
    (void)run;
    (void)state;
    (void)renderer;
    (void)audio;
    (void)capture_path;
    (void)factor;
    SDL_SetError("no fight drawing in this build");
    return false;
}

void draw_battle_hud(BattleRun& run, State& state, Ui& ui, Renderer& renderer, float factor)
{
    (void)run;
    (void)state;
    (void)ui;
    (void)renderer;
    (void)factor;
}
