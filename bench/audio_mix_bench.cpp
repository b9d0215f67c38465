// Cost of the sound engine's mix: one 1024-frame chunk with 8 banks, 128 active voices
// (half 3D, half looping), 32 release tails, the reverb on and three music streams, beside
// OpenAL Soft rendering 128 sources with its reverb through its loopback device at 48 kHz
// when its headers were found. Goals: within 1.5 x OpenAL Soft's time, and under 1 ms a
// chunk on one core. Read the "min" rows; run a Release build for real numbers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_mix.h"
#include "audio/audio_ring.h"
#include "bench_repeat.h"

#if QT_BENCH_OPENAL
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#endif

namespace {

constexpr int kChunk = 1024;
constexpr int kBanks = 8;
constexpr int kVoicesPerCue = 8; // two cues a bank: 8 x 2 x 8 = 128 voices
constexpr int kWaveFrames = 48000 * 4;

// The multiply and add wrap modulo 2^32, so a seed always gives the same wave. The top 16 bits
// become -32768..32767, and the division by 8 leaves -4096..4095, which keeps a sum of many voices
// lower.
std::vector<std::int16_t> noise(std::size_t frames, std::uint32_t seed)
{
    std::vector<std::int16_t> out(frames);
    for (std::int16_t& s : out) {
        seed = seed * 1664525u + 1013904223u;
        s = std::int16_t(std::int32_t(seed >> 16) - 32768) / 8;
    }
    return out;
}

SoundCue cue(std::vector<std::int16_t> samples, bool is3d)
{
    SoundCue c;
    // The length has to be read before the next line moves the samples away.
    c.frames = std::int32_t(samples.size());
    c.samples = std::move(samples);
    c.has_wave = 1;
    c.is3d = is3d ? 1 : 0;
    c.mix_voices.resize(kVoicesPerCue);
    c.voices.resize(kVoicesPerCue);
    // Atomics can be neither copied nor moved, so this vector can't be resized like the two above.
    // It is built at full size and its storage is handed over whole.
    c.done_tags = std::vector<std::atomic<std::int32_t>>(kVoicesPerCue);
    return c;
}

// Owns all that the mix reads. The engine holds plain pointers to the banks, and the tails hold
// pointers to cues inside them, so no cue may be added to a bank once the constructor has run. The
// separate tails array is the master copy that refill() restores from.
struct Scene {
    std::unique_ptr<Audio> audio = std::make_unique<Audio>();
    std::vector<std::unique_ptr<SoundBank>> banks;
    std::array<VoiceTail, Audio::kTails> tails{};

    Scene()
    {
        Audio& a = *audio;
        a.volume_curve.fill(-300);
        reverb_init(a.reverb);
        ReverbParams room;
        room.room = -1000;
        room.reflections = -1500;
        room.reverb = -800;
        room.decay_time = 1.8f;
        reverb_set_params(a.reverb, room);
        for (int b = 0; b < kBanks; ++b) {
            auto bank = std::make_unique<SoundBank>();
            // Seeds run from 1 to 16, so no two cues share a wave. The first cue of each bank is
            // 3D and the second is not, which gives the even split.
            bank->cues.push_back(cue(noise(kWaveFrames, std::uint32_t(2 * b + 1)), true));
            bank->cues.push_back(cue(noise(kWaveFrames, std::uint32_t(2 * b + 2)), false));
            for (SoundCue& c : bank->cues) {
                for (int v = 0; v < kVoicesPerCue; ++v) {
                    MixVoice& m = c.mix_voices[std::size_t(v)];
                    m.active = 1;
                    m.loop = v % 2 == 0 ? 1 : 0;
                    // Staggered starts keep the voices of a cue from reading the same samples.
                    // Voice 7 begins at 33607, far from the end at 192000.
                    m.position = double(v * 4801);
                    // Pitch runs from -1200 to 900 in steps of 300, and voice 4 sits at zero.
                    m.pitch = (v - 4) * 300;
                    m.place[0] = float(v * 3 - 12);
                    m.place[2] = float(b * 2 - 8);
                }
            }
            a.mix_banks[std::size_t(b)] = bank.get();
            // Moving the owner leaves the bank itself where it is, so the pointer stored on the
            // line above stays valid.
            banks.push_back(std::move(bank));
        }
        for (int t = 0; t < Audio::kTails; ++t) {
            tails[std::size_t(t)].wave = &banks[std::size_t(t % kBanks)]->cues[0];
            tails[std::size_t(t)].position = double(t * 100);
            tails[std::size_t(t)].step = 1.0;
            tails[std::size_t(t)].gain_left = tails[std::size_t(t)].gain_right = 0.3f;
            tails[std::size_t(t)].send = 0.2f;
            tails[std::size_t(t)].fade = 1.0f;
        }
        for (MusicStream& s : a.streams) {
            for (std::size_t i = 0; i < s.ring.size(); ++i)
                s.ring[i] = 0.1f * std::sin(float(i) * 0.01f);
            s.playing = 1;
            // Gain and target start equal, so the streams begin at a settled level.
            s.gain = s.gain_target = 0.5f;
            s.reading = 1;
        }
    }

