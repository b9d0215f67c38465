#pragma once

#include <string>

struct BrindleContext;

// Reads the audio settings file (audio_settings with master, music and sfx) into the
// context's master_gain, music_gain and sfx_gain; false when it could not.
bool load_audio_settings(BrindleContext& context, const std::string& path);
