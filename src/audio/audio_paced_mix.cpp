#include "audio/audio_paced_mix.h"

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "audio/audio.h"
#include "audio/audio_device.h"
#include "audio/audio_mix.h"
#include "audio/music_streams.h"

namespace {

constexpr int kPacedFrameBytes = 8; // two float samples
constexpr int kPacedChunkFrames = 1024;
constexpr auto kPacedDrain = std::chrono::seconds(1);

// Copies n frames between the ring and a flat buffer, the ring side starting at frame
// `at` (a count, taken modulo the ring).
void ring_copy_in(PacedMix& p, std::uint64_t at, const float* from, int n)
{
    for (int done = 0; done < n;) {
        const std::uint64_t place = (at + std::uint64_t(done)) % PacedMix::kRingFrames;
        const int run = int(std::min<std::uint64_t>(std::uint64_t(n - done), PacedMix::kRingFrames - place));
        std::memcpy(p.ring.data() + 2 * place, from + 2 * done, sizeof(float) * std::size_t(2 * run));
        done += run;
    }
}

void ring_copy_out(const PacedMix& p, std::uint64_t at, float* to, int n)
{
    for (int done = 0; done < n;) {
        const std::uint64_t place = (at + std::uint64_t(done)) % PacedMix::kRingFrames;
        const int run = int(std::min<std::uint64_t>(std::uint64_t(n - done), PacedMix::kRingFrames - place));
        std::memcpy(to + 2 * done, p.ring.data() + 2 * place, sizeof(float) * std::size_t(2 * run));
        done += run;
    }
}

} // namespace

void audio_paced_begin(Audio& audio)
{
    PacedMix& p = audio.paced;
    std::lock_guard<std::mutex> lock(p.mutex);
    p.on = true;
    p.ring.assign(std::size_t(2 * PacedMix::kRingFrames), 0.0f);
}

void audio_paced_update(Audio& audio)
{
    PacedMix& p = audio.paced;
    if (!p.on)
        return;
    // The reader thread keeps the clock's pace, not the updates': read ahead here too, so a
    // run faster than real time (or a starved reader) never mixes a music gap into the file.
    music_fill_streams(audio);
    float block[2 * PacedMix::kUpdateFrames];
    audio_mix(audio, block, PacedMix::kUpdateFrames);
    if (std::any_of(std::begin(block), std::end(block), [](float s) { return !std::isfinite(s); })) {
        std::fill(std::begin(block), std::end(block), 0.0f);
        audio.nan_blocks.fetch_add(1, std::memory_order_relaxed);
    }
    // Without an open stream the voices still move on with the steps; nothing takes the frames.
    if (audio.stream == nullptr)
        return;
    std::unique_lock<std::mutex> lock(p.mutex);
    const bool room = p.changed.wait_for(lock, p.longest_wait, [&p] {
        return p.released || p.written - p.read + PacedMix::kUpdateFrames <= PacedMix::kRingFrames;
    });
    if (!room) {
        if (!p.gap_logged)
            SDL_Log(
                "audio: the paced output took nothing for %lld ms; the run's sound loses frames from here",
                static_cast<long long>(p.longest_wait.count()));
        p.gap_logged = true;
        return;
    }
    ring_copy_in(p, p.written, block, PacedMix::kUpdateFrames);
    p.written += PacedMix::kUpdateFrames;
    lock.unlock();
    p.changed.notify_all();
}

void audio_paced_hand_over(Audio& audio, SDL_AudioStream* stream, int bytes)
{
    PacedMix& p = audio.paced;
    audio_paced_log_open_line(audio);
    // One callback runs at a time, so one buffer serves them all.
    static float buffer[2 * kPacedChunkFrames];
    int left = (bytes + kPacedFrameBytes - 1) / kPacedFrameBytes;
    while (left > 0) {
        std::unique_lock<std::mutex> lock(p.mutex);
        const std::chrono::milliseconds wait = p.written == 0 ? p.first_wait : p.longest_wait;
        const bool came = p.changed.wait_for(lock, wait, [&p] { return p.released || p.written > p.read; });
        if (!came && !p.gap_logged) {
            p.gap_logged = true;
            SDL_Log("audio: the paced output waited %lld ms for the game; the run's sound has a gap here",
                    static_cast<long long>(wait.count()));
        }
        const std::uint64_t available = p.written - p.read;
        if (available == 0)
            return; // released with nothing left, or given up: SDL fills the rest with silence
        const int n = int(std::min<std::uint64_t>({available, std::uint64_t(left), kPacedChunkFrames}));
        ring_copy_out(p, p.read, buffer, n);
        p.read += std::uint64_t(n);
        lock.unlock();
        p.changed.notify_all();
        if (stream != nullptr)
            SDL_PutAudioStreamData(stream, buffer, n * kPacedFrameBytes);
        audio.frames_out.fetch_add(std::uint64_t(n), std::memory_order_relaxed);
        left -= n;
    }
}

void audio_paced_release(Audio& audio)
{
    PacedMix& p = audio.paced;
    if (!p.on)
        return;
    std::unique_lock<std::mutex> lock(p.mutex);
    if (audio.stream != nullptr)
        p.changed.wait_for(lock, kPacedDrain, [&p] { return p.read >= p.written; });
    p.released = true;
    lock.unlock();
    p.changed.notify_all();
}
