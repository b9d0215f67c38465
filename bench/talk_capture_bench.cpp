// The conversation tool's capture of a 600-update talk as a whole process (start, tables,
// compile, 600 updates, one canvas, the PNG) on the sample data folder, beside ImageMagick's
// convert writing a PNG of the same 1280 x 960 picture. Goal: within 2x of convert, so that a
// capture of every talk state stays a cheap test. Needs no display and no sound device.

#include <chrono>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "sample_program.h"

namespace {

struct TalkCaptureBench {
    qt_bench::SampleProgram program;
    bool ok = false;
    std::string error;
};

// Made once; its temporary folder goes at exit.
const TalkCaptureBench& talk_capture_bench()
{
    static TalkCaptureBench bench;
    static const bool made = bench.ok = bench.program.make(bench.error, false);
    (void)made;
    return bench;
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One whole capture run; false when the program did not end with 0.
bool capture_once(const qt_bench::SampleProgram& program, double& seconds)
{
    std::string out;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = program.run({"--talk", "0x30", "--capture", program.path("talk.png"), "--frames", "600"},
                                 {"SDL_AUDIO_DRIVER=dummy"}, out);
    seconds = seconds_since(start);
    return ran && out.rfind("talk talk_30: 600 frames", 0) == 0;
}

// convert reading the capture and writing it again as PNG, as one process.
bool convert_once(const qt_bench::SampleProgram& program, double& seconds)
{
    const std::string command =
        "convert '" + program.path("talk.png") + "' '" + program.path("convert.png") + "' 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    const bool ran = std::system(command.c_str()) == 0;
    seconds = seconds_since(start);
    return ran;
}

void BM_TalkCapture600(benchmark::State& state)
{
    const TalkCaptureBench& b = talk_capture_bench();
    if (!b.ok) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    double ratio = 0;
    for (auto _ : state) {
        double capture = 0;
        double convert = 0;
        if (!capture_once(b.program, capture)) {
            state.SkipWithError("the capture did not end with its summary line");
            return;
        }
        state.SetIterationTime(capture);
        // The peer in the same repetition, untimed here, so the ratio sees the same machine load.
        if (convert_once(b.program, convert) && convert > 0)
            ratio = capture / convert;
    }
    state.counters["x_convert"] = ratio;
}
BENCHMARK(BM_TalkCapture600)->Apply(qt_bench::repeated_runs);

void BM_TalkCapturePeerConvert(benchmark::State& state)
{
    const TalkCaptureBench& b = talk_capture_bench();
    double seconds = 0;
    if (!b.ok || !capture_once(b.program, seconds)) {
        state.SkipWithError(b.ok ? "the capture did not run" : b.error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!convert_once(b.program, seconds)) {
            state.SkipWithError("convert did not run");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_TalkCapturePeerConvert)->Apply(qt_bench::repeated_runs);

} // namespace

BENCHMARK_MAIN();
