/*
 * Mixes sound effects and music into stereo float blocks when SDL's callback asks for more. The
 * callback asks audio_mix for chunks; audio_mix applies the game's waiting commands under
 * mixer_mutex, then mixes block by block. In a block the voices and the fading tails of cut voices
 * add to the output and to a mono reverb send, the reverb and effects volume follow, and music
 * joins before the master volume. The callback also records its times and counts in atomics, from
 * which the output watch judges the device.
 */
#include "audio/audio_mix.h"

#include <SDL3/SDL_thread.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <xmmintrin.h>

#include "audio/audio.h"
#include "audio/audio_paced_mix.h"
#include "audio/audio_ring.h"

namespace {

constexpr int kChunkFrames = 1024;
constexpr int kMixerFrameBytes = 8; // two float samples
constexpr float kMixerRate = 48000.0f;
constexpr float kTwoDLevel = 0.56234133f; // 10^(-0.25)
constexpr float kNearDistance = 0.0001f;
constexpr float kPanWidth = 0.9f;
constexpr std::uint64_t kLongAskNs = 80'000'000;
constexpr std::uint32_t kDenormalsAreZero = 0x8040; // flush-to-zero and denormals-are-zero

float bank_level(const Audio& audio, const SoundBank& bank)
{
    // Clamped rather than wrapped, so a bank gain above 1 can't land on a quiet step.
    const int k = std::clamp(int(float(audio.effects_step) * bank.gain), 0, 255);
    const std::int16_t mb = audio.volume_curve[std::size_t(k)];
    // The curve holds hundredths of a decibel: -2000 gives 0.1, and anything under -9999 is
    // silence.
    return mb < -9999 ? 0.0f : std::pow(10.0f, float(mb) / 2000.0f);
}

float dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The gains a voice should reach by the end of the block; the defaults leave it unfiltered and
// without reverb.
struct Targets {
    float left = 0.0f;
    float right = 0.0f;
    float send = 0.0f;
    float lowpass = 1.0f;
};

// A 2D cue gets one fixed level on both sides. A 3D cue is placed against the listener: distance
// sets the level, the side sets the pan, and a source behind is dulled by the low-pass.
Targets voice_targets(const Audio& audio, const SoundCue& cue, const MixVoice& v, float g)
{
    Targets t;
    if (cue.is3d == 0) {
        t.left = t.right = kTwoDLevel * g;
        return t;
    }
    const Listener& l = audio.mix_listener;
    const float d[3] = {v.place[0] - l.position[0], v.place[1] - l.position[1], v.place[2] - l.position[2]};
    const float r = std::sqrt(dot(d, d));
    float front = 1.0f;
    float pan = 0.0f;
    float a = g;
    // At the listener's own position there is no direction, and dividing by r would fail, so the
    // sound stays centred at full level.
    if (r > kNearDistance) {
        front = dot(d, l.forward) / r;
        pan = kPanWidth * dot(d, l.right) / r;
        const float h = r / 2.0f;
        if (h > 1.0f)
            a = g / ((h - 1.0f) * 0.1f + 1.0f);
    }
    // The squares of the two sides add up to the same power at any pan. Fully right, pan is 0.9
    // and the gains are about 0.32 and 1.38.
    t.left = std::sqrt(1.0f - pan) * a;
    t.right = std::sqrt(1.0f + pan) * a;
    // Straight behind, front is -1 and the cutoff drops to 5000 Hz, a filter factor of about 0.48
    // against 0.93 in front.
    const float cutoff = front >= 0.0f ? 20000.0f : 20000.0f + 15000.0f * front;
    t.lowpass = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / kMixerRate);
    // Distance doesn't lower the send, so a far sound is heard with a larger share of reverb.
    t.send = g;
    return t;
}

