/*
 * Builds and tears down the state the other sound functions work on. Init can run again after a
 * failure and picks up where it stopped, and shutdown leaves the pointer null, so init can follow
 * it.
 */
#include <memory>

#include "brindle/audio/mixer_format.h"
#include "brindle/audio/ui_sounds.h"

bool ui_audio_init(std::unique_ptr<UiAudio>& audio, AudioMixerOpener open_mixer)
{
    if (!audio)
        audio = std::make_unique<UiAudio>();
    if (!audio->mixer) {
        audio->mixer = open_mixer != nullptr ? open_mixer() : nullptr;
        if (!audio->mixer)
            return false;
    }
    audio->tracks.reserve(kMixerVoiceCount);
    // Counts from the tracks already made, so a repeated call creates just the missing ones and a
    // complete pool is left alone.
    while (audio->tracks.size() < kMixerVoiceCount) {
        const MixerTrack track = audio->mixer->create_track();
        if (track == kNoMixerTrack)
            return false;
        audio->tracks.push_back(track);
    }
    return true;
}

void ui_audio_shutdown(std::unique_ptr<UiAudio>& audio)
{
    if (!audio)
        return;
    if (audio->mixer) {
        // Tracks and sounds are handles into the mixer, so they must be given back before it is
        // reset.
        for (const MixerTrack track : audio->tracks) {
            audio->mixer->stop_track(track);
            audio->mixer->destroy_track(track);
        }
        for (const auto& [name, sound] : audio->sound_table)
            audio->mixer->destroy_audio(sound);
    }
    audio->tracks.clear();
    audio->sound_table.clear();
    audio->mixer.reset();
    audio.reset();
}
