// The movie decoder on 60 s of 640 x 480 at 25 fps with two B pictures at 2.5 Mbit/s, made
// by ffmpeg at set-up, decoded on one thread alone and with the RGBA conversion, and on 60 s
// of 48 kHz stereo Layer II sound, each beside ffmpeg decoding the same file on one thread
// (its user and system time, taken from the finished child).
//
// BM_MovieBesideFfmpeg is the pair a player waits on: the same picture and sound in one
// program stream, decoded whole through the player's reader (video and sound, as a movie
// plays) and by "ffmpeg -threads 1 -i X -f null -", alternated in one run, with the
// minimum and median of each and their ratios (ours over ffmpeg's CPU time). The video and
// sound alone are paired the same way.
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/mpeg/mpeg_audio.h"
#include "audio/mpeg/mpeg_frame_convert.h"
#include "audio/mpeg/mpeg_player.h"
#include "audio/mpeg/mpeg_video.h"
#include "bench/bench_repeat.h"

namespace {

const std::string& movie()
{
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "quarrytide-mpeg-bench.m1v").string();
        std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=640x480:rate=25"
                              " -t 60 -c:v mpeg1video -bf 2 -b:v 2.5M -f mpeg1video " +
                              file;
        if (std::system(command.c_str()) != 0)
            return std::string();
        return file;
    }();
    return path;
}

const std::string& sound()
{
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "quarrytide-mpeg-bench.mp2").string();
        std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i "
                              "\"aevalsrc=0.4*sin(2*PI*440*t)+0.05*random(0)|0.3*sin(2*PI*660*t):s=48000\""
                              " -t 60 -c:a mp2 -b:a 192k -f mp2 " +
                              file;
        if (std::system(command.c_str()) != 0)
            return std::string();
        return file;
    }();
    return path;
}

// The same picture and sound muxed into one program stream.
const std::string& program()
{
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "quarrytide-mpeg-bench.mpg").string();
        std::string command =
            "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=640x480:rate=25 -f lavfi -i "
            "\"aevalsrc=0.4*sin(2*PI*440*t)+0.05*random(0)|0.3*sin(2*PI*660*t):s=48000\""
            " -t 60 -c:v mpeg1video -bf 2 -b:v 2.5M -c:a mp2 -b:a 192k -f mpeg " +
            file;
        if (std::system(command.c_str()) != 0)
            return std::string();
        return file;
    }();
    return path;
}

void decode(benchmark::State& state, bool rgba)
{
    if (movie().empty()) {
        state.SkipWithError("ffmpeg could not make the movie");
        return;
    }
    std::vector<std::uint8_t> pixels(640 * 480 * 4);
    for (auto _ : state) {
        auto video = mpeg_video_create(mpeg_buffer_open_path(movie()));
        int frames = 0;
        while (const MpegFrame* frame = mpeg_video_decode(*video)) {
            if (rgba)
                mpeg_frame_to_rgba(*frame, pixels, 640 * 4);
            ++frames;
        }
        benchmark::DoNotOptimize(pixels.data());
        state.counters["frames"] = frames;
    }
}

void BM_MpegDecode(benchmark::State& state)
{
    decode(state, false);
}

void BM_MpegDecodeRgba(benchmark::State& state)
{
    decode(state, true);
}

void BM_Layer2Decode(benchmark::State& state)
{
    if (sound().empty()) {
        state.SkipWithError("ffmpeg could not make the sound");
        return;
    }
    for (auto _ : state) {
        auto audio = mpeg_audio_create(mpeg_buffer_open_path(sound()));
        int blocks = 0;
        while (const MpegSamples* samples = mpeg_audio_decode(*audio)) {
            benchmark::DoNotOptimize(samples->interleaved.data());
            ++blocks;
        }
        state.counters["blocks"] = blocks;
    }
}

double child_seconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void ffmpeg_decode(benchmark::State& state, const std::string& input, const char* output)
{
    if (input.empty()) {
        state.SkipWithError("ffmpeg could not make the input");
        return;
    }
    std::string command =
        "ffmpeg -nostdin -v error -threads 1 -benchmark -i " + input + " " + output + " > /dev/null 2>&1";
    for (auto _ : state) {
        double before = child_seconds();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        state.SetIterationTime(child_seconds() - before);
    }
}

double thread_seconds()
{
    timespec at{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
    return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) / 1e9;
}

struct PlayerCount {
    int frames = 0;
    int blocks = 0;
    std::uint64_t hash = 0xCBF29CE484222325ull;
};

void hash_bytes(std::uint64_t& hash, const std::uint8_t* bytes, std::size_t size)
{
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 0x100000001B3ull;
    }
}

