/*
 * Carries out the game's requests to play, stop, pause, pitch and place cues, and to set the
 * listener, effects volume and reverb. The cue calls check the request, update the game thread's
 * own voice records and then post a command, so the mixer's state is never written directly. A
 * voice is known to have ended when its entry in done_tags equals the tag of its latest start.
 * Those records also decide which voice is used next and what the counters and trace lines report.
 */
#include "audio/audio_cue_calls.h"

#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/audio.h"
#include "audio/audio_mix.h"
#include "audio/audio_ring.h"
#include "audio/sound_banks.h"

namespace {

constexpr float kShortest = 1e-6f;
constexpr double kCueMixRate = 48000.0;

// Vectors no longer than 1e-6 are left as they are, which avoids dividing by zero; 3, 0, 4 becomes
// 0.6, 0, 0.8.
void normalise(float (&v)[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > kShortest) {
        for (float& x : v)
            x /= length;
    }
}

// Comparing tags ties the end to one particular start: with tag 5, a done tag of 4 belongs to the
// previous start and the voice still plays, while 5 means it has finished. A paused voice doesn't
// count as playing here.
bool still_plays(const SoundCue& cue, std::size_t v)
{
    const VoiceState& s = cue.voices[v];
    return s.playing != 0 && s.paused == 0 &&
           cue.done_tags[v].load(std::memory_order_relaxed) != std::int32_t(s.tag);
}

AudioCommand make(std::uint8_t kind, int slot = 0, int cue = 0, int voice = 0)
{
    AudioCommand c;
    c.kind = kind;
    c.slot = slot;
    c.cue = cue;
    c.voice = voice;
    return c;
}

int refuse(Audio& audio, int slot, int cue, int voice, const char* why)
{
    ++audio.refused;
    if (audio.trace)
        audio_trace_step(audio, "refused", slot, cue, voice, why);
    return -1;
}

// How loud the voice in turn still is, for the trace: what is left of a one-shot, times its
// distance gain.
double level_left(const Audio& audio, const SoundCue& cue, const VoiceState& v)
{
    if (cue.frames <= 0)
        return 0.0;
    const double g = cue.is3d != 0 ? double(audio_distance_gain(v.place, audio.listener.position)) : 1.0;
    // Elapsed seconds times the mix rate times the voice's step gives cue frames played. At a step
    // of 1, half a second is 24000 frames, so a 48000-frame cue has 0.5 left before the distance
    // gain. The current pitch is applied to the whole time.
    double played =
        double(SDL_GetTicksNS() - v.started_ns) * 1e-9 * kCueMixRate * audio_voice_step(cue, v.pitch);
    // A loop is measured within its current pass, otherwise it would count as used up after the
    // first one.
    if (v.loop != 0)
        played = std::fmod(played, double(cue.frames));
    return std::max(0.0, 1.0 - played / double(cue.frames)) * g;
}

// Clears the game-side records for voices first up to but not including end; the caller posts the
// matching command. Unlike still_plays, the count of stopped voices includes paused ones, but not
// those that had already finished.
void stop_voices(Audio& audio, int slot, int cue_index, SoundCue& cue, std::size_t first, std::size_t end)
{
    for (std::size_t v = first; v < end; ++v) {
        if (cue.voices[v].playing != 0 &&
            cue.done_tags[v].load(std::memory_order_relaxed) != std::int32_t(cue.voices[v].tag)) {
            ++audio.stopped;
            if (audio.trace)
                audio_trace_step(audio, "stop", slot, cue_index, int(v), nullptr);
        }
        cue.voices[v].playing = 0;
        cue.voices[v].paused = 0;
    }
}

} // namespace

