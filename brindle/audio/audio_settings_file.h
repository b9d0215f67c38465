#pragma once

#include <string>

#include "brindle/audio/audio_gains.h"

// The audio settings file, relative to the framework data folder.
inline constexpr const char* kAudioSettingsFile = "settings_profiles/audio.lisp";

// Reads the first (audio_settings (master x) (music y) (sfx z)) form of the file and sets
// each gain it names, clamped to 0..1; a missing or non-numeric value keeps its gain.
// False, with the gains untouched, when the file is missing, cannot be read, does not
// parse or has no audio_settings form; a file there that can't be read or parsed is
// said so on standard error.
bool load_audio_settings(AudioGains& gains, const std::string& path);

// The file's text for the gains, each clamped to 0..1 and written with 6 significant
// digits.
std::string audio_settings_text(const AudioGains& gains);

// Writes audio_settings_text whole, creating the parent folders. False with error set
// ("can't write <path>: <reason>") when it could not be written; the old file then stays.
bool save_audio_settings(const AudioGains& gains, const std::string& path, std::string& error);
