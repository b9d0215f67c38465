#pragma once

struct Audio;

// The start-up reads of the sound files below the data folder and the music reader.
// The volume curve falls back to an approximate one when its file gives no whole curve.
void audio_load_volume_curve(Audio& audio);
void audio_load_music_table(Audio& audio);
void audio_load_reverb_presets(Audio& audio);
void music_start_reader(Audio& audio);
void music_stop_reader(Audio& audio);