// Returns the voice used, or -1 when refused. A voice that is still playing when its turn comes is
// cut and restarted, unless kCueKeep is set.
int audio_play_cue(Audio& audio, int slot, int cue_index, int flags, const float* position)
{
    SoundCue* cue = audio_get_cue(audio, slot, cue_index);
    if (cue == nullptr)
        return refuse(audio, slot, cue_index, -1, "(no such bank or cue)");
    // Relies on the lookup above having rejected a bad slot, since neither the index nor the bank
    // pointer is checked again.
    if (audio.banks[std::size_t(slot)]->muted != 0)
        return refuse(audio, slot, cue_index, -1, "(bank muted)");
    const bool placed = (flags & kCuePlaced) != 0;
    if ((cue->is3d != 0) != placed)
        return refuse(audio, slot, cue_index, -1, cue->is3d != 0 ? "(3D cue, no place)" : "(2D cue, placed)");
    const int count = int(cue->voices.size());
    // Voices take turns: a cue with three uses 0, 1, 2, then 0 again. The modulo needs at least
    // one voice.
    const int v = cue->next_voice % count;
    cue->next_voice = (v + 1) % count;
    // While a 2D place is set, it replaces the caller's position for every placed cue.
    if (placed && audio.has_2d_place)
        position = audio.place_2d;
    VoiceState& voice = cue->voices[std::size_t(v)];
    const bool plays = still_plays(*cue, std::size_t(v));
    // Has to be read before the place and start time below are overwritten, as it describes the
    // sound about to be cut.
    const double level = plays && audio.trace ? level_left(audio, *cue, voice) : 0.0;
    // A null or all-zero position means none was given, so the voice keeps the place it had
    // before.
    if (placed && position != nullptr && !(position[0] == 0.0f && position[1] == 0.0f && position[2] == 0.0f))
        std::copy(position, position + 3, voice.place);
    // By now the turn has moved on and the new place is stored, so a refusal here still has both
    // effects.
    if (plays && (flags & kCueKeep) != 0)
        return refuse(audio, slot, cue_index, v, "(flag 4: still playing)");

    ++audio.starts;
    if (plays)
        ++audio.cuts;
    // The new tag no longer equals the done tag of the previous start, which is what makes the
    // voice count as playing again.
    ++voice.tag;
    // A cue without a wave is still counted and posted, but its voice never shows as playing.
    voice.playing = cue->has_wave;
    voice.loop = (flags & kCueLoop) != 0 ? 1 : 0;
    voice.paused = 0;
    voice.started_ns = SDL_GetTicksNS();
    AudioCommand c = make(kStartVoice, slot, cue_index, v);
    c.value = voice.loop;
    c.tag = std::int32_t(voice.tag);
    std::copy(voice.place, voice.place + 3, c.a);
    audio_post_command(audio, c);

    if (audio.trace) {
        char detail[96] = "(no wave)";
        // A level of 0.5 prints as about -6 dB. The floor of -120 dB is the value at 1e-6 and
        // keeps log10 away from zero.
        if (cue->has_wave != 0 && plays)
            std::snprintf(detail, sizeof detail, "(the voice in turn cut while still at about %.0f dB)",
                          level > 1e-6 ? 20.0 * std::log10(level) : -120.0);
        const bool note = cue->has_wave == 0 || plays;
        audio_trace_step(audio, plays ? "start-cut" : "start", slot, cue_index, v, note ? detail : nullptr);
    }
    return v;
}

int audio_play_cue_by_name(Audio& audio, const std::string& name, int flags, const float* position)
{
    const auto [slot, cue] = audio_find_cue(audio, name);
    // An unknown name returns -1 without adding to the refused count or writing a trace line.
    if (slot < 0)
        return -1;
    return audio_play_cue(audio, slot, cue, flags, position);
}

void audio_stop_cue(Audio& audio, int slot, int cue_index)
{
    SoundCue* cue = audio_get_cue(audio, slot, cue_index);
    if (cue == nullptr)
        return;
    stop_voices(audio, slot, cue_index, *cue, 0, cue->voices.size());
    audio_post_command(audio, make(kStopCue, slot, cue_index, -1));
}

void audio_stop_voice(Audio& audio, int slot, int cue_index, int voice)
{
    SoundCue* cue = audio_get_cue(audio, slot, cue_index);
    if (cue == nullptr || voice < 0 || std::size_t(voice) >= cue->voices.size())
        return;
    stop_voices(audio, slot, cue_index, *cue, std::size_t(voice), std::size_t(voice) + 1);
    audio_post_command(audio, make(kStopVoice, slot, cue_index, voice));
}

// Counts stopped voices by the same rule as stop_voices, but writes no trace lines. One command
// covers every bank.
void audio_stop_all(Audio& audio)
{
    for (SoundBank* bank : audio.banks) {
        if (bank == nullptr)
            continue;
        for (SoundCue& cue : bank->cues) {
            for (std::size_t v = 0; v < cue.voices.size(); ++v) {
                if (cue.voices[v].playing != 0 &&
                    cue.done_tags[v].load(std::memory_order_relaxed) != std::int32_t(cue.voices[v].tag))
                    ++audio.stopped;
                cue.voices[v].playing = 0;
                cue.voices[v].paused = 0;
            }
        }
    }
    audio_post_command(audio, make(kStopAll));
}

