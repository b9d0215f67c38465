/*
 * Picks the place a step is heard from, then plays its sounds in a fixed order: the audio step
 * count, the stage's sounds, then the combat and fighter cues, which compare the World before the
 * step with the one after it. The chosen place stays in the tick log, where each call is noted
 * just before it is made. Stopping works on the same three sound states in the run.
 */
#include "battle/run/battle_run_sounds.h"

#include "audio/audio_cue_calls.h"
#include "battle/run/battle_run.h"
#include "battle/scene/scenery.h"
#include "battle/sound/battle_sounds.h"
#include "battle/sound/fight_sound_cues.h"
#include "battle/sound/sound_listener.h"
#include "world/flow/fighter_slot_of.h"
#include "world/world.h"

namespace {

// Versus fights are heard from a fixed place; otherwise from seat 0's fighter while its
// snapshot is valid, else from the camera.
void choose_listener(const BattleRun& run, const World& world, float (&listener)[3])
{
    if (!run.vs) {
        snapshot_listener(run.services.fight_view, fighter_slot_of(world, 0), listener);
        return;
    }
    const float* position = fixed_vs_listener()->position;
    for (int i = 0; i < 3; ++i)
        listener[i] = position[i];
}

} // namespace

void battle_step_sounds_play(BattleRun& run, Audio& audio, const World& previous, const World& world,
                             const HudLockStates* locks)
{
    BattleTickLog& log = run.tick_log;
    choose_listener(run, world, log.listener);
    tick_log_note(log, TickCall::kAudioStep);
    audio_set_step(audio, world.step_count);
    // Without scenery there is no stage record or sky craft to pass on, so the stage's sounds are
    // skipped while the combat and fighter cues still play.
    if (run.scenery) {
        tick_log_note(log, TickCall::kBattleSounds);
        battle_sound_events_play(run.battle_sounds, audio, run.scenery->stage_record, world.stage,
                                 run.scenery->stage_objects.sky_craft, log.listener);
    }
    tick_log_note(log, TickCall::kCombatSounds);
    combat_sound_events(run.combat_sounds, audio, previous, world);
    tick_log_note(log, TickCall::kFighterSounds);
    fighter_sound_events(run.fighter_sounds, audio, previous, world, locks);
}

void battle_run_sounds_stop(BattleRun& run)
{
    // end_battle calls this whether or not the run has audio, so null must be accepted here.
    Audio* const audio = run.services.audio;
    if (audio == nullptr)
        return;
    battle_sounds_stop(run.battle_sounds, *audio);
    combat_sounds_stop(run.combat_sounds, *audio);
    fighter_sounds_stop(run.fighter_sounds, *audio);
}
