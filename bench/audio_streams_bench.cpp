// The audio family's stream steps beside the programs that do the same work:
// - the music step on 20 made-up three-minute 44.1 kHz stereo WAVs (about 635 MB) beside
//   cp of the same files, both in wall time (goal: at most 2x cp);
// - the ADX decoder on 10 minutes of 48 kHz stereo made by ffmpeg, beside ffmpeg decoding
//   it on one thread, in CPU time (goal: at most 1.5x);
// - the program-stream scan on about 100 MB made by ffmpeg's mpeg muxer, beside
//   ffmpeg -map 0:a -c copy, in CPU time (goal: at most 1x).
// Each reports ours_s, theirs_s and ratio; the inputs are made once in the temp folder.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "extract/audio/adx_decoder.h"
#include "extract/audio/audio_streams.h"
#include "extract/audio/pes_stream.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMusicBenchTracks = 20;
constexpr std::uint32_t kMusicBenchFrames = 180 * 44100;
constexpr std::uint32_t kMusicNames = 0x25A000;

// The folder is made on the first call and stays after the program ends, which is how later runs
// find their inputs.
fs::path streams_bench_dir()
{
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / "quarrytide-audio-streams-bench";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A file that can't be opened gives an empty vector, which the callers take as a failed input.
std::vector<std::uint8_t> streams_bench_read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Adds user and system time. With RUSAGE_CHILDREN the total covers only children that have ended
// and been waited for, which std::system does before it returns.
double streams_cpu_seconds(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Only the difference between two calls means anything; the steady clock isn't moved by changes to
// the system time.
double streams_wall_seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool streams_run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// Writes in the machine's own byte order. The caller must keep at + 4 within the vector.
void streams_put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// A game folder of the music tracks, and a disc whose executable names them.
struct MusicBench {
    GameDisc disc;
    fs::path game;
    bool ok = false;
};

// Built once and then shared. If a track can't be written the half-made result is kept with ok
// false, so later calls report the same failure without another try.
MusicBench& music_bench()
{
    static MusicBench bench = [] {
        MusicBench b;
        b.game = streams_bench_dir() / "game";
        fs::create_directories(b.game / "Media/sound");
        b.disc.source.root = b.game.string();
        constexpr std::uint32_t start = 0x1EF000;
        constexpr std::uint32_t end = 0x262000;
        // The bytes stand for addresses from start to end, so an address becomes an index by
        // subtracting start: 0x1EFCC8 lands at 0xCC8.
        b.disc.xbe.bytes.assign(end - start, 0);
        b.disc.xbe.sections.push_back({"DATA", start, end - start, 0, end - start});
        // The image is zero-filled, so these words, and the 160 below, must be set for them to
        // read as -1 instead of 0.
        for (int s = 0; s < 81; ++s)
            streams_put_u32(b.disc.xbe.bytes, 0x1EFCC8 + 428 * std::uint32_t(s) - start, 0xFFFFFFFF);
        for (int s = 0; s < 160; ++s)
            streams_put_u32(b.disc.xbe.bytes, 0x256148 + 4 * std::uint32_t(s) - start, 0xFFFFFFFF);
        std::uint32_t name_at = kMusicNames + 1;
        // The fixed seed gives the same noise in each run, and all 20 tracks share this one buffer
        // of samples.
        std::mt19937 random(130);
        std::vector<std::int16_t> samples(std::size_t(kMusicBenchFrames) * 2);
        for (std::int16_t& s : samples)
            s = std::int16_t(random());
        for (int row = 0; row < 202; ++row) {
            // Rows from 20 on have an empty name, yet each still gets its own address, pointing at
            // a single zero byte. Names are packed end to end: row 0 is at 0x25A001, and row 1
            // follows 11 bytes later.
            const std::string name = row < kMusicBenchTracks ? "track" + std::to_string(row) + ".wav" : "";
            std::memcpy(b.disc.xbe.bytes.data() + (name_at - start), name.c_str(), name.size() + 1);
            streams_put_u32(b.disc.xbe.bytes, 0x254398 + 4 * std::uint32_t(row) - start, name_at);
            name_at += std::uint32_t(name.size() + 1);
            const fs::path path = b.game / "Media/sound" / name;
            // An empty name would make the path the folder itself, so such rows stop here. A track
            // is kept if its size is the 44-byte header plus the samples, 31,752,044 bytes, so a
            // cut-off file is written again. Contents aren't compared: after changing the noise,
            // delete the old files.
            if (name.empty() || (fs::exists(path) && fs::file_size(path) == 44 + samples.size() * 2))
                continue;
            if (!extract::write_wav_file(path.string(), 44100, 2, samples))
                return b;
        }
        b.ok = true;
        return b;
    }();
    return bench;
}

void BM_MusicStepBesideCp(benchmark::State& state)
{
    MusicBench& bench = music_bench();
    if (!bench.ok) {
        state.SkipWithError("the tracks could not be written");
        return;
    }
    const fs::path out = streams_bench_dir() / "out";
    const fs::path copy = streams_bench_dir() / "copy";
    double ours = 0.0;
    double theirs = 0.0;
    for (auto _ : state) {
        // Clearing the folders falls outside both timed spans but inside the benchmark's own time,
        // so the counters are the figures to read, not the time column.
        fs::remove_all(out);
        fs::remove_all(copy);
        fs::create_directories(out);
        fs::create_directories(copy);
        ExtractContext context;
        context.out_dir = out.string();
        FamilyManifest manifest;
        const double start = streams_wall_seconds();
        if (!extract::extract_music(bench.disc, context, manifest)) {
            state.SkipWithError("the music step failed");
            return;
        }
        ours += streams_wall_seconds() - start;
        const double before = streams_wall_seconds();
        if (!streams_run("cp '" + (bench.game / "Media/sound").string() + "'/*.wav '" + copy.string() +
                         "'")) {
            state.SkipWithError("cp failed");
            return;
        }
        theirs += streams_wall_seconds() - before;
    }
    state.counters["ours_s"] = ours / double(state.iterations());
    state.counters["theirs_s"] = theirs / double(state.iterations());
    state.counters["ratio"] = theirs > 0.0 ? ours / theirs : 0.0;
    // Removes the outputs, two sets of about 635 MB; the input tracks stay for the next run.
    fs::remove_all(out);
    fs::remove_all(copy);
}

// An ffmpeg-made input, made once: the command writes the file at the path.
const std::vector<std::uint8_t>& streams_bench_input(const std::string& name, const std::string& command)
{
    static std::vector<std::uint8_t> inputs[2];
    // Any name but "adx" shares the second slot, so a third input needs a slot of its own or it
    // would get the bytes of "mpg".
    std::vector<std::uint8_t>& bytes = inputs[name == "adx" ? 0 : 1];
    const fs::path path = streams_bench_dir() / ("input." + name);
    if (bytes.empty()) {
        // A file already there is used whatever the command says, so after editing a command
        // delete the old input. On failure the vector stays empty and the next call tries again.
        if (!fs::exists(path) && !streams_run(command + " '" + path.string() + "' > /dev/null 2>&1"))
            return bytes;
        bytes = streams_bench_read(path);
    }
    return bytes;
}

// Ours in this process's CPU time, theirs in the finished child's.
void streams_beside(benchmark::State& state, const std::function<void()>& ours_run,
                    const std::string& theirs_command)
{
    double ours = 0.0;
    double theirs = 0.0;
    for (auto _ : state) {
        const double start = streams_cpu_seconds(RUSAGE_SELF);
        ours_run();
        ours += streams_cpu_seconds(RUSAGE_SELF) - start;
        // The child total grows over the life of the program, hence the difference. It includes
        // the shell and ffmpeg's own start-up.
        const double before = streams_cpu_seconds(RUSAGE_CHILDREN);
        if (!streams_run(theirs_command)) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        theirs += streams_cpu_seconds(RUSAGE_CHILDREN) - before;
    }
    state.counters["ours_s"] = ours / double(state.iterations());
    state.counters["theirs_s"] = theirs / double(state.iterations());
    state.counters["ratio"] = theirs > 0.0 ? ours / theirs : 0.0;
}

void BM_AdxDecodeBesideFfmpeg(benchmark::State& state)
{
    // 600 s at 48 kHz is a whole number of 32-sample frames, so ffmpeg's total holds.
    const std::vector<std::uint8_t>& adx = streams_bench_input(
        "adx",
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:sample_rate=48000:duration=600 -ac 2 "
        "-c:a adpcm_adx -f adx");
    if (adx.empty()) {
        state.SkipWithError("ffmpeg could not make the stream");
        return;
    }
    const std::string path = (streams_bench_dir() / "input.adx").string();
    streams_beside(
        state,
        [&adx] {
            // The result is created inside the timed call, so allocating the decoded samples
            // counts as part of the work.
            extract::AdxInfo info;
            std::string error;
            if (!extract::decode_adx(adx, info, error))
                std::fprintf(stderr, "%s\n", error.c_str());
            benchmark::DoNotOptimize(info.samples.data());
        },
        "ffmpeg -nostdin -v error -threads 1 -i '" + path + "' -f s16le - > /dev/null 2>&1");
}

void BM_PesScanBesideFfmpeg(benchmark::State& state)
{
    // 2100 s at 384 kbit/s is 48,000 bytes a second, or 100.8 MB of sound before the container's
    // headers.
    const std::vector<std::uint8_t>& program = streams_bench_input(
        "mpg",
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:sample_rate=48000:duration=2100 -ac 2 "
        "-c:a mp2 -b:a 384k -f mpeg");
    if (program.empty()) {
        state.SkipWithError("ffmpeg could not make the program stream");
        return;
    }
    const std::string path = (streams_bench_dir() / "input.mpg").string();
    // With -c copy ffmpeg only takes the packets out and doesn't decode them, which matches our
    // scan. 0xC0 is the first MPEG audio stream id.
    streams_beside(
        state,
        [&program] {
            const std::vector<std::uint8_t> sound = extract::extract_pes_stream(program, 0xC0);
            benchmark::DoNotOptimize(sound.data());
        },
        "ffmpeg -nostdin -v error -threads 1 -i '" + path + "' -map 0:a -c copy -f mp2 - > /dev/null 2>&1");
}

void streams_bench_runs(benchmark::internal::Benchmark* b)
{
    // One pass per repetition, since a single pass is already long; three repetitions give the
    // mean, median and spread that are reported.
    b->Repetitions(3)->ReportAggregatesOnly(true)->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_MusicStepBesideCp)->Apply(streams_bench_runs);
BENCHMARK(BM_AdxDecodeBesideFfmpeg)->Apply(streams_bench_runs);
BENCHMARK(BM_PesScanBesideFfmpeg)->Apply(streams_bench_runs);

BENCHMARK_MAIN();
