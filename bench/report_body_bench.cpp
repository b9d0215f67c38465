// A full report's body and text (a 48 KiB path-heavy log, a 1.5 MiB replay and a 1920 x 1080
// picture) beside its parts alone: the picture's load, scale and JPEG, the replay's base64,
// one dump of the body. Python's base64 and the JPEG tool at the same quality run once for
// scale and print their times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include <unistd.h>

#include <SDL3/SDL_iostream.h>
#include <SDL3/SDL_surface.h>
#include <SDL3_image/SDL_image.h>

#include "bench_repeat.h"
#include "report/base64_encode.h"
#include "report/queued_report.h"
#include "report/report_body.h"
#include "report/report_host.h"

namespace {

namespace fs = std::filesystem;

// 1,572,864 bytes, a multiple of three, so base64 turns them into exactly 2,097,152 characters
// with no padding.
constexpr std::size_t kBenchReplayBytes = 1536 * 1024;

// The files and bytes the benchmarks here share. The picture is held in memory as well as on disk
// because building a report deletes the file at shot_path.
struct BodyBench {
    fs::path folder;
    std::string log_path;
    std::string picture; // the PNG's bytes
    std::string shot_path;
};

// Pseudo-random bytes look like compressed data, and the fixed seed gives the same replay on each
// run.
std::string bench_replay()
{
    std::mt19937 generator(136);
    std::string bytes(kBenchReplayBytes, '\0');
    for (char& c : bytes)
        c = char(generator());
    return bytes;
}

// Takes the place of the host's compressor: it ignores its input and returns a copy of one
// prebuilt replay, so the whole body's time holds that copy but no compression.
std::string bench_compress(std::string_view)
{
    static const std::string* packed = new std::string(bench_replay());
    return *packed;
}

// Builds the shared files on the first call and returns the same object afterwards. It also
// installs the report host, so a benchmark must call it before build_report_json.
const BodyBench& body_bench()
{
    // The object is never deleted, so the reference stays valid until the process ends.
    static const BodyBench* bench = [] {
        auto* b = new BodyBench();
        // The process id keeps two runs at the same time out of each other's files.
        b->folder = fs::temp_directory_path() / ("qt_report_body_bench_" + std::to_string(::getpid()));
        fs::create_directories(b->folder / "logs");
        b->log_path = (b->folder / "logs" / "run-1.log").string();
        std::string log;
        // Whole lines are added until the size reaches 48 KiB, so the log ends on a line break and
        // may run slightly over.
        for (int i = 0; log.size() < 49152; ++i)
            log += "     1.234 load: /home/bob/.local/share/Quarrytide/data/stage_" + std::to_string(i) +
                   ".pak C:\\Users\\bob\\game\\x.sexp\n";
        FILE* file = std::fopen(b->log_path.c_str(), "wb");
        std::fwrite(log.data(), 1, log.size(), file);
        std::fclose(file);
        SDL_Surface* surface = SDL_CreateSurface(1920, 1080, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 1080; ++y) {
            // Rows are found by pitch, since a surface may pad them beyond 1920 * 4 bytes.
            auto* row = static_cast<unsigned char*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
            for (int x = 0; x < 1920; ++x) {
                // The channels wrap at 256, so red at x = 86 is 258 - 256 = 2. The picture has
                // gradients and fine detail for the PNG and JPEG coders to work on.
                row[x * 4] = (unsigned char)(x * 3);
                row[x * 4 + 1] = (unsigned char)(y * 5);
                row[x * 4 + 2] = (unsigned char)((x ^ y) & 0xff);
                row[x * 4 + 3] = 255;
            }
        }
        b->shot_path = (b->folder / "shot.png").string();
        IMG_SavePNG(surface, b->shot_path.c_str());
        SDL_DestroySurface(surface);
        std::size_t size = 0;
        // Keeps the encoded PNG itself, so put_back_picture only writes bytes and never encodes
        // again.
        void* bytes = SDL_LoadFile(b->shot_path.c_str(), &size);
        b->picture.assign(static_cast<const char*>(bytes), size);
        SDL_free(bytes);
        ReportHost host;
        host.version = "1.2.3";
        host.logs_folder = (b->folder / "logs").string() + "/";
        host.fight_record_compress = &bench_compress;
        set_report_host(host);
        return b;
    }();
    return *bench;
}

void put_back_picture(const BodyBench& b)
{
    FILE* file = std::fopen(b.shot_path.c_str(), "wb");
    std::fwrite(b.picture.data(), 1, b.picture.size(), file);
    std::fclose(file);
}

void BM_ReportBodyWhole(benchmark::State& state)
{
    const BodyBench& b = body_bench();
    QueuedReport report;
    report.kind = "manual";
    report.message = "the player's own";
    report.log_path = b.log_path;
    report.fight_record = "plain";
    report.shot_path = b.shot_path;
    for (auto _ : state) {
        // Each build consumes the picture, so it has to be written again for every pass; the pause
        // keeps that write out of the time.
        state.PauseTiming();
        put_back_picture(b);
        state.ResumeTiming();
        nlohmann::json body = build_report_json(report);
        benchmark::DoNotOptimize(report_json_text(body));
    }
}
BENCHMARK(BM_ReportBodyWhole)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_ReportBodyPicturePart(benchmark::State& state)
{
    const BodyBench& b = body_bench();
    // The whole body's run deleted it.
    put_back_picture(b);
    for (auto _ : state) {
        SDL_Surface* loaded = IMG_Load(b.shot_path.c_str());
        // 1920 x 1080 divided by 3.75, so the shape is kept. The cjpeg peer uses the same size and
        // the same quality of 60.
        SDL_Surface* scaled = SDL_ScaleSurface(loaded, 512, 288, SDL_SCALEMODE_LINEAR);
        SDL_DestroySurface(loaded);
        SDL_IOStream* stream = SDL_IOFromDynamicMem();
        // The false leaves the stream open after the save, so its size can be read before it is
        // closed here.
        IMG_SaveJPG_IO(scaled, stream, false, 60);
        benchmark::DoNotOptimize(SDL_GetIOSize(stream));
        SDL_CloseIO(stream);
        SDL_DestroySurface(scaled);
    }
}
BENCHMARK(BM_ReportBodyPicturePart)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_ReportBodyBase64Part(benchmark::State& state)
{
    // The copy is made before the loop, so only the encoding is timed.
    const std::string replay = bench_compress({});
    for (auto _ : state)
        benchmark::DoNotOptimize(base64_encode(replay));
}
BENCHMARK(BM_ReportBodyBase64Part)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

void BM_ReportBodyDumpPart(benchmark::State& state)
{
    const BodyBench& b = body_bench();
    QueuedReport report;
    report.kind = "manual";
    report.log_path = b.log_path;
    report.fight_record = "plain";
    // The picture must be on disk before the single build below, which reads it into the body; the
    // loop then times only the dump.
    put_back_picture(b);
    report.shot_path = b.shot_path;
    const nlohmann::json body = build_report_json(report);
    // Compact output, with invalid UTF-8 replaced: under the library's default strict handling, a
    // bad byte in a string would throw.
    for (auto _ : state)
        benchmark::DoNotOptimize(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
BENCHMARK(BM_ReportBodyDumpPart)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

// The peers outside the program, timed once per repetition as whole runs.
void BM_ReportBodyPeerPythonBase64(benchmark::State& state)
{
    const BodyBench& b = body_bench();
    const std::string replay_path = (b.folder / "replay.bin").string();
    FILE* file = std::fopen(replay_path.c_str(), "wb");
    const std::string replay = bench_compress({});
    std::fwrite(replay.data(), 1, replay.size(), file);
    std::fclose(file);
    // Python times only the b64encode call and prints the seconds, so starting the interpreter and
    // reading the file don't count.
    const std::string command =
        "python3 -c \"import base64,sys,time; d=open(sys.argv[1],'rb').read(); "
        "t=time.perf_counter(); base64.b64encode(d); print(time.perf_counter()-t)\" '" +
        replay_path + "'";
    for (auto _ : state) {
        FILE* pipe = ::popen(command.c_str(), "r");
        double seconds = 0;
        // Anything but one number on the pipe counts as a failure, which covers both a missing
        // python3 and a script that stopped early.
        if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1)
            state.SkipWithError("python3 did not run");
        if (pipe != nullptr)
            ::pclose(pipe);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ReportBodyPeerPythonBase64)->Apply(qt_bench::repeated_runs);

void BM_ReportBodyPeerCjpeg(benchmark::State& state)
{
    const BodyBench& b = body_bench();
    const std::string ppm = (b.folder / "shot.ppm").string();
    const std::string make = "convert '" + b.shot_path + "' -resize 512x288 '" + ppm + "' 2>/dev/null";
    if (std::system(make.c_str()) != 0) {
        state.SkipWithError("convert did not run");
        return;
    }
    const std::string command = "cjpeg -quality 60 '" + ppm + "' > /dev/null";
    for (auto _ : state) {
        // The clock runs around the whole command, so unlike the Python peer this time includes
        // starting a shell and a process.
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cjpeg did not run");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_ReportBodyPeerCjpeg)->Apply(qt_bench::repeated_runs);

} // namespace

BENCHMARK_MAIN();