    // Keeps the load the same from chunk to chunk: the tails made again, the one-shots
    // started again near their end, the music rings full.
    void refill()
    {
        Audio& a = *audio;
        a.tails = tails;
        for (auto& bank : banks) {
            for (SoundCue& c : bank->cues) {
                for (MixVoice& m : c.mix_voices) {
                    // The limit is 192000 - 4096 = 187904. A voice at or below it has at least
                    // 4096 frames left, enough for a chunk even at four wave frames per output
                    // frame. The test ignores the loop flag, so looping voices go back to the
                    // start here too.
                    if (m.active == 0 || m.position > double(kWaveFrames - 4 * kChunk)) {
                        m.active = 1;
                        m.position = 0.0;
                    }
                }
            }
        }
        // Moving only the write position makes the ring count as full; the sine already in it is
        // played again without being rewritten.
        for (MusicStream& s : a.streams)
            s.write_pos = s.read_pos + MusicStream::kRingFrames;
    }
};

void BM_AudioMixChunk(benchmark::State& state)
{
    Scene scene;
    std::vector<float> out(2 * kChunk);
    for (auto _ : state) {
        // The refill runs inside the timed loop, so its small cost is part of the result.
        scene.refill();
        audio_mix(*scene.audio, out.data(), kChunk);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of sound mixed per second of one core.
    state.counters["realtime_x"] =
        benchmark::Counter(double(kChunk) / 48000.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["voices"] = double(scene.audio->voices_playing.load());
}
BENCHMARK(BM_AudioMixChunk)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

#if QT_BENCH_OPENAL
// 128 sources (half 3D, half fixed to the listener, half looping) through one reverb slot.
void BM_OpenAlSoftChunk(benchmark::State& state)
{
    // A loopback device renders only when asked, into our own buffer, so no sound hardware or
    // playback timing enters the measurement.
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device == nullptr) {
        state.SkipWithError("no OpenAL Soft loopback device");
        return;
    }
    // Key and value pairs ended by a zero. Stereo float has to match the output buffer of 2 x 1024
    // floats, and the one auxiliary send carries the reverb.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 48000,
                                 ALC_MONO_SOURCES,
                                 256,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 1,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    alcMakeContextCurrent(context);
    ALuint slot = 0;
    ALuint effect = 0;
    alGenAuxiliaryEffectSlots(1, &slot);
    alGenEffects(1, &effect);
    // The type comes first, since setting it decides which parameters the effect has. The slot
    // takes a copy of the effect when it is attached, so the decay time must be set before that.
    alEffecti(effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    alEffectf(effect, AL_REVERB_DECAY_TIME, 1.8f);
    alAuxiliaryEffectSloti(slot, AL_EFFECTSLOT_EFFECT, ALint(effect));
    std::vector<ALuint> buffers(16);
    alGenBuffers(16, buffers.data());
    for (int b = 0; b < 16; ++b) {
        // The same 16 seeds as in Scene, hence the same waves. OpenAL copies the data, so the
        // vector may die at the end of each turn.
        const std::vector<std::int16_t> wave = noise(kWaveFrames, std::uint32_t(b + 1));
        alBufferData(buffers[std::size_t(b)], AL_FORMAT_MONO16, wave.data(), ALsizei(wave.size() * 2), 48000);
    }
    std::vector<ALuint> sources(128);
    alGenSources(128, sources.data());
    for (int i = 0; i < 128; ++i) {
        const ALuint s = sources[std::size_t(i)];
        alSourcei(s, AL_BUFFER, ALint(buffers[std::size_t(i % 16)]));
        alSourcei(s, AL_LOOPING, i % 2 == 0 ? AL_TRUE : AL_FALSE);
        // Treats 4096 pitch steps as an octave: -1200 gives a rate of about 0.82 and 900 about
        // 1.16.
        alSourcef(s, AL_PITCH, std::exp2(float(i % 8 - 4) * 300.0f / 4096.0f));
        // The first 64 sources stand on the same 8 by 8 grid as the voices in Scene; the rest sit
        // on the listener.
        if (i < 64) {
            alSource3f(s, AL_POSITION, float(i % 8 * 3 - 12), 0.0f, float(i / 8 * 2 - 8));
        } else {
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        }
        alSource3i(s, AL_AUXILIARY_SEND_FILTER, ALint(slot), 0, AL_FILTER_NULL);
        alSourcePlay(s);
    }
    std::vector<float> out(2 * kChunk);
    int chunk = 0;
    for (auto _ : state) {
        // Looking for finished one-shots only once in 64 chunks, about 1.4 s of sound, keeps the
        // state queries from weighing on the time.
        if (++chunk % 64 == 0) {
            for (ALuint s : sources) {
                ALint playing = 0;
                alGetSourcei(s, AL_SOURCE_STATE, &playing);
                if (playing != AL_PLAYING)
                    alSourcePlay(s);
            }
        }
        alcRenderSamplesSOFT(device, out.data(), kChunk);
        benchmark::DoNotOptimize(out.data());
    }
    // A chunk is 1024 / 48000 = 21.3 ms of sound, so mixing one in 1 ms would report about 21.
    state.counters["realtime_x"] =
        benchmark::Counter(double(kChunk) / 48000.0, benchmark::Counter::kIsIterationInvariantRate);
    // The order matters: a buffer or effect slot still used by a source can't be deleted, so the
    // sources go first. The context is released before it is destroyed, and the device closes
    // last.
    alDeleteSources(128, sources.data());
    alDeleteBuffers(16, buffers.data());
    alDeleteAuxiliaryEffectSlots(1, &slot);
    alDeleteEffects(1, &effect);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}
BENCHMARK(BM_OpenAlSoftChunk)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);
#endif

} // namespace

BENCHMARK_MAIN();
