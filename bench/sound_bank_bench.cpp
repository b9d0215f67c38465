// Cost of loading a bank of 1,000 cues of 16-bit WAVs, beside libsndfile reading the same
// files into 16-bit samples when its headers were found. Goal: within 1.5 x libsndfile's
// time. Read the "min" rows; run a Release build for real numbers.

#include <SDL3/SDL_log.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/sound_banks.h"
#include "audio/wav_file.h"
#include "bench_repeat.h"

#if QT_BENCH_SNDFILE
#include <sndfile.h>
#endif

namespace {

// Writes a bank of small WAV files and its index to a temporary folder, then times two ways of
// reading all of them. Both benchmarks fetch the folder before their timing loop, so the writing
// stays out of the results. The first goes through the index with audio_load_bank, while the
// second skips the index and opens the waves by number.
constexpr int kCues = 1000;
constexpr int kFrames = 4800;

// Appends v low byte first, the order WAV samples use: 0x1234 in 2 bytes becomes 34 12. Keep bytes
// at 4 or below, since shifting a 32-bit value by 32 is undefined.
void put(std::string& s, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

// A folder with the bank's index and its waves, made once.
const std::filesystem::path& bank_folder()
{
    static const std::filesystem::path dir = [] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() / "quarrytide-bank-bench";
        std::filesystem::create_directories(d / "audio/se/w");
        std::string index = "(se-bank (name \"bench\")\n";
        for (int c = 0; c < kCues; ++c) {
            std::string data;
            // Adding c gives the cues different samples: at i = 2, cue 5 gets 2 * 37 + 5 = 79. The
            // mask wraps the ramp at 65,536.
            for (int i = 0; i < kFrames; ++i)
                put(data, std::uint32_t((i * 37 + c) & 0xFFFF), 2);
            const std::string wav = wav_file_bytes(data, 1, 22050, 16);
            // Relative to the folder that BM_LoadBank sets as data_dir, and written into the index
            // in this form.
            const std::string name = "audio/se/w/" + std::to_string(c) + ".wav";
            std::FILE* f = std::fopen((d / name).string().c_str(), "wb");
            std::fwrite(wav.data(), 1, wav.size(), f);
            std::fclose(f);
            index += "  (cue (index " + std::to_string(c) + ") (name \"c" + std::to_string(c) +
                     "\") (voices 2) (rate 22050) (file \"" + name + "\"))\n";
        }
        index += ")\n";
        std::FILE* f = std::fopen((d / "audio/se/bench.sexp").string().c_str(), "wb");
        std::fwrite(index.data(), 1, index.size(), f);
        std::fclose(f);
        return d;
    }();
    return dir;
}

void BM_LoadBank(benchmark::State& state)
{
    SDL_SetLogPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_ERROR); // the bank line each load
    auto audio = std::make_unique<Audio>();
    audio->data_dir = bank_folder().string();
    for (auto _ : state) {
        SoundBank bank;
        audio_load_bank(*audio, "bench", bank);
        benchmark::DoNotOptimize(bank.cues.data());
    }
}
BENCHMARK(BM_LoadBank)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

#if QT_BENCH_SNDFILE
void BM_SndfileReadsTheSameWaves(benchmark::State& state)
{
    const std::filesystem::path& dir = bank_folder();
    for (auto _ : state) {
        std::vector<std::vector<short>> waves(kCues);
        for (int c = 0; c < kCues; ++c) {
            // libsndfile wants the format field zero before it opens an ordinary file for reading.
            SF_INFO info{};
            const std::string path = (dir / ("audio/se/w/" + std::to_string(c) + ".wav")).string();
            SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
            // sf_open fills in info, so the buffer can be sized only after it. sf_readf_short
            // counts frames, hence the multiplication by channels.
            waves[std::size_t(c)].resize(std::size_t(info.frames * info.channels));
            sf_readf_short(f, waves[std::size_t(c)].data(), info.frames);
            sf_close(f);
        }
        benchmark::DoNotOptimize(waves.data());
    }
}
BENCHMARK(BM_SndfileReadsTheSameWaves)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);
#endif

} // namespace

BENCHMARK_MAIN();
