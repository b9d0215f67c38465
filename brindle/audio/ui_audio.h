#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "brindle/audio/audio_mixer.h"

// The framework's interface sounds: one mixer, its track pool (created once) and the
// loaded sounds by name. Owned by the framework object through one pointer that is null
// until ui_audio_init and again after ui_audio_shutdown.
struct UiAudio {
    std::unique_ptr<AudioMixer> mixer;                       // null when opening failed
    std::vector<MixerTrack> tracks;                          // creation order; [0] is taken when all are busy
    std::unordered_map<std::string, MixerAudio> sound_table; // exact, case-sensitive names
};
