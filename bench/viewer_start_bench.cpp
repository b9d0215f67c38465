// Start to the first presented frame: the program started on a warm sample data folder (its
// packs cooked by an untimed first start) runs the viewer's pose fight for one frame. The
// time is the program's own "load: start to the first frame" line; the counters give each
// start-up step's share of it, taken from the run log's times and the viewer's load lines.
// Needs a display and a Vulkan driver (VK_ICD_FILENAMES for lavapipe). Goal: under 1 s.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "sample_program.h"

namespace {

constexpr const char* kViewerStartPose = "fighter 0 4 3 30 still\n"
                                         "fighter 0 -5 4 200 still\n";

constexpr qt_bench::StartMark kViewerStartMarks[] = {
    {"device", "render: Vulkan device "},     // SDL, the window, the Vulkan instance and device
    {"swapchain", "render: swapchain "},      // the swapchain and the renderer's own resources
    {"packs", "audio: "},                     // the packs opened and checked, the data hash
    {"audio_framework", "settings: window "}, // sound, the framework, the settings applied
    {"first_frame", "load: start to the first frame in "},
};
constexpr int kViewerStartMarkCount = int(sizeof kViewerStartMarks / sizeof kViewerStartMarks[0]);

struct ViewerStartTimes {
    std::vector<double> at_ms;
    double stage_ms = 0;  // the viewer's stage load
    double battle_ms = 0; // stage load and fight set-up
    bool ok = false;
    std::string error;
};

double viewer_start_out_ms(const std::string& out, const char* format)
{
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        double ms = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), format, &ms, &rest) == 2 && rest == 'm')
            return ms;
    }
    return -1;
}

ViewerStartTimes viewer_start_once(const qt_bench::SampleProgram& program)
{
    ViewerStartTimes times;
    std::string out;
    if (!program.run({"--viewer", "--pose", program.path("scene.txt"), "--frames", "1"}, {}, out)) {
        times.error = "the program did not end with 0";
        return times;
    }
    std::vector<std::pair<double, std::string>> lines;
    if (!program.last_log(lines)) {
        times.error = "no run log";
        return times;
    }
    if (!qt_bench::start_mark_times(lines, kViewerStartMarks, times.at_ms, times.error))
        return times;
    times.stage_ms = viewer_start_out_ms(out, "load: %lf %c");
    times.battle_ms = viewer_start_out_ms(out, "load: viewer battle in %lf %c");
    if (times.stage_ms < 0 || times.battle_ms < 0) {
        times.error = "no viewer load lines";
        return times;
    }
    times.ok = true;
    return times;
}

void BM_ViewerStartToFirstFrame(benchmark::State& state)
{
    qt_bench::SampleProgram program;
    std::string error;
    if (!program.make(error) || !program.write("scene.txt", kViewerStartPose, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Untimed: the first start cooks the packs.
    const ViewerStartTimes cold = viewer_start_once(program);
    if (!cold.ok) {
        state.SkipWithError(cold.error.c_str());
        return;
    }
    ViewerStartTimes times;
    for (auto _ : state) {
        times = viewer_start_once(program);
        if (!times.ok) {
            state.SkipWithError(times.error.c_str());
            return;
        }
        state.SetIterationTime(times.at_ms[kViewerStartMarkCount - 1] * 1e-3);
    }
    // Each step's share of the start, in percent; the viewer's part split by its load lines.
    const double total = times.at_ms[kViewerStartMarkCount - 1];
    double previous = 0;
    for (int k = 0; k + 1 < kViewerStartMarkCount; ++k) {
        state.counters[kViewerStartMarks[k].name] = 100.0 * (times.at_ms[k] - previous) / total;
        previous = times.at_ms[k];
    }
    const double viewer = total - previous;
    state.counters["stage_load"] = 100.0 * times.stage_ms / total;
    state.counters["fight_setup"] = 100.0 * (times.battle_ms - times.stage_ms) / total;
    state.counters["hud_and_frame"] = 100.0 * (viewer - times.battle_ms) / total;
}
BENCHMARK(BM_ViewerStartToFirstFrame)->Apply(qt_bench::repeated_runs);

} // namespace

BENCHMARK_MAIN();
