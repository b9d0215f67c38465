#pragma once

#include <SDL3/SDL_audio.h>

#include <cstdint>

struct Audio;
struct SoundCue;

// The output stream's callback: mixes what SDL asks for, in chunks of at most 1024 frames,
// and keeps the timing statistics the device watch reads.
void SDLCALL audio_stream_callback(void* userdata, SDL_AudioStream* stream, int additional_amount,
                                   int total_amount);
// Mixes frames (at most 1024) stereo float frames into out, applying the posted commands first.
void audio_mix(Audio& audio, float* out, int frames);
// 1 within 2 units, then falling: a half at 22 units, a tenth at 182.
float audio_distance_gain(const float* a, const float* b);
// Wave frames a voice of the cue advances per output frame.
double audio_voice_step(const SoundCue& cue, std::int32_t pitch);
