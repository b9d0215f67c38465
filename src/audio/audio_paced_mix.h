#pragma once

#include <SDL3/SDL_audio.h>

struct Audio;

// Capture runs only. Turns the pacing on before the output opens: from then on the callback
// hands over what audio_paced_update mixed, in order, and waits for it when it is short.
void audio_paced_begin(Audio& audio);
// After each update on the game thread: mixes that update's 800 frames with the commands
// posted so far. Waits while the device is two seconds behind; drops nothing while a stream
// is open, unless the device takes nothing for PacedMix::longest_wait.
void audio_paced_update(Audio& audio);
// The callback's part in a paced run: puts bytes of mixed frames on the stream, waiting for
// the game thread's updates until they are there or the pacing is released.
void audio_paced_hand_over(Audio& audio, SDL_AudioStream* stream, int bytes);
// Before the output closes: lets the device take what is mixed (a second at most), then
// releases a waiting callback.
void audio_paced_release(Audio& audio);
