/*
 * Turns a request to play a named sound into a track, a gain and a start on the mixer. A request
 * that cannot be met, through missing audio, an unknown name or an empty pool, ends silently.
 */
#include <algorithm>

#include "brindle/audio/ui_sounds.h"

namespace {

constexpr std::int32_t kFullVolume = 128;
constexpr float kPerVolumeStep = 0.0078125f; // 1/128

} // namespace

float ui_sound_gain(std::int32_t volume, float master_gain, float sfx_gain)
{
    // A negative volume means full. Volume 64 with master 0.5 and sfx 1.0 gives 64 * 0.5 * 1.0 /
    // 128 = 0.25.
    const std::int32_t v = volume < 0 ? kFullVolume : std::min(volume, kFullVolume);
    const float m = std::clamp(master_gain, 0.0f, 1.0f);
    const float s = std::clamp(sfx_gain, 0.0f, 1.0f);
    const float gain = ((static_cast<float>(v) * m) * s) * kPerVolumeStep;
    return std::clamp(gain, 0.0f, 1.0f);
}

void play_ui_sound(UiAudio* audio, float master_gain, float sfx_gain, const std::string& name,
                   std::int32_t loops, std::int32_t /*unused*/, std::int32_t volume)
{
    if (audio == nullptr || !audio->mixer || audio->tracks.empty())
        return;
    const auto sound = audio->sound_table.find(name);
    if (sound == audio->sound_table.end())
        return;
    AudioMixer& mixer = *audio->mixer;
    const auto free_track = std::find_if(audio->tracks.begin(), audio->tracks.end(),
                                         [&mixer](MixerTrack track) { return !mixer.track_playing(track); });
    // Falls back to the first track when none is idle; it is stopped so that it can take the new
    // sound.
    MixerTrack track = audio->tracks.front();
    if (free_track != audio->tracks.end())
        track = *free_track;
    else
        mixer.stop_track(track);
    // The sound and gain are set before the track starts, so it never starts with the values of
    // its previous use.
    if (!mixer.set_track_audio(track, sound->second))
        return;
    mixer.set_track_gain(track, ui_sound_gain(volume, master_gain, sfx_gain));
    mixer.play_track(track, loops);
}
