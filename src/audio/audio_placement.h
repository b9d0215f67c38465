#pragma once

struct Audio;

// Queues the listener: its position, forward and up vectors.
void audio_set_listener(Audio& audio, const float (&position)[3], const float (&forward)[3],
                        const float (&up)[3]);
