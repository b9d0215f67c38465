/*
 * Routes the viewer run's four sound moments (set-up, step, frame, end) to the battle's own sound
 * calls, picking the run's members each one needs.
 */
#include "battle/viewer/viewer_sounds.h"

#include "audio/audio_cue_calls.h"
#include "battle/run/battle_run_sounds.h"
#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "battle/sound/battle_sounds.h"
#include "battle/sound/fight_sound_cues.h"
#include "battle/sound/sound_listener.h"
#include "battle/viewer/viewer_run.h"
#include "pc/settings/launch_options.h"

void viewer_sounds_setup(ViewerRun& run)
{
    Audio* audio = run.battle.services.audio;
    // The stage's sounds come from the loaded scenery, so without one nothing is set up.
    if (audio == nullptr || !run.battle.scenery)
        return;
    Scenery& scenery = *run.battle.scenery;
    battle_sound_setup(run.battle.battle_sounds, *audio, scenery.stage_record, run.options->stage,
                       scenery.stage_objects.sky_craft, run.world->stage);
}

void viewer_sounds_step(ViewerRun& run)
{
    Audio* audio = run.battle.services.audio;
    // run.previous must still hold the World as it was before this step; a null lock-state pointer
    // tells the call that no HUD is in use.
    if (audio != nullptr)
        battle_step_sounds_play(run.battle, *audio, *run.previous, *run.world,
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
    battle_run_sounds_stop(run.battle);
}
