// The movie player's update: movie_advance on 30 s of 640 x 480 at 29.97 fps with B
// pictures and its WAV sound on stream 2 (a device-less engine mixed one update's worth
// between updates, outside the timing), mean and worst update; beside ffmpeg decoding the
// same file on one thread (its user and system time, from the finished child). Goal: the
// worst update under 4 ms on one core. Run a Release build for real numbers.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/audio.h"
#include "audio/audio_mix.h"
#include "audio/movie_player.h"
#include "audio/music_streams.h"
#include "audio/reverb.h"

namespace {

constexpr double update_seconds = 1.0 / 60.0;
// One update's share of 48 kHz sound: 48,000 / 60 = 800 frames. It must change together with
// update_seconds, or the sound would run at another pace than the pictures.
constexpr int update_frames = 800;

// Both paths are empty when ffmpeg failed, which is what the benchmarks test for.
struct BenchMovie {
    std::string mpg;
    std::string wav;
};

const BenchMovie& bench_movie()
{
    // Made once and shared by both benchmarks, so the player and ffmpeg decode the same file; -y
    // replaces one left by an earlier run.
    static const BenchMovie movie = [] {
        std::filesystem::path dir = std::filesystem::temp_directory_path();
        BenchMovie m{(dir / "quarrytide-movie-bench.mpg").string(),
                     (dir / "quarrytide-movie-bench.wav").string()};
        std::string pictures = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=640x480:rate=30000/1001"
                               " -t 30 -c:v mpeg1video -bf 2 -g 15 -b:v 2M -f mpeg " +
                               m.mpg;
        std::string sound = "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:sample_rate=48000"
                            " -t 30 -ac 2 -c:a pcm_s16le " +
                            m.wav;
        if (std::system(pictures.c_str()) != 0 || std::system(sound.c_str()) != 0)
            return BenchMovie{};
        return m;
    }();
    return movie;
}

void BM_MovieAdvance(benchmark::State& state)
{
    const BenchMovie& movie = bench_movie();
    if (movie.mpg.empty()) {
        state.SkipWithError("ffmpeg could not make the movie");
        return;
    }
    std::vector<float> mixed(2 * update_frames);
    for (auto _ : state) {
        // Player and audio are built anew for each iteration, so every run starts at the first
        // picture. This set-up is not timed, since only the time given to SetIterationTime counts.
        auto audio = std::make_unique<Audio>();
        reverb_init(audio->reverb);
        // Set before the reader starts; the loop below fills the streams itself.
        audio->stream_music = false;
        music_start_reader(*audio);
        MoviePlayer player;
        player.list.assign(11, MovieEntry{});
        player.list[0] = {"bench", movie.mpg, movie.wav, 30.0};
        movie_play(player, *audio, 0);
        double total = 0.0;
        double worst = 0.0;
        int worst_update = 0;
        int over_4ms = 0;
        int updates = 0;
        // The cap of 2,400 updates is 40 s of play. The 30 s movie needs about 1,800, so the cap
        // only ends a run that never finishes.
        while (!movie_finished(player) && updates < 60 * 40) {
            // Filling comes before mixing so the mixer has sound to take, and both stay outside
            // the clock readings around movie_advance.
            music_fill_streams(*audio);
            audio_mix(*audio, mixed.data(), update_frames);
            auto t0 = std::chrono::steady_clock::now();
            movie_advance(player, *audio, update_seconds);
            double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            total += took;
            // The strict comparison keeps the first of equal worst updates; its number counts from
            // 0.
            if (took > worst) {
                worst = took;
                worst_update = updates;
            }
            over_4ms += took > 0.004 ? 1 : 0;
            ++updates;
        }
        // The movie is closed while the audio it plays through is still running, and the reader is
        // stopped before audio is destroyed at the end of the iteration.
        movie_close(player, *audio);
        music_stop_reader(*audio);
        state.SetIterationTime(total);
        state.counters["updates"] = updates;
        // The floor of 1 avoids a division by zero when the movie finishes before any update.
        state.counters["mean_ms"] = 1000.0 * total / std::max(updates, 1);
        state.counters["worst_ms"] = 1000.0 * worst;
        state.counters["worst_update"] = worst_update;
        state.counters["over_4ms"] = over_4ms;
    }
}

double bench_child_seconds()
{
    // This total covers only children that have ended and been waited for, and it grows over the
    // whole process, so a caller takes the difference of two readings around a std::system call.
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_FfmpegMovieDecode(benchmark::State& state)
{
    const BenchMovie& movie = bench_movie();
    if (movie.mpg.empty()) {
        state.SkipWithError("ffmpeg could not make the movie");
        return;
    }
    // The input holds pictures only, so ffmpeg's figure has no sound decoding in it; the null
    // output throws the decoded frames away.
    std::string command =
        "ffmpeg -nostdin -v error -threads 1 -i " + movie.mpg + " -f null - > /dev/null 2>&1";
    for (auto _ : state) {
        double before = bench_child_seconds();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        state.SetIterationTime(bench_child_seconds() - before);
    }
}

void bench_once(benchmark::internal::Benchmark* b)
{
    // One iteration is one whole movie, repeated three times with only the aggregates reported.
    // UseManualTime is needed because both benchmarks set their own time.
    b->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

BENCHMARK(BM_MovieAdvance)->Apply(bench_once);
BENCHMARK(BM_FfmpegMovieDecode)->Apply(bench_once);

} // namespace

BENCHMARK_MAIN();