// The whole program stream through the player's reader, as a movie plays: video and
// sound in steps of one frame's time. With `hash`, every plane and sample is hashed too.
PlayerCount play_whole(const std::string& path, bool video, bool audio, bool hash)
{
    PlayerCount count;
    auto player = mpeg_player_open_path(path);
    if (!player)
        return count;
    mpeg_player_set_video_enabled(*player, video);
    mpeg_player_set_audio_enabled(*player, audio);
    mpeg_player_set_video_callback(*player, [&](MpegPlayer&, const MpegFrame& frame) {
        benchmark::DoNotOptimize(frame.y.data);
        if (hash) {
            const std::size_t luma = static_cast<std::size_t>(frame.y.width) * frame.y.height;
            hash_bytes(count.hash, frame.y.data, luma + luma / 2);
        }
        ++count.frames;
    });
    mpeg_player_set_audio_callback(*player, [&](MpegPlayer&, const MpegSamples& samples) {
        benchmark::DoNotOptimize(samples.interleaved.data());
        if (hash) {
            hash_bytes(count.hash, reinterpret_cast<const std::uint8_t*>(samples.interleaved.data()),
                       sizeof samples.interleaved);
        }
        ++count.blocks;
    });
    while (!mpeg_player_has_ended(*player))
        mpeg_player_decode(*player, 1.0 / 25.0);
    return count;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0);
}

double minimum(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// Our decode and ffmpeg's of the same file, alternated round by round so that both see the
// same machine load; each iteration is one round of both. Our time is this thread's CPU
// time, ffmpeg's its user and system time.
void player_beside_ffmpeg(benchmark::State& state, bool video, bool audio, const char* ffmpeg_streams)
{
    if (program().empty()) {
        state.SkipWithError("ffmpeg could not make the program stream");
        return;
    }
    if (video && audio) {
        // Once, untimed: what the decoder gives for the whole stream, to hold beside the
        // same figure from another build.
        static const PlayerCount pinned = play_whole(program(), true, true, true);
        std::fprintf(stderr, "whole-stream decode: %d frames, %d sample blocks, hash 0x%016" PRIx64 "\n",
                     pinned.frames, pinned.blocks, pinned.hash);
    }
    const std::string command = "ffmpeg -nostdin -v error -threads 1 -i " + program() + " " + ffmpeg_streams +
                                " -f null - > /dev/null 2>&1";
    std::vector<double> ours;
    std::vector<double> theirs;
    PlayerCount count;
    for (auto _ : state) {
        const double start = thread_seconds();
        count = play_whole(program(), video, audio, false);
        ours.push_back(thread_seconds() - start);
        const double before = child_seconds();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        theirs.push_back(child_seconds() - before);
    }
    state.counters["frames"] = count.frames;
    state.counters["blocks"] = count.blocks;
    state.counters["ours_min_s"] = minimum(ours);
    state.counters["ours_median_s"] = median(ours);
    state.counters["ffmpeg_min_s"] = minimum(theirs);
    state.counters["ffmpeg_median_s"] = median(theirs);
    state.counters["ratio_min"] = minimum(theirs) > 0.0 ? minimum(ours) / minimum(theirs) : 0.0;
    state.counters["ratio_median"] = median(theirs) > 0.0 ? median(ours) / median(theirs) : 0.0;
}

void BM_MovieBesideFfmpeg(benchmark::State& state)
{
    player_beside_ffmpeg(state, true, true, "");
}

void BM_MovieVideoBesideFfmpeg(benchmark::State& state)
{
    player_beside_ffmpeg(state, true, false, "-an");
}

void BM_MovieAudioBesideFfmpeg(benchmark::State& state)
{
    player_beside_ffmpeg(state, false, true, "-vn");
}

void BM_FfmpegDecode(benchmark::State& state)
{
    ffmpeg_decode(state, movie(), "-f null -");
}

void BM_FfmpegDecodeRgba(benchmark::State& state)
{
    ffmpeg_decode(state, movie(), "-pix_fmt rgba -f null -");
}

void BM_FfmpegLayer2Decode(benchmark::State& state)
{
    ffmpeg_decode(state, sound(), "-f f32le -");
}

void once(benchmark::internal::Benchmark* b)
{
    b->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// Seven alternated rounds of each pair, reported once.
BENCHMARK(BM_MovieBesideFfmpeg)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieVideoBesideFfmpeg)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieAudioBesideFfmpeg)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MpegDecode)->Apply(once);
BENCHMARK(BM_MpegDecodeRgba)->Apply(once);
BENCHMARK(BM_FfmpegDecode)->Apply(once)->UseManualTime();
BENCHMARK(BM_FfmpegDecodeRgba)->Apply(once)->UseManualTime();
BENCHMARK(BM_Layer2Decode)->Apply(once);
BENCHMARK(BM_FfmpegLayer2Decode)->Apply(once)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
