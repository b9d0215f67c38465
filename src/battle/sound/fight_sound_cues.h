#pragma once

struct Audio;
struct CombatSoundState;
struct FxState;
struct FighterSounds;
struct World;

// The cues of the step's combat events, from the World before and after the step.
void combat_sound_events(CombatSoundState& state, Audio& audio, const World& before, const World& after);
// Each fighter's own cues of the step; effects may be null.
void fighter_sound_events(FighterSounds& sounds, Audio& audio, const World& before, const World& after,
                          const FxState* effects);
// Stops the beams still playing and resets the state.
void combat_sounds_stop(CombatSoundState& state, Audio& audio);
// Stops every fighter's loops and alarm and sets the records inactive.
void fighter_sounds_stop(FighterSounds& sounds, Audio& audio);
