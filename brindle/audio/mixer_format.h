#pragma once

#include <cstddef>

// The one sample format the UI mixer works in: every sound is decoded to it once at load
// time, so mixing is a plain multiply-add and SDL converts to the device on its side.
inline constexpr int kMixerRate = 48000;
inline constexpr int kMixerChannels = 2;
// The fixed number of voices (tracks) the mixer holds.
inline constexpr std::size_t kMixerVoiceCount = 64;
