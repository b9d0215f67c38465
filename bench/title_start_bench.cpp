// The start to the title from warm packs after a first run: the made-up disc's first run is
// done once, untimed, as the setup window runs it; then the program starts on its data and
// packs at the title (--state 15, the logo screens' own lengths left out) for one frame. The
// time is the program's own "load: start to the first frame" line; the counters give each
// start-up step's share of it in percent, from the run log's times. Needs a display and a
// Vulkan driver (VK_ICD_FILENAMES for lavapipe). Goal: under 1 s.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "cook/driver/asset_cook.h"
#include "make_test_disc/disc_forms.h"
#include "make_test_disc/make_test_disc.h"
#include "sample_program.h"
#include "setup/first_run/setup_job.h"
#include "setup/first_run/setup_state.h"

namespace {

constexpr qt_bench::StartMark kTitleStartMarks[] = {
    {"device", "render: Vulkan device "},                  // SDL, the window, the Vulkan instance and device
    {"swapchain", "render: swapchain "},                   // the swapchain and the renderer's own resources
    {"packs", "audio: "},                                  // the packs opened and checked, the data hash
    {"audio_framework", "settings: window "},              // sound, the framework, the settings applied
    {"front_end", "load: boot to the title in "},          // the tables, the front end and the title's entry
    {"first_frame", "load: start to the first frame in "}, // the title's first frame drawn and shown
};

// The made-up disc's first run into the program's data and packs folders.
bool title_start_first_run(const qt_bench::SampleProgram& program, std::string& error)
{
    std::vector<TestDiscFile> files;
    if (!build_test_disc(1, files, error))
        return false;
    const std::string image = program.path("disc.xiso");
    if (!write_disc_image(image, files, 0, error))
        return false;
    setenv("GRAVELSTORM_DEV_RELEASE", test_disc_release_key(files.front().bytes).c_str(), 1);
    SetupJob job;
    AssetCook cook;
    job.cook = &cook;
    job.data_dir = program.path("data");
    job.cooked_dir = program.path("cooked");
    job.free_space = [](const std::string&) { return std::uint64_t{100'000'000'000}; };
    job.source_path = image;
    setup_job_run(job);
    unsetenv("GRAVELSTORM_DEV_RELEASE");
    if (job.state.load() != static_cast<std::int32_t>(SetupState::done)) {
        error = "the first run did not finish: " + job.title + ": " + job.detail;
        return false;
    }
    return true;
}

void BM_TitleStartFromWarmPacks(benchmark::State& state)
{
    qt_bench::SampleProgram program;
    std::string error;
    if (!qt_bench::SampleProgram::display_here()) {
        state.SkipWithError("no display");
        return;
    }
    if (!title_start_first_run(program, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::string> arguments = {"--state", "15", "--frames", "1", "--size", "640x480"};
    std::vector<double> at_ms;
    for (auto _ : state) {
        std::string out;
        std::vector<std::pair<double, std::string>> lines;
        if (!program.run(arguments, {}, out) || !program.last_log(lines) ||
            !qt_bench::start_mark_times(lines, kTitleStartMarks, at_ms, error)) {
            state.SkipWithError(error.empty() ? "the program did not end with 0" : error.c_str());
            return;
        }
        state.SetIterationTime(at_ms.back() * 1e-3);
    }
    double previous = 0;
    for (std::size_t k = 0; k < at_ms.size(); ++k) {
        state.counters[kTitleStartMarks[k].name] = 100.0 * (at_ms[k] - previous) / at_ms.back();
        previous = at_ms[k];
    }
}
BENCHMARK(BM_TitleStartFromWarmPacks)->Apply(qt_bench::repeated_runs);

} // namespace

BENCHMARK_MAIN();
