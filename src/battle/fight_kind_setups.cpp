#include "battle/fight_kind_setups.h"

#include "battle/battle_run.h"
#include "frontend/front_end.h"
#include "render/renderer_groups.h"
#include "world/world.h"

bool replay_start(BattleRun& run, World& world, FrontEnd& front_end, Renderer& renderer, PackLibrary& packs,
                  Audio* audio, std::string& error)
{
    (void)world;
    (void)renderer;
    (void)packs;
    (void)audio;
    run.front_end = &front_end;
    error = "replay: no recorded fight";
    return false;
}

void battle_start_undo(BattleRun& run, World& world, Audio* audio)
{
    if (run.vs) {
        world.rumble[run.vs_saved_group_index] = run.vs_saved_group;
        run.vs = false;
    }
    end_battle(run, world, audio);
}
