#pragma once

#include <cstdint>

#include "battle/sound/hud_lock_states.h"

struct Audio;
struct CombatSoundState;
struct FighterSounds;
struct World;

// The cues of the step's combat events and running weapons, from the World before and
// after the step.
void combat_sound_events(CombatSoundState& state, Audio& audio, const World& before, const World& after);
// Each fighter's own cues of the step; lock_states may be null (no HUD: no lock warning).
void fighter_sound_events(FighterSounds& sounds, Audio& audio, const World& before, const World& after,
                          const HudLockStates* lock_states);
// Stops the beams still playing and resets the state.
void combat_sounds_stop(CombatSoundState& state, Audio& audio);
// Stops every fighter's loops and alarm and sets the records inactive.
void fighter_sounds_stop(FighterSounds& sounds, Audio& audio);
