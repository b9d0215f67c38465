#pragma once

#include <string>

struct BattleRun;
struct Renderer;
struct State;
struct Ui;

// Draws one frame of the fight, interpolated by factor (0..1) between the last two steps;
// false with the reason in SDL_GetError().
bool draw_battle_frame(BattleRun& run, State& state, const std::string& capture_path, float factor);
// Adds the fight's HUD sprites to the Ui's sprite list for this frame.
void draw_battle_hud(BattleRun& run, State& state, Ui& ui, Renderer& renderer, float factor);
