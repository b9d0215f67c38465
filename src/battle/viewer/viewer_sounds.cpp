#include "battle/viewer/viewer_sounds.h"

#include "audio/audio_cue_calls.h"
#include "battle/run/fighter_slot_of.h"
#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "battle/sound/battle_sounds.h"
#include "battle/sound/fight_sound_cues.h"
#include "battle/sound/sound_listener.h"
#include "battle/viewer/viewer_run.h"
#include "pc/launch_options.h"

void viewer_sounds_setup(ViewerRun& run)
{
    Audio* audio = run.battle.services.audio;
    if (audio == nullptr || !run.battle.scenery)
        return;
    Scenery& scenery = *run.battle.scenery;
    battle_sound_setup(run.battle.battle_sounds, *audio, scenery.stage_record, run.options->stage,
                       scenery.stage_objects.sky_craft, run.world->stage);
}

void viewer_sounds_step(ViewerRun& run)
{
    Audio* audio = run.battle.services.audio;
    if (audio == nullptr)
        return;
    const World& world = *run.world;
    audio_set_step(*audio, world.step_count);
    if (run.battle.scenery) {
        float listener[3];
        snapshot_listener(run.battle.services.fight_view, fighter_slot_of(world, 0), listener);
        Scenery& scenery = *run.battle.scenery;
        battle_sound_events_play(run.battle.battle_sounds, *audio, scenery.stage_record, world.stage,
                                 scenery.stage_objects.sky_craft, listener);
    }
    combat_sound_events(run.battle.combat_sounds, *audio, *run.previous, world);
    fighter_sound_events(run.battle.fighter_sounds, *audio, *run.previous, world,
                         run.hud_used ? &run.battle.hud.lock_states : nullptr);
}

void viewer_sounds_listen(ViewerRun& run)
{
    Audio* audio = run.battle.services.audio;
    if (audio != nullptr)
        listener_from_camera_angles(*audio, run.camera.eye, run.camera.yaw, run.camera.pitch);
}

void viewer_sounds_stop(ViewerRun& run)
{
    Audio* audio = run.battle.services.audio;
    if (audio == nullptr)
        return;
    battle_sounds_stop(run.battle.battle_sounds, *audio);
    combat_sounds_stop(run.battle.combat_sounds, *audio);
    fighter_sounds_stop(run.battle.fighter_sounds, *audio);
}