// The wave's left and right at a fractional position; the frame after the last is the first
// for a looping wave, else the last again.
inline void wave_at(const SoundCue& cue, double position, bool loop, float& left, float& right)
{
    // Needs a position from 0 to below cue.frames; the callers wrap or end the voice before it
    // gets there.
    const std::int32_t i = std::int32_t(position);
    const float f = float(position - double(i));
    std::int32_t j = i + 1;
    if (j >= cue.frames)
        j = loop ? 0 : i;
    const std::int16_t* x = cue.samples.data();
    if (cue.channels == 2) {
        const float li = x[2 * i];
        const float ri = x[2 * i + 1];
        left = (li + (float(x[2 * j]) - li) * f) / 32768.0f;
        right = (ri + (float(x[2 * j + 1]) - ri) * f) / 32768.0f;
    } else {
        const float xi = x[i];
        left = right = (xi + (float(x[j]) - xi) * f) / 32768.0f;
    }
}

// Returns whether the voice was counted as playing.
bool mix_voice(Audio& audio, SoundCue& cue, std::size_t index, float g, float* out, int n)
{
    MixVoice& v = cue.mix_voices[index];
    if (v.active == 0 || v.paused != 0)
        return false;
    const Targets t = voice_targets(audio, cue, v, g);
    v.lowpass = t.lowpass;
    // A voice's first block starts at its target gains instead of sliding from stale ones.
    if (v.ramped == 0) {
        v.ramped = 1;
        v.gain_left = t.left;
        v.gain_right = t.right;
        v.send = t.send;
    }
    const double step = audio_voice_step(cue, v.pitch);
    // The gains move evenly across the block, so a change of place or volume doesn't click.
    const float dl = (t.left - v.gain_left) / float(n);
    const float dr = (t.right - v.gain_right) / float(n);
    const float ds = (t.send - v.send) / float(n);
    float gl = v.gain_left;
    float gr = v.gain_right;
    float gs = v.send;
    // Locals in the loop, so the compiler keeps them in registers.
    const bool is3d = cue.is3d != 0;
    const bool loop = v.loop != 0;
    const std::int32_t frames = cue.frames;
    const double end = double(frames);
    double position = v.position;
    float state = v.lowpass_state;
    const float k_lowpass = v.lowpass;
    float* send = audio.send;
    int k = 0;
    // An empty wave skips the loop, since wave_at would have no frame to read.
    for (; k < n && frames > 0; ++k) {
        gl += dl;
        gr += dr;
        gs += ds;
        float left = 0.0f;
        float right = 0.0f;
        wave_at(cue, position, loop, left, right);
        if (is3d) {
            // A 3D cue is folded to mono before it is panned. The reverb takes it unfiltered,
            // while the direct sound goes through the one-pole low-pass.
            const float m = (left + right) * 0.5f;
            state += (m - state) * k_lowpass;
            send[k] += m * gs;
            left = right = state;
        }
        out[2 * k] += left * gl;
        out[2 * k + 1] += right * gr;
        position += step;
        if (position >= end) {
            if (loop) {
                // A remainder rather than one subtraction, as a high pitch can step past a short
                // wave more than once.
                position = std::fmod(position, end);
            } else {
                v.active = 0;
                cue.done_tags[index].store(v.tag, std::memory_order_relaxed);
                break;
            }
        }
    }
    v.position = position;
    v.lowpass_state = state;
    // Set to the exact targets, so rounding in the ramp doesn't build up over blocks.
    v.gain_left = t.left;
    v.gain_right = t.right;
    v.send = t.send;
    return true;
}

// Fades each tail in a straight line to silence over VoiceTail::kFrames frames, across as many
// blocks as that takes. A tail reads its cue's samples through a pointer, so the cue must stay
// alive until wave is null again.
void mix_tails(Audio& audio, float* out, int n)
{
    constexpr float kFadeStep = 1.0f / float(VoiceTail::kFrames);
    for (VoiceTail& tail : audio.tails) {
        if (tail.wave == nullptr)
            continue;
        const SoundCue& cue = *tail.wave;
        for (int k = 0; k < n && tail.fade > 0.0f; ++k) {
            float left = 0.0f;
            float right = 0.0f;
            wave_at(cue, tail.position, tail.loop != 0, left, right);
            out[2 * k] += tail.fade * tail.gain_left * left;
            out[2 * k + 1] += tail.fade * tail.gain_right * right;
            audio.send[k] += (left + right) * tail.fade * tail.send * 0.5f;
            tail.position += tail.step;
            tail.fade -= kFadeStep;
            if (tail.position >= double(cue.frames)) {
                if (tail.loop != 0)
                    tail.position = std::fmod(tail.position, double(cue.frames));
                else
                    tail.fade = 0.0f;
            }
        }
        if (tail.fade <= 0.0f) {
            tail.fade = 0.0f;
            tail.wave = nullptr;
        }
    }
}

