/*
 * Prepares a recorded fight for replay by loading its stage, fighters and effects anew, then
 * rewinding the World to the recorded start. The recorded World chooses what is loaded, and the
 * live one is replaced only after the loading has succeeded.
 */
#include <cstdio>

#include "battle/battle_run.h"
#include "battle/fight_kind_setups.h"
#include "battle/scene_services.h"
#include "frontend/front_end.h"
#include "render/renderer_groups.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kFightGroupTag = 1;

} // namespace

bool replay_start(BattleRun& run, World& world, FrontEnd& front_end, Renderer& renderer, PackLibrary& packs,
                  Audio* audio, std::string& error)
{
    (void)audio; // the fight's sounds are not set up in this build
    ReplayLog& log = run.replay_log;
    if (!log.start || log.inputs.empty()) {
        error = "replay: nothing recorded";
        return false;
    }
    const World& start = *log.start;
    // Area, day and builds are read from the recorded start, since the live World may have moved
    // on from them.
    const std::int32_t area = start.story.area_selected;
    run.renderer = &renderer;
    run.packs = &packs;
    run.front_end = &front_end;
    run.show_only = false;
    run.vs = false;
    renderer_set_mode(renderer, kFightGroupTag);

    run.scenery = std::make_unique<Scenery>();
    scenery_init(*run.scenery);
    Scenery& scenery = *run.scenery;
    const std::int32_t first_build = start.battle_state.slots[0].loadout_id;
    if (!stage_load(scenery, renderer, packs, area, first_build, error))
        return false;
    scenery.day = start.story.day;
    run.loaded_builds[0] = first_build;
    // Slot 0's build went in with the stage, so the loop begins at 1.
    for (int slot = 1; slot < World::kFighters; ++slot) {
        if (start.fighters[slot].in_use == 0)
            continue;
        const std::int32_t build = start.battle_state.slots[slot].loadout_id;
        if (!fighter_reload(scenery, renderer, packs, slot, build, error))
            return false;
        run.loaded_builds[slot] = build;
    }

    run.effects = effects_state_create();
    if (!fx_load(*run.effects, packs, scenery, renderer, error))
        return false;
    // The scenery only borrows the effects; the run owns them and must keep them while the scenery
    // points there.
    scenery.effects = run.effects.get();
    renderer_set_mode(renderer, 0);

    // Each failure above returns before this rewind, so a failed start leaves the live World as it
    // was and run.active is not set here.
    world_copy(log, world);
    // The start copy still names the stage record of the scenery it was taken with.
    world.stage.tables = &scenery.stage_record;

    std::printf("replay: %zu steps from step %lld\n", log.inputs.size(),
                static_cast<long long>(world.step_count));
    run.active = true;
    return true;
}
