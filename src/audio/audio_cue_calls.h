#pragma once

#include <cstdint>
#include <string>

struct Audio;
struct ReverbParams;

// The game thread's calls on the sound effects. Each keeps the game side's own record of
// the voices, so it can answer at once, and posts one command for the mixer.

// Cue start flags.
constexpr int kCueLoop = 1;   // repeats until stopped
constexpr int kCuePlaced = 2; // started at a place: required for a 3D cue, refused for a 2D one
constexpr int kCueKeep = 4;   // refused instead of cutting a voice still playing

// Starts the cue's voice in turn; the voice, or -1 when refused (counted in refused).
int audio_play_cue(Audio& audio, int slot, int cue, int flags, const float* position);
int audio_play_cue_by_name(Audio& audio, const std::string& name, int flags, const float* position);
void audio_stop_cue(Audio& audio, int slot, int cue);
void audio_stop_voice(Audio& audio, int slot, int cue, int voice);
// Stops every voice of every bank.
void audio_stop_all(Audio& audio);
// Pitch in 1/4096 octave.
void audio_set_voice_pitch(Audio& audio, int slot, int cue, int voice, std::int16_t pitch);
// A negative voice moves every voice of the cue.
void audio_set_cue_position(Audio& audio, int slot, int cue, int voice, const float (&position)[3]);
// While set, every placed start is heard there and position updates are ignored; null clears it.
void audio_set_2d_place(Audio& audio, const float* position);
// 0 pauses, 1 resumes, 2 toggles; another mode only reaches the mixer.
void audio_pause_groups(Audio& audio, int mode);
// A step 0..255 of the volume curve.
void audio_set_effects_volume(Audio& audio, int step);
// The listener from its position, forward and up; right is forward x up.
void audio_set_listener(Audio& audio, const float (&position)[3], const float (&forward)[3],
                        const float (&up)[3]);
void audio_set_reverb(Audio& audio, const ReverbParams& params);
// The fight's step count, printed by sound trace lines.
void audio_set_step(Audio& audio, std::int64_t step);
