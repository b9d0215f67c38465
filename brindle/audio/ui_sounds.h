#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brindle/audio/audio_mixer.h"
#include "brindle/audio/sdl_audio_mixer.h"
#include "brindle/audio/ui_audio.h"

// The framework's UI sounds. Every call is harmless before ui_audio_init: loads fail and
// plays are silent. Folders come from the caller (the framework's assets and mods
// folders).

// Opens a mixer; tests hand in their own.
using AudioMixerOpener = std::unique_ptr<AudioMixer> (*)();

// Creates the UiAudio object in audio when missing, opens the mixer and creates the
// pool of kMixerVoiceCount tracks. False when the mixer or a track cannot be made;
// what was made stays for ui_audio_shutdown. On an object that already holds a mixer
// it keeps that mixer and only fills the pool up.
bool ui_audio_init(std::unique_ptr<UiAudio>& audio, AudioMixerOpener open_mixer = open_sdl_audio_mixer);

// Loads one file under the name, replacing (and freeing) an older sound of that name.
// False without a mixer or when the file does not load; the table is then unchanged.
bool load_ui_sound(UiAudio* audio, const std::string& name, const std::string& path);

// Loads the framework's sounds: every .wav or .ogg file (extension case ignored) in the
// "sounds" folder under assets_folder, as "base:" + stem. Returns the entries it refused
// (links leading out of the folder), one message each.
std::vector<std::string> load_ui_sounds(UiAudio* audio, const std::filesystem::path& assets_folder);

// Loads the sounds of every mod folder in mods_folder: the .wav and .ogg files of its
// "sounds" folder, as mod folder name + ":" + stem. Returns the refused entries (links
// leading out of the mods folder, a mod folder or a "sounds" folder).
std::vector<std::string> scan_sound_folder(UiAudio* audio, const std::filesystem::path& mods_folder);

// The mods folder scan_sound_folder uses: the argument when not empty, else the mods
// state's folder when not empty, else the framework's default mods folder.
std::filesystem::path sound_mods_folder(const std::filesystem::path& argument,
                                        const std::string& mods_state_folder,
                                        const std::filesystem::path& default_mods_folder);

// The linear gain of a play: volume (negative: 128, else at most 128) over 128, scaled by
// the master and sound-effects gains each clamped to 0..1, and clamped to 0..1.
float ui_sound_gain(std::int32_t volume, float master_gain, float sfx_gain);

// Plays a loaded sound on the first free track (track 0, stopped, when all are busy)
// with ui_sound_gain. loops goes to the mixer unchanged (0 once, -1 for ever); unused is
// ignored. Silent without a mixer, tracks or a sound of that name.
void play_ui_sound(UiAudio* audio, float master_gain, float sfx_gain, const std::string& name,
                   std::int32_t loops, std::int32_t unused, std::int32_t volume);

// Stops and frees every track, sound and the mixer, and drops the object.
void ui_audio_shutdown(std::unique_ptr<UiAudio>& audio);
