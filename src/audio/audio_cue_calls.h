#pragma once

#include <cstdint>

struct Audio;

// The fight's step count, printed by sound trace lines.
void audio_set_step(Audio& audio, std::int64_t step);
// Where cues started with the placed flag are heard; null clears the place.
void audio_set_2d_cue_place(Audio& audio, const float* position);
// Stops every voice of every bank.
void audio_stop_all(Audio& audio);
// The listener from its position, forward and up; right is forward x up.
void audio_set_listener(Audio& audio, const float (&position)[3], const float (&forward)[3],
                        const float (&up)[3]);
