/*
 * Gives the fight's sound calls bodies that never touch the mixer: the event functions ignore
 * their arguments, and the stop functions only replace the state they are given.
 */
#include "battle/sound/fight_sound_cues.h"

#include "audio/audio.h"
#include "battle/sound/combat_sound_state.h"
#include "battle/sound/fighter_sounds.h"

// The mixer has no cues yet: nothing is started, and stopping only resets.

void combat_sound_events(CombatSoundState& state, Audio& audio, const World& before, const World& after)
{
    (void)state;
    (void)audio;
    (void)before;
    (void)after;
}

void fighter_sound_events(FighterSounds& sounds, Audio& audio, const World& before, const World& after,
                          const FxState* effects)
{
    (void)sounds;
    (void)audio;
    (void)before;
    (void)after;
    (void)effects;
}

void combat_sounds_stop(CombatSoundState& state, Audio& audio)
{
    (void)audio;
    // Voices return to -1, and beam flags and impact holds to 0.
    state = CombatSoundState{};
}

void fighter_sounds_stop(FighterSounds& sounds, Audio& audio)
{
    (void)audio;
    sounds = FighterSounds{};
}
