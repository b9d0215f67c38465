#include "app/battle_draw.h"

#include "app/state.h"
#include "battle/run/battle_run.h"

// The game loop's battle drawing: the State's World and draw snapshots handed to the
// battle side, which cannot see the State itself.

bool draw_battle_frame(BattleRun& run, State& state, const std::string& capture_path, float factor)
{
    return battle_frame_draw(run, state.world, capture_path, factor);
}

void draw_battle_hud(BattleRun& run, State& state, Ui& ui, Renderer& renderer, float factor)
{
    battle_hud_draw(run, state.world, state.fight_view, ui, renderer, factor);
}
