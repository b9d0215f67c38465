#include "battle/fight_kind_setups.h"

#include "battle/battle_run.h"
#include "frontend/front_end.h"
#include "render/renderer_groups.h"
#include "world/world.h"
#include "world_loaders/fight_roster_build.h"

namespace {

constexpr std::int32_t kFightGroupTag = 1;

} // namespace

// Versus fights are not set up in this build: the start borrows the area's group as the
// real set-up does and then fails, which the start's undo gives back.
bool battle_setup(BattleRun& run, World& world, FrontEnd& front_end, Ui& ui, Renderer& renderer,
                  PackLibrary& packs, Audio* audio, std::string& error)
{
    (void)ui;
    (void)packs;
    (void)audio;
    run.front_end = &front_end;
    run.vs = true;
    run.vs_saved_group_index = slot_pair_index(front_end.vs_stage);
    run.vs_saved_group = world.rumble[run.vs_saved_group_index];
    renderer_set_mode(renderer, kFightGroupTag);
    error = "vs: no versus fights in this build";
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