void mix_music(Audio& audio, float* out, int n)
{
    float music[2 * Audio::kBlockFrames] = {};
    for (MusicStream& s : audio.streams) {
        if (s.playing == 0 || s.paused != 0)
            continue;
        const std::uint64_t read = s.read_pos.load(std::memory_order_relaxed);
        // The positions only grow and are reduced to a ring slot when used. Acquire here makes the
        // samples visible before they are read, and the release below gives the slots back after
        // they were read.
        const std::uint64_t available = s.write_pos.load(std::memory_order_acquire) - read;
        const int m = int(std::min<std::uint64_t>(available, std::uint64_t(n)));
        // When the ring holds less than a block, the rest stays silent; the gain moves only with
        // frames that are really played.
        for (int k = 0; k < m; ++k) {
            if (s.gain < s.gain_target)
                s.gain = std::min(s.gain + s.gain_step, s.gain_target);
            else if (s.gain > s.gain_target)
                s.gain = std::max(s.gain - s.gain_step, s.gain_target);
            const std::size_t at = std::size_t((read + std::uint64_t(k)) % MusicStream::kRingFrames);
            music[2 * k] += s.ring[2 * at] * s.gain;
            music[2 * k + 1] += s.ring[2 * at + 1] * s.gain;
        }
        s.read_pos.store(read + std::uint64_t(m), std::memory_order_release);
        s.frames_played.fetch_add(m, std::memory_order_relaxed);
        const bool silent = s.stop_at_silence != 0 && s.gain <= 0.0f;
        // Falling short ends a stream only if nothing is still reading into it; otherwise it is
        // just late and goes on in the next block.
        const bool dry = m < n && s.reading.load(std::memory_order_relaxed) == 0;
        if (silent || dry) {
            s.playing = 0;
            std::int32_t expected = s.mix_id;
            // Clears busy_id only while it still holds this stream's id, so a newer one isn't
            // wiped.
            s.busy_id.compare_exchange_strong(expected, 0);
        }
    }
    for (int k = 0; k < 2 * n; ++k)
        out[k] += music[k] * audio.mix_music;
}

void mix_block(Audio& audio, float* out, int n)
{
    std::fill(out, out + 2 * n, 0.0f);
    std::fill(audio.send, audio.send + n, 0.0f);
    int playing = 0;
    for (SoundBank* bank : audio.mix_banks) {
        if (bank == nullptr)
            continue;
        const float g = bank_level(audio, *bank);
        for (SoundCue& cue : bank->cues) {
            for (std::size_t v = 0; v < cue.mix_voices.size(); ++v) {
                if (mix_voice(audio, cue, v, g, out, n))
                    ++playing;
            }
        }
    }
    mix_tails(audio, out, n);
    if (audio.reverb.enabled)
        reverb_process(audio.reverb, audio.send, out, n);
    // Placed after the reverb and before the music, so effects volume scales the reverb too but
    // leaves the music alone.
    for (int k = 0; k < 2 * n; ++k)
        out[k] *= audio.mix_effects;
    mix_music(audio, out, n);
    for (int k = 0; k < 2 * n; ++k)
        out[k] = std::clamp(out[k] * audio.mix_master, -1.0f, 1.0f);
    audio.voices_playing.store(playing, std::memory_order_relaxed);
}

void store_max(std::atomic<std::uint64_t>& max, std::uint64_t value)
{
    std::uint64_t seen = max.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once the value is stored or a larger one is
    // there.
    while (value > seen && !max.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

void note_ask(Audio& audio, std::uint64_t t0)
{
    const std::uint64_t old = audio.last_ask_ns.exchange(t0);
    if (old == 0) {
        audio.first_ask_ns.store(t0, std::memory_order_relaxed);
        return;
    }
    if (old >= t0)
        return;
    const std::uint64_t gap = t0 - old;
    store_max(audio.gap_max_ns, gap);
    const std::uint64_t avg = audio.gap_avg_ns.load(std::memory_order_relaxed);
    if (avg == 0)
        audio.gap_avg_ns.store(gap, std::memory_order_relaxed);
    else if (gap > 2 * avg)
        audio.late.fetch_add(1, std::memory_order_relaxed);
    else
        audio.gap_avg_ns.store(avg + gap / 16 - avg / 16, std::memory_order_relaxed);
}

bool all_finite(const float* samples, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(samples[i]))
            return false;
    }
    return true;
}

} // namespace

