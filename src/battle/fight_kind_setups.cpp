#include "battle/fight_kind_setups.h"

#include "battle/battle_run.h"
#include "frontend/front_end.h"
#include "render/renderer_groups.h"
#include "world/world.h"

void battle_start_undo(BattleRun& run, World& world, Audio* audio)
{
    if (run.vs) {
        world.rumble[run.vs_saved_group_index] = run.vs_saved_group;
        run.vs = false;
    }
    end_battle(run, world, audio);
}
