// Cost of the music reader: three 44.1 kHz stereo streams converted to 48 kHz and kept a
// second ahead while the mix takes 48,000 frames a second from each. Goal: under 1% of one
// core, a realtime_x above 100. Read the "min" rows; run a Release build for real numbers.

#include <SDL3/SDL_log.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/audio.h"
#include "audio/audio_ring.h"
#include "audio/music_streams.h"
#include "audio/wav_file.h"
#include "bench_repeat.h"

namespace {

void put(std::string& s, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

// Ten seconds of a 44.1 kHz stereo tone, written once.
std::string track_path()
{
    static const std::string path = [] {
        const std::filesystem::path p =
            std::filesystem::temp_directory_path() / "quarrytide-reader-bench.wav";
        constexpr int kFrames = 441000;
        std::string data;
        for (int i = 0; i < kFrames; ++i) {
            const auto v =
                std::uint32_t(std::uint16_t(std::int16_t(std::lround(8000.0 * std::sin(i * 0.0712)))));
            put(data, v, 2);
            put(data, v, 2);
        }
        const std::string wav = wav_file_bytes(data, 2, 44100, 16);
        std::FILE* f = std::fopen(p.string().c_str(), "wb");
        std::fwrite(wav.data(), 1, wav.size(), f);
        std::fclose(f);
        return p.string();
    }();
    return path;
}

void BM_ReaderThreeStreams(benchmark::State& state)
{
    SDL_SetLogPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_ERROR);
    auto audio = std::make_unique<Audio>();
    audio->stream_music = false;
    music_start_reader(*audio);
    for (int s = 0; s < 3; ++s)
        music_open_stream(*audio, s, track_path(), true, s, 1.0f, 0.0f);
    {
        std::lock_guard<std::mutex> lock(audio->mixer_mutex);
        audio_apply_commands(*audio);
    }
    music_fill_streams(*audio);
    constexpr std::uint64_t kTenMs = 480;
    for (auto _ : state) {
        // One second of the reader's 10 ms wakes, the mix taking its share between them.
        for (int wake = 0; wake < 100; ++wake) {
            for (MusicStream& s : audio->streams)
                s.read_pos.store(s.read_pos.load() + kTenMs);
            music_fill_streams(*audio);
        }
    }
    state.counters["realtime_x"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    music_stop_reader(*audio);
}
BENCHMARK(BM_ReaderThreeStreams)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
