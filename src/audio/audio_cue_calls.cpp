#include "audio/audio_cue_calls.h"

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "audio/audio_ring.h"

namespace {

constexpr float kShortest = 1e-6f;

void normalise(float (&v)[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > kShortest) {
        for (float& x : v)
            x /= length;
    }
}

bool still_plays(const SoundCue& cue, std::size_t v)
{
    const VoiceState& s = cue.voices[v];
    return s.playing != 0 && s.paused == 0 &&
           cue.done_tags[v].load(std::memory_order_relaxed) != std::int32_t(s.tag);
}

} // namespace

void audio_set_step(Audio& audio, std::int64_t step)
{
    audio.step = step;
}

void audio_set_2d_cue_place(Audio& audio, const float* position)
{
    audio.has_2d_place = position != nullptr;
    if (position != nullptr)
        std::copy(position, position + 3, audio.place_2d);
}

void audio_stop_all(Audio& audio)
{
    for (SoundBank* bank : audio.banks) {
        if (bank == nullptr)
            continue;
        for (SoundCue& cue : bank->cues) {
            for (std::size_t v = 0; v < cue.voices.size(); ++v) {
                if (still_plays(cue, v))
                    ++audio.stopped;
                cue.voices[v].playing = 0;
                cue.voices[v].paused = 0;
            }
        }
    }
    AudioCommand command;
    command.kind = kStopAll;
    audio_post_command(audio, command);
}

void audio_set_listener(Audio& audio, const float (&position)[3], const float (&forward)[3],
                        const float (&up)[3])
{
    Listener l;
    std::copy(position, position + 3, l.position);
    std::copy(forward, forward + 3, l.forward);
    std::copy(up, up + 3, l.up);
    l.right[0] = forward[1] * up[2] - forward[2] * up[1];
    l.right[1] = forward[2] * up[0] - forward[0] * up[2];
    l.right[2] = forward[0] * up[1] - forward[1] * up[0];
    normalise(l.forward);
    normalise(l.up);
    normalise(l.right);
    audio.listener = l;
    AudioCommand command;
    command.kind = kSetListener;
    command.listener = l;
    audio_post_command(audio, command);
}
