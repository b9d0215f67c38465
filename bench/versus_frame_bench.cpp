// The versus fight's frame: the program runs a two-seat versus fight (--vs 2) on a warm
// sample data folder at 1280x720 for a fixed number of frames, one step a frame, and its own
// perf lines (GRAVELSTORM_PERF, one a second) split each frame: the simulation's step (the
// world alone and the whole battle tick around it, with the effects' and the HUD's updates),
// the scene build, the HUD and menu drawing, the effects' update and drawing (a share of the
// step and the scene build), and the renderer's own recording, acquiring and presenting; the
// GPU's time beside it. BM_VersusFrameBare runs the same fight with GRAVELSTORM_DEV_NO_HUD_FX,
// which builds and draws neither the HUD nor the effects. The first report, which builds the
// pipelines, is left out. Needs a display and a Vulkan driver (VK_ICD_FILENAMES for lavapipe).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "sample_program.h"

namespace {

constexpr const char* kVersusFrames = "90";

// One "perf: " line's numbers that the split needs.
struct VersusPerf {
    int frames = 0;
    double seconds = 0;
    double world_us = 0; // one step's world, p50
    double steps = 0, menus = 0, hud = 0, ui = 0, scene = 0, record = 0, present = 0, other = 0;
    double fence = 0, acquire = 0, uploads = 0, effects = 0;
    double gpu = 0; // p50
};

bool versus_perf_read(const std::string& line, VersusPerf& p)
{
    double ignored[8] = {};
    int steps_count = 0;
    if (std::sscanf(
            line.c_str(),
            "perf: %d frames in %lfs (%lf/s), frame p50 %lf p99 %lf ms, cpu p50 %lf p99 %lf ms; %d "
            "steps, world p50 %lf p99 %lf us; a frame ms: steps %lf menus %lf hud %lf ui %lf scene "
            "%lf record %lf present %lf other %lf, blocked fence %lf acquire %lf uploads %lf, effects %lf",
            &p.frames, &p.seconds, &ignored[0], &ignored[1], &ignored[2], &ignored[3], &ignored[4],
            &steps_count, &p.world_us, &ignored[5], &p.steps, &p.menus, &p.hud, &p.ui, &p.scene, &p.record,
            &p.present, &p.other, &p.fence, &p.acquire, &p.uploads, &p.effects) != 22)
        return false;
    const std::size_t gpu = line.find("gpu p50 ");
    if (gpu != std::string::npos)
        std::sscanf(line.c_str() + gpu, "gpu p50 %lf", &p.gpu);
    return p.frames > 0;
}

// The fight with the environment's extra entries, its split in the state's counters.
void versus_frame_run(benchmark::State& state, std::vector<std::string> environment)
{
    qt_bench::SampleProgram program;
    std::string error;
    if (!program.make(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::string> arguments = {"--vs", "2", "--size", "1280x720", "--frames", kVersusFrames};
    environment.push_back("GRAVELSTORM_PERF=1");
    std::string out;
    // Untimed: the first start cooks the packs.
    if (!program.run(arguments, environment, out)) {
        state.SkipWithError("the program did not end with 0");
        return;
    }
    VersusPerf sum;
    for (auto _ : state) {
        if (!program.run(arguments, environment, out)) {
            state.SkipWithError("the program did not end with 0");
            return;
        }
        std::vector<std::pair<double, std::string>> lines;
        program.last_log(lines);
        sum = VersusPerf{};
        bool first = true;
        for (const auto& [at, message] : lines) {
            VersusPerf p;
            if (!versus_perf_read(message, p))
                continue;
            if (first) {
                first = false;
                continue;
            }
            const double n = p.frames;
            sum.frames += p.frames;
            sum.seconds += p.seconds;
            for (auto [total, value] : {std::pair{&sum.world_us, p.world_us},
                                        {&sum.steps, p.steps},
                                        {&sum.menus, p.menus},
                                        {&sum.hud, p.hud},
                                        {&sum.ui, p.ui},
                                        {&sum.scene, p.scene},
                                        {&sum.record, p.record},
                                        {&sum.present, p.present},
                                        {&sum.other, p.other},
                                        {&sum.fence, p.fence},
                                        {&sum.acquire, p.acquire},
                                        {&sum.uploads, p.uploads},
                                        {&sum.effects, p.effects},
                                        {&sum.gpu, p.gpu}})
                *total += value * n;
        }
        if (sum.frames == 0) {
            state.SkipWithError("no perf lines past the first");
            return;
        }
        state.SetIterationTime(sum.seconds / sum.frames);
    }
    // Milliseconds a frame, each the frames' mean over the reports.
    const double n = sum.frames;
    state.counters["world"] = sum.world_us / n / 1000.0;
    state.counters["tick"] = sum.steps / n;
    state.counters["scene"] = sum.scene / n;
    state.counters["hud"] = sum.hud / n;
    state.counters["ui"] = (sum.ui + sum.menus) / n;
    state.counters["effects"] = sum.effects / n;
    state.counters["renderer"] = (sum.record + sum.present + sum.acquire + sum.fence + sum.uploads) / n;
    state.counters["other"] = sum.other / n;
    state.counters["gpu"] = sum.gpu / n;
}
void BM_VersusFrame(benchmark::State& state)
{
    versus_frame_run(state, {});
}
BENCHMARK(BM_VersusFrame)->Apply(qt_bench::repeated_runs);

void BM_VersusFrameBare(benchmark::State& state)
{
    versus_frame_run(state, {"GRAVELSTORM_DEV_NO_HUD_FX=1"});
}
BENCHMARK(BM_VersusFrameBare)->Apply(qt_bench::repeated_runs);

} // namespace

BENCHMARK_MAIN();
