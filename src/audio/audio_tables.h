#pragma once

#include <string>

struct Audio;
struct ReverbParams;

// The start-up reads of the sound files below the data folder.
// A missing or broken file leaves its defaults: the approximate volume curve, no music,
// no reverb presets.
void audio_load_volume_curve(Audio& audio);
void audio_load_music_table(Audio& audio);
void audio_load_reverb_presets(Audio& audio);
// The first preset of that name; out is left alone when there is none.
bool audio_find_reverb_preset(const Audio& audio, const std::string& name, ReverbParams& out);
