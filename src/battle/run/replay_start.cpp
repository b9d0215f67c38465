/*
 * Starts a replay by rebuilding the scenery from the recorded start World and then copying that
 * World over the live one. Builds, area and day are read from the log's copy, because the live
 * World still holds whatever came before. Effects, cameras and sound follow, and the run becomes
 * active at the very end.
 */
#include <cstdio>

#include "battle/run/battle_run.h"
#include "battle/run/fight_kind_setups.h"
#include "battle/scene/scene_services.h"
#include "battle/scene/stage_objects.h"
#include "battle/sound/battle_sounds.h"
#include "packs/pack_library.h"
#include "render/renderer_scopes.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"
#include "world_loaders/fight_roster_build.h"
#include "world_loaders/fighter_models_build.h"

bool replay_start(BattleRun& run, World& world, std::string& error)
{
    Audio* const audio = run.services.audio;
    PackLibrary& packs = *run.services.packs;
    Renderer& renderer = *run.services.renderer;
    ReplayLog& log = run.replay_log;
    // Both are needed: the start World to rebuild from and at least one input step to play. The
    // test comes before anything in the run changes.
    if (!log.start || log.inputs.empty()) {
        error = "replay: nothing recorded";
        return false;
    }
    const World& start = *log.start;
    const std::int32_t area = start.story.area_selected;
    run.show_only = false;
    run.vs = false;
    // The scope is set ahead of the loads and put back to permanent after the last of them, so
    // that the fight's renderer resources are grouped together.
    renderer_set_scope(renderer, kScopeBattle);

    run.scenery = std::make_unique<Scenery>();
    scenery_init(*run.scenery);
    Scenery& scenery = *run.scenery;
    const std::int32_t first_build = start.battle_state.slots[0].loadout_id;
    // The build of the start World's first entrant, as the fight start appended it.
    const BattleSlotEntry& entrant = start.rumble[slot_pair_index(area)].roster[0];
    if (!stage_load(scenery, renderer, packs, area, first_build, error,
                    {fighter_table_build_init(slot_entry_build_record(entrant))}))
        return false;
    scenery.day = start.story.day;
    scenery.safe_area = safe_area_wanted(run);
    // Slot 0's build came in with the stage, which is why the loop below begins at slot 1.
    run.loaded_builds[0] = first_build;
    for (int slot = 1; slot < World::kFighters; ++slot) {
        if (start.fighters[slot].in_use == 0)
            continue;
        const std::int32_t build = start.battle_state.slots[slot].loadout_id;
        if (!fighter_reload(scenery, renderer, packs, slot, build, error))
            return false;
        run.loaded_builds[slot] = build;
    }

    if (!fight_effects_start(run, scenery, packs, renderer, area, error))
        return false;
    renderer_set_scope(renderer, kScopePermanent);

    // The live World is first written here, after the loads that can fail, so an early return
    // above leaves it as it was.
    world_copy(log, world);
    // The start copy still names the stage record of the scenery it was taken with.
    world.stage.tables = &scenery.stage_record;
    // The matrices depend on the restored stage, so this has to follow the copy and the new tables
    // pointer.
    stage_object_matrices_update(scenery.stage_objects, world.stage);

    // The recorded camera choice becomes the rig's replay camera, and the snapshots are filled
    // from the World just restored.
    fight_first_cameras(run, world, packs.core(), area, log.camera_choice);
    if (audio != nullptr) {
        battle_sound_setup(run.battle_sounds, *audio, scenery.stage_record, area,
                           scenery.stage_objects.sky_craft, world.stage);
    }

    std::printf("replay: %zu steps from step %lld\n", log.inputs.size(),
                static_cast<long long>(world.step_count));
    run.active = true;
    return true;
}