void audio_set_voice_pitch(Audio& audio, int slot, int cue_index, int voice, std::int16_t pitch)
{
    SoundCue* cue = audio_get_cue(audio, slot, cue_index);
    // Only a muted value of exactly 1 blocks a pitch change, while playing and placing are blocked
    // by any value but 0.
    if (cue == nullptr || audio.banks[std::size_t(slot)]->muted == 1 || voice < 0 ||
        std::size_t(voice) >= cue->voices.size())
        return;
    cue->voices[std::size_t(voice)].pitch = pitch;
    AudioCommand c = make(kSetPitch, slot, cue_index, voice);
    c.value = pitch;
    audio_post_command(audio, c);
}

// A negative voice moves all the cue's voices and is posted as -1. The stored place is also what a
// later start without a position uses. Nothing changes while a 2D place is set.
void audio_set_cue_position(Audio& audio, int slot, int cue_index, int voice, const float (&position)[3])
{
    SoundCue* cue = audio_get_cue(audio, slot, cue_index);
    if (cue == nullptr || audio.banks[std::size_t(slot)]->muted != 0 || voice >= int(cue->voices.size()) ||
        audio.has_2d_place)
        return;
    for (std::size_t v = 0; v < cue->voices.size(); ++v) {
        if (voice < 0 || std::size_t(voice) == v)
            std::copy(position, position + 3, cue->voices[v].place);
    }
    AudioCommand c = make(kSetPlace, slot, cue_index, voice < 0 ? -1 : voice);
    std::copy(position, position + 3, c.a);
    audio_post_command(audio, c);
}

// Posts nothing: the place takes effect at the next placed start, and null turns it off.
void audio_set_2d_place(Audio& audio, const float* position)
{
    audio.has_2d_place = position != nullptr;
    if (position != nullptr)
        std::copy(position, position + 3, audio.place_2d);
}

// Mode 0 pauses what is playing, 1 resumes everything, and 2 flips each voice, so paused ones
// resume and playing ones pause. Any other mode leaves these records alone but is still posted.
void audio_pause_groups(Audio& audio, int mode)
{
    if (mode >= 0 && mode <= 2) {
        for (SoundBank* bank : audio.banks) {
            if (bank == nullptr)
                continue;
            for (SoundCue& cue : bank->cues) {
                for (std::size_t v = 0; v < cue.voices.size(); ++v) {
                    VoiceState& s = cue.voices[v];
                    if (mode == 1 || (mode == 2 && s.paused != 0))
                        s.paused = 0;
                    else if (still_plays(cue, v))
                        s.paused = 1 + s.loop;
                }
            }
        }
    }
    AudioCommand c = make(kPauseVoices);
    c.value = mode;
    audio_post_command(audio, c);
}

void audio_set_effects_volume(Audio& audio, int step)
{
    AudioCommand c = make(kSetEffectsVolume);
    c.value = std::clamp(step, 0, 255);
    audio_post_command(audio, c);
}

void audio_set_listener(Audio& audio, const float (&position)[3], const float (&forward)[3],
                        const float (&up)[3])
{
    Listener l;
    std::copy(position, position + 3, l.position);
    std::copy(forward, forward + 3, l.forward);
    std::copy(up, up + 3, l.up);
    // Right is forward cross up, so forward 0, 0, 1 with up 0, 1, 0 gives -1, 0, 0. The inputs
    // need not have unit length, as all three are normalised afterwards; parallel inputs leave
    // right at zero.
    l.right[0] = forward[1] * up[2] - forward[2] * up[1];
    l.right[1] = forward[2] * up[0] - forward[0] * up[2];
    l.right[2] = forward[0] * up[1] - forward[1] * up[0];
    normalise(l.forward);
    normalise(l.up);
    normalise(l.right);
    // The game thread keeps its own copy for trace distances and levels, so it needn't read the
    // mixer's.
    audio.listener = l;
    AudioCommand c = make(kSetListener);
    c.listener = l;
    audio_post_command(audio, c);
}

void audio_set_reverb(Audio& audio, const ReverbParams& params)
{
    AudioCommand c = make(kSetReverb);
    c.reverb = params;
    audio_post_command(audio, c);
}

// Sets the number that audio_trace_step prints; the mixer isn't told.
void audio_set_step(Audio& audio, std::int64_t step)
{
    audio.step = step;
}
