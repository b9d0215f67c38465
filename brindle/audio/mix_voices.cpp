/*
 * Mixes by adding each playing voice into a buffer cleared first and clamps only after the last
 * voice, so loud voices can still cancel each other out before the limit applies.
 */
#include "brindle/audio/mix_voices.h"

#include <algorithm>
#include <cstddef>

#include "brindle/audio/mixer_format.h"

namespace {

void mix_one(MixerVoice& voice, std::span<float> out)
{
    // Without this, an empty sound with loops left would never use up frames_left and the loop
    // below would not end.
    if (voice.frames == 0) {
        voice.playing = false;
        return;
    }
    std::size_t frames_left = out.size() / kMixerChannels;
    float* dest = out.data();
    while (frames_left > 0 && voice.playing) {
        // With 3 frames, position 2, 1 loop and 4 frames wanted, the first run is 1 frame; the
        // voice restarts, the second run is 3, and it stops.
        const std::size_t run = std::min(frames_left, voice.frames - voice.position);
        const float* src = voice.samples + voice.position * kMixerChannels;
        const float gain = voice.gain;
        for (std::size_t i = 0; i < run * kMixerChannels; ++i)
            dest[i] += src[i] * gain;
        dest += run * kMixerChannels;
        voice.position += run;
        frames_left -= run;
        if (voice.position >= voice.frames) {
            if (voice.loops == 0) {
                voice.playing = false;
            } else {
                if (voice.loops > 0)
                    --voice.loops;
                voice.position = 0;
            }
        }
    }
}

} // namespace

void mix_voices(std::span<MixerVoice> voices, std::span<float> out)
{
    std::fill(out.begin(), out.end(), 0.0f);
    for (MixerVoice& voice : voices) {
        if (voice.playing)
            mix_one(voice, out);
    }
    for (float& sample : out)
        sample = std::clamp(sample, -1.0f, 1.0f);
}