// Source frames for each output frame: a pitch of 4096 doubles rate_ratio, and -4096 halves it.
double audio_voice_step(const SoundCue& cue, std::int32_t pitch)
{
    return cue.rate_ratio * std::exp2(double(pitch) / 4096.0);
}

// The same falloff as in voice_targets, so both must change together.
float audio_distance_gain(const float* a, const float* b)
{
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    const float h = std::sqrt(dot(d, d)) / 2.0f;
    return h <= 1.0f ? 1.0f : 1.0f / ((h - 1.0f) * 0.1f + 1.0f);
}

void audio_mix(Audio& audio, float* out, int frames)
{
    // Held for the whole request. Commands are applied once, before the first block, so none takes
    // effect halfway through a request.
    std::lock_guard<std::mutex> lock(audio.mixer_mutex);
    audio_apply_commands(audio);
    for (int done = 0; done < frames;) {
        const int n = std::min(Audio::kBlockFrames, frames - done);
        mix_block(audio, out + 2 * done, n);
        done += n;
    }
}

void SDLCALL audio_stream_callback(void* userdata, SDL_AudioStream* stream, int additional_amount,
                                   int total_amount)
{
    (void)total_amount;
    Audio& audio = *static_cast<Audio*>(userdata);
    const std::uint64_t t0 = SDL_GetTicksNS();
    const unsigned int saved_csr = _mm_getcsr();
    // Decaying filters reach denormal numbers, which are slow to compute; the thread's own setting
    // is put back at the end.
    _mm_setcsr(saved_csr | kDenormalsAreZero);
    // Done here because SDL raises only the calling thread; the flag is set again for each opened
    // stream.
    if (audio.first_ask_pending.exchange(0) != 0) {
        const bool raised = SDL_SetCurrentThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
        audio.priority_result.store(raised ? 1 : -1, std::memory_order_relaxed);
        audio.priority_ns.store(SDL_GetTicksNS() - t0, std::memory_order_relaxed);
    }
    note_ask(audio, t0);
    audio.asks.fetch_add(1, std::memory_order_relaxed);
    audio.in_callback.store(1);

    // One callback runs at a time, so one buffer serves them all.
    static float buffer[2 * kChunkFrames];
    int bytes = additional_amount;
    if (audio.paced.on) {
        audio_paced_hand_over(audio, stream, bytes);
        // The paced hand-over has served the request, so the loop below must not mix again.
        bytes = 0;
    }
    while (bytes > 0) {
        // Rounds up to whole frames: 20 bytes give 3 frames, and 10000 give 1024 and then 226. The
        // last step may take bytes below zero, which ends the loop.
        const int frames = bytes > kChunkFrames * kMixerFrameBytes - kMixerFrameBytes
                               ? kChunkFrames
                               : (bytes + kMixerFrameBytes - 1) / kMixerFrameBytes;
        audio_mix(audio, buffer, frames);
        // A NaN passes through the clamp in mix_block, so the whole chunk is replaced with silence
        // and counted.
        if (!all_finite(buffer, 2 * frames)) {
            std::memset(buffer, 0, sizeof(float) * std::size_t(2 * frames));
            audio.nan_blocks.fetch_add(1, std::memory_order_relaxed);
        }
        if (stream != nullptr)
            SDL_PutAudioStreamData(stream, buffer, frames * kMixerFrameBytes);
        audio.frames_out.fetch_add(std::uint64_t(frames), std::memory_order_relaxed);
        bytes -= frames * kMixerFrameBytes;
    }

    const std::uint64_t took = SDL_GetTicksNS() - t0;
    store_max(audio.ask_max_ns, took);
    if (took > kLongAskNs)
        store_max(audio.ask_long_max_ns, took);
    audio.in_callback.store(0);
    _mm_setcsr(saved_csr);
}
