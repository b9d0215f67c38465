#pragma once

struct Audio;

// Where 2D cues started with the placed flag are heard; null takes the place away.
void audio_set_2d_cue_place(Audio& audio, const float* place);
// Queues the listener: its position, forward and up vectors.
void audio_set_listener(Audio& audio, const float (&position)[3], const float (&forward)[3],
                        const float (&up)[3]);
