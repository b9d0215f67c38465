#pragma once

#include <memory>

#include "brindle/audio/audio_mixer.h"

// Opens the mixer on SDL's default playback device: one SDL audio stream in the mixer's
// format, fed from SDL's audio thread. Brings SDL's audio subsystem up for the mixer's
// life. Null when SDL has no audio or the device cannot be opened.
std::unique_ptr<AudioMixer> open_sdl_audio_mixer();
