#pragma once

#include "battle/hud/hud_view.h"

struct BattleRun;
struct FightView;
struct Renderer;
struct Ui;
struct World;

// The HUD's view of split-screen view i of the run's table: its seat's camera with the
// seat's widening, the renderer's target and shift, the view's places; no sway.
hud::HudView battle_view_hud(const BattleRun& run, const FightView& view, const Renderer& renderer, int i,
                             float blend);
// Every split-screen view's HUD (count clamped to 0..4), each for its seat's fighter, then
// the panel all views share.
void battle_views_hud_draw(BattleRun& run, const World& world, const FightView& view, Ui& ui,
                           const Renderer& renderer, float blend);
