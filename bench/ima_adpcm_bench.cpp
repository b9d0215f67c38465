// The Xbox IMA ADPCM decoder on 50 MB of stereo blocks (random data, headers in range),
// beside ffmpeg decoding the same bytes as a tag-0x69 WAV on one thread (its user and
// system time, taken from the finished child). BM_XboxImaBesideFfmpeg runs both in one go
// and reports our CPU time over ffmpeg's as cpu_ratio.
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_repeat.h"
#include "extract/audio/ima_adpcm.h"

namespace {

// Encoded blocks are built once, kept in memory and written as a WAV, then decoded in this process
// and by an ffmpeg child while CPU time is measured. The shared data is made on the first call to
// ima_bench_data, which the benchmarks make before their loops so that the building is not timed.
// A failed write leaves the path empty, and the two benchmarks that start ffmpeg check for that
// first. CPU times come from ima_bench_seconds as the difference of two readings.
constexpr std::size_t kImaBenchChannels = 2;
// A block has 36 bytes for each channel: a 4-byte header and 32 bytes of 4-bit codes, giving 64
// samples a channel. The division rounds down to whole blocks: 50,000,000 / 72 = 694,444 blocks,
// or 49,999,968 bytes.
constexpr std::size_t kImaBenchBlocks = 50'000'000 / (36 * kImaBenchChannels);

// Appends the low bytes of value, lowest first as RIFF wants, whatever the host's byte order: 0x69
// in 2 bytes becomes 69 00.
void ima_bench_put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// The blocks, and the path of the WAV that holds them.
struct ImaBenchData {
    std::vector<std::uint8_t> blocks;
    // Empty when the file could not be opened or fully written.
    std::string wav;
};

const ImaBenchData& ima_bench_data()
{
    static const ImaBenchData data = [] {
        ImaBenchData d;
        // The fixed seed gives the same bytes in every run, so results can be compared between
        // runs.
        std::mt19937 random(129);
        d.blocks.resize(kImaBenchBlocks * 36 * kImaBenchChannels);
        for (std::uint8_t& b : d.blocks)
            b = std::uint8_t(random());
        for (std::size_t b = 0; b < kImaBenchBlocks; ++b) {
            for (std::size_t c = 0; c < kImaBenchChannels; ++c) {
                // The channel headers stand side by side at the start of the block: bytes 0 to 3
                // for the first channel, 4 to 7 for the second.
                std::uint8_t* header = d.blocks.data() + b * 36 * kImaBenchChannels + 4 * c;
                header[2] = std::uint8_t(header[2] % 89); // ffmpeg refuses an index above 88
                header[3] = 0;
            }
        }
        std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
        // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 8 + 20 for the fmt chunk,
        // 8 for the data chunk's header, then the blocks. A change to the fmt fields below must
        // change both 20s.
        ima_bench_put(file, std::uint32_t(4 + 8 + 20 + 8 + d.blocks.size()), 4);
        for (char c : std::string("WAVEfmt "))
            file.push_back(std::uint8_t(c));
        ima_bench_put(file, 20, 4);
        ima_bench_put(file, 0x69, 2);
        ima_bench_put(file, kImaBenchChannels, 2);
        ima_bench_put(file, 44100, 4);
        // Bytes a second: 44100 * 72 / 64, cut from 49612.5 to 49612.
        ima_bench_put(file, 44100 * 36 * kImaBenchChannels / 64, 4);
        ima_bench_put(file, 36 * kImaBenchChannels, 2);
        ima_bench_put(file, 4, 2);
        // Two extra bytes of format data follow: the samples a channel in each block, 64.
        ima_bench_put(file, 2, 2);
        ima_bench_put(file, 64, 2);
        for (char c : std::string("data"))
            file.push_back(std::uint8_t(c));
        ima_bench_put(file, std::uint32_t(d.blocks.size()), 4);
        file.insert(file.end(), d.blocks.begin(), d.blocks.end());
        d.wav = (std::filesystem::temp_directory_path() / "quarrytide-ima-bench.wav").string();
        std::FILE* out = std::fopen(d.wav.c_str(), "wb");
        if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size())
            d.wav.clear();
        if (out)
            std::fclose(out);
        return d;
    }();
    return data;
}

double ima_bench_seconds(int who)
{
    // RUSAGE_CHILDREN counts just children that have ended and been waited for. std::system waits,
    // so a reading after it holds the whole ffmpeg run, with the shell that started it.
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string ima_bench_ffmpeg_command()
{
    // The samples go through stdout to /dev/null, so no output file is written to disk.
    return "ffmpeg -nostdin -v error -threads 1 -i " + ima_bench_data().wav + " -f s16le - > /dev/null 2>&1";
}

void BM_XboxImaDecode(benchmark::State& state)
{
    const ImaBenchData& data = ima_bench_data();
    for (auto _ : state) {
        const std::vector<std::int16_t> samples = extract::decode_xbox_ima_adpcm(
            data.blocks.data(), data.blocks.size(), kImaBenchChannels, kImaBenchBlocks * 64);
        benchmark::DoNotOptimize(samples.data());
    }
    // Counts the encoded bytes read, not the larger PCM output.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.blocks.size()));
}

void BM_FfmpegXboxImaDecode(benchmark::State& state)
{
    if (ima_bench_data().wav.empty()) {
        state.SkipWithError("the WAV could not be written");
        return;
    }
    for (auto _ : state) {
        const double before = ima_bench_seconds(RUSAGE_CHILDREN);
        if (std::system(ima_bench_ffmpeg_command().c_str()) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        // Google Benchmark uses this time only if the registration asks for manual time; the
        // parent's own clocks would miss the child's work.
        state.SetIterationTime(ima_bench_seconds(RUSAGE_CHILDREN) - before);
    }
}

// Ours and ffmpeg's of the same bytes, one after the other, so both see the same load.
void BM_XboxImaBesideFfmpeg(benchmark::State& state)
{
    const ImaBenchData& data = ima_bench_data();
    if (data.wav.empty()) {
        state.SkipWithError("the WAV could not be written");
        return;
    }
    double ours = 0.0;
    double theirs = 0.0;
    for (auto _ : state) {
        const double start = ima_bench_seconds(RUSAGE_SELF);
        const std::vector<std::int16_t> samples = extract::decode_xbox_ima_adpcm(
            data.blocks.data(), data.blocks.size(), kImaBenchChannels, kImaBenchBlocks * 64);
        benchmark::DoNotOptimize(samples.data());
        // Read while samples is still alive, so freeing the buffer is not counted as ours.
        ours += ima_bench_seconds(RUSAGE_SELF) - start;
        const double before = ima_bench_seconds(RUSAGE_CHILDREN);
        if (std::system(ima_bench_ffmpeg_command().c_str()) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        theirs += ima_bench_seconds(RUSAGE_CHILDREN) - before;
    }
    state.counters["ours_s"] = ours / double(state.iterations());
    state.counters["ffmpeg_s"] = theirs / double(state.iterations());
    // The ratio of the sums equals the ratio of the averages above, as both divide by the same
    // iteration count.
    state.counters["cpu_ratio"] = theirs > 0.0 ? ours / theirs : 0.0;
}

void ima_bench_runs(benchmark::internal::Benchmark* b)
{
    qt_bench::repeated(b);
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_XboxImaDecode)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegXboxImaDecode)->Apply(qt_bench::repeated_runs);
BENCHMARK(BM_XboxImaBesideFfmpeg)->Apply(ima_bench_runs);

BENCHMARK_MAIN();
