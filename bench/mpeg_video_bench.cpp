// The movie decoder on 60 s of 640 x 480 at 25 fps with two B pictures at 2.5 Mbit/s, made
// by ffmpeg at set-up, decoded on one thread alone and with the RGBA conversion, and on 60 s
// of 48 kHz stereo Layer II sound, each beside ffmpeg decoding the same file on one thread
// (its user and system time, taken from the finished child). BM_MpegDecodeBesideFfmpeg
// runs both in one go and reports our CPU time over ffmpeg's as cpu_ratio.
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/mpeg/mpeg_audio.h"
#include "audio/mpeg/mpeg_frame_convert.h"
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

double own_seconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Our decode and ffmpeg's of the same file, one after the other, with the ratio of their
// CPU times: the two see the same machine load.
void BM_MpegDecodeBesideFfmpeg(benchmark::State& state)
{
    if (movie().empty()) {
        state.SkipWithError("ffmpeg could not make the movie");
        return;
    }
    const std::string command =
        "ffmpeg -nostdin -v error -threads 1 -i " + movie() + " -f null - > /dev/null 2>&1";
    double ours = 0.0;
    double theirs = 0.0;
    for (auto _ : state) {
        const double start = own_seconds();
        auto video = mpeg_video_create(mpeg_buffer_open_path(movie()));
        int frames = 0;
        while (const MpegFrame* frame = mpeg_video_decode(*video)) {
            benchmark::DoNotOptimize(frame->y.data);
            ++frames;
        }
        ours += own_seconds() - start;
        const double before = child_seconds();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        theirs += child_seconds() - before;
        state.counters["frames"] = frames;
    }
    state.counters["ours_s"] = ours / static_cast<double>(state.iterations());
    state.counters["ffmpeg_s"] = theirs / static_cast<double>(state.iterations());
    state.counters["cpu_ratio"] = theirs > 0.0 ? ours / theirs : 0.0;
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

BENCHMARK(BM_MpegDecodeBesideFfmpeg)->Apply(once);
BENCHMARK(BM_MpegDecode)->Apply(once);
BENCHMARK(BM_MpegDecodeRgba)->Apply(once);
BENCHMARK(BM_FfmpegDecode)->Apply(once)->UseManualTime();
BENCHMARK(BM_FfmpegDecodeRgba)->Apply(once)->UseManualTime();
BENCHMARK(BM_Layer2Decode)->Apply(once);
BENCHMARK(BM_FfmpegLayer2Decode)->Apply(once)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
