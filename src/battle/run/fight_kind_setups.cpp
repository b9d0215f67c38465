/*
 * Shared steps of starting a fight, reading what the run borrows through run.services and leaving
 * results in the run and the scenery. The effects must load before the scenery is given a pointer
 * to them. A failed start is rolled back by battle_start_undo.
 */
#include "battle/run/fight_kind_setups.h"

#include "battle/camera/battle_camera.h"
#include "battle/effects/effects_light.h"
#include "battle/effects/fx_load.h"
#include "battle/effects/fx_reset.h"
#include "battle/run/battle_run.h"
#include "battle/scene/draw_frame_interpolate.h"
#include "battle/scene/scene_services.h"
#include "pc/settings/double_tap_step.h"
#include "pc/settings/pc_settings.h"
#include "render/renderer_scopes.h"
#include "world/world.h"

bool safe_area_wanted(const BattleRun& run)
{
    // The run's own request wins; the settings are consulted second and may be absent, which
    // counts as no.
    if (run.safe_rect)
        return true;
    const PcSettings* settings = run.services.pc_settings;
    return settings != nullptr && settings->values.safe_area != 0;
}

void fight_double_tap_flags(const BattleRun& run, World& world)
{
    const PcSettings* settings = run.services.pc_settings;
    if (settings != nullptr && settings->framework != nullptr)
        double_tap_step_on(world, *settings->framework);
}

bool fight_effects_start(BattleRun& run, Scenery& scenery, PackLibrary& packs, Renderer& renderer,
                         std::int32_t area, std::string& error)
{
    // Both scenery pointers are cleared along with the state, since scene drawing takes a non-null
    // effects pointer as leave to draw them.
    if (run.no_hud_fx) {
        run.effects.reset();
        scenery.effects = nullptr;
        scenery.cockpit = nullptr;
        return true;
    }
    run.effects = effects_state_create();
    if (!fx_load(*run.effects, packs, scenery, renderer, error))
        return false;
    fx_reset(*run.effects, area, 0);
    effects_light_from_stage(*run.effects, scenery, area);
    // run.effects keeps ownership; the scenery gets a plain pointer, set once loading has
    // succeeded.
    scenery.effects = run.effects.get();
    scenery.cockpit = &run.hud.cockpit;
    return true;
}

void fight_first_cameras(BattleRun& run, const World& world, const PackFile& core, std::int32_t area,
                         std::int32_t replay_camera)
{
    battle_camera_tables_load(run.camera_tables, core);
    camera_rig_reset(run.camera_rig, area);
    run.camera_rig.replay_camera = replay_camera;
    // Without a view the tables and rig are still prepared; just the placing is skipped.
    if (run.services.fight_view == nullptr)
        return;
    fight_view_restart(*run.services.fight_view, world);
    place_battle_cameras(run.camera_rig, run.camera_tables, *run.services.fight_view, world);
}

void battle_start_undo(BattleRun& run, World& world)
{
    // Clearing vs after the restore keeps a second call from writing the saved group again.
    if (run.vs) {
        world.rumble[run.vs_saved_group_index] = run.vs_saved_group;
        run.vs = false;
    }
    // A fight that never ran keeps no camera setting for the next one.
    world.battle_data.reset();
    end_battle(run, world);
}
