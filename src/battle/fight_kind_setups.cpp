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
    // A fight that never ran keeps no camera setting for the next one.
    world.battle_data.reset();
    end_battle(run, world, audio);
}
