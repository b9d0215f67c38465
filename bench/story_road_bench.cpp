// The story road's start and its screens' entries on the sample data folder, as a player meets
// them (Release build, a display and a Vulkan driver: VK_ICD_FILENAMES for lavapipe).
//
// BM_BootToTheTitleBesideTheViewer: the program started at the title on warm packs, timed by
// its own "load: boot to the title" line, beside the viewer's start to its first frame on the
// same folder in the same run (its "load: start to the first frame" line). Goal: within 1.5x.
// The title run's own first frame is counted too.
//
// BM_RoadEntryFrames: the road's menus from the boot to the area select after the hangar, with
// a perf report after every frame: each state's entry frame beside the run's median menu frame
// (goal: no entry above 2x), and the front end's own time in them (the report's "menus" share,
// perf span 2).

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "make_sample_data/sample_garage.h"
#include "sample_program.h"

namespace {

constexpr const char* kViewerPose = "fighter 0 4 3 30 still\n"
                                    "fighter 0 -5 4 200 still\n";

// The ms number of the first log line that starts with mark ("... in %f ms"), or -1.
double log_ms(const std::vector<std::pair<double, std::string>>& lines, const std::string& mark)
{
    for (const auto& [at, text] : lines) {
        double ms = 0;
        if (text.rfind(mark, 0) == 0 && std::sscanf(text.c_str() + mark.size(), "%lf", &ms) == 1)
            return ms;
    }
    return -1;
}

constexpr const char* kTitleMark = "load: boot to the title in ";
constexpr const char* kFirstFrameMark = "load: start to the first frame in ";

// One start of the program; its run log's lines, or false with the reason in error.
bool start_lines(const qt_bench::SampleProgram& program, const std::vector<std::string>& arguments,
                 std::vector<std::pair<double, std::string>>& lines, std::string& error)
{
    std::string out;
    if (!program.run(arguments, {}, out) || !program.last_log(lines)) {
        error = "the program did not end with 0";
        return false;
    }
    return true;
}

void BM_BootToTheTitleBesideTheViewer(benchmark::State& state)
{
    qt_bench::SampleProgram program;
    std::string error;
    if (!program.make(error) || !program.write("scene.txt", kViewerPose, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::string> title = {"--state", "15", "--frames", "2", "--size", "640x480"};
    const std::vector<std::string> viewer = {"--viewer", "--pose", program.path("scene.txt"), "--frames",
                                             "1"};
    std::vector<std::pair<double, std::string>> lines;
    // Untimed: the first start cooks the packs.
    if (!start_lines(program, viewer, lines, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The title run's own first frame too, the like-for-like measure beside the viewer's.
    double title_best = 1e30, title_frame_best = 1e30, viewer_best = 1e30;
    for (auto _ : state) {
        if (!start_lines(program, title, lines, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double title_ms = log_ms(lines, kTitleMark);
        const double title_frame_ms = log_ms(lines, kFirstFrameMark);
        if (!start_lines(program, viewer, lines, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double viewer_ms = log_ms(lines, kFirstFrameMark);
        if (title_ms < 0 || title_frame_ms < 0 || viewer_ms < 0) {
            state.SkipWithError("a run's log has no load line");
            return;
        }
        title_best = std::min(title_best, title_ms);
        title_frame_best = std::min(title_frame_best, title_frame_ms);
        viewer_best = std::min(viewer_best, viewer_ms);
        state.SetIterationTime(title_ms * 1e-3);
    }
    state.counters["title_ms"] = title_best;
    state.counters["title_first_frame_ms"] = title_frame_best;
    state.counters["viewer_ms"] = viewer_best;
    state.counters["ratio"] = title_best / viewer_best;
    state.counters["first_frame_ratio"] = title_frame_best / viewer_best;
}
BENCHMARK(BM_BootToTheTitleBesideTheViewer)->Apply(qt_bench::repeated_runs);

// The road's presses, by update, as the end-to-end road makes them: title, new game, the
// name, the talk skipped, the club and the schedule, the area select, the job menu, the
// hangar (garage 1's machine made the player's) and back to the area select at about 2114.
constexpr const char* kRoadPresses =
    "640:start,700:a,760:a,1200:back,1300:right,1315:right,1330:right,1360:a,1500:b,1520:a,1600:left,"
    "1615:left,1630:left,1660:a,1790:a,1850:down,1865:down,1880:a,1980:right,2000:a,2020:a,2040:a,"
    "2060:b,2080:a";
constexpr int kRoadFrames = 2180;

// One frame's work (the perf line's cpu time, the frame cap's wait left out) and the front end's
// share of it (perf span 2), in ms.
struct RoadFrame {
    double frame_ms = 0;
    double menus_ms = 0;
};

struct RoadFrames {
    std::vector<std::pair<std::string, RoadFrame>> entries; // state name, its entry frame
    std::vector<RoadFrame> frames;                          // every frame
};

// The merged output: each "state 0x.. NAME (update N)" line is followed by the perf line of
// the frame it happened in; every perf line is one frame's.
RoadFrames road_frames(const std::string& out)
{
    RoadFrames road;
    std::istringstream in(out);
    std::string pending;
    for (std::string line; std::getline(in, line);) {
        unsigned state = 0;
        char name[64] = {};
        if (std::sscanf(line.c_str(), "state 0x%x %63s", &state, name) == 2) {
            pending = name;
            continue;
        }
        const std::size_t perf = line.find("perf: 1 frames");
        const std::size_t frame = line.find(" cpu p50 ");
        const std::size_t menus = line.find(" menus ");
        if (perf == std::string::npos || frame == std::string::npos || menus == std::string::npos)
            continue;
        const RoadFrame f{std::atof(line.c_str() + frame + 9), std::atof(line.c_str() + menus + 7)};
        road.frames.push_back(f);
        if (!pending.empty())
            road.entries.emplace_back(pending, f);
        pending.clear();
    }
    return road;
}

double median_of(const std::vector<RoadFrame>& frames, double RoadFrame::*field)
{
    std::vector<double> values;
    for (const RoadFrame& f : frames)
        values.push_back(f.*field);
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void BM_RoadEntryFrames(benchmark::State& state)
{
    qt_bench::SampleProgram program;
    std::string error;
    if (!program.make(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::string> arguments = {
        "--frames", std::to_string(kRoadFrames), "--size", "640x480", "--press", kRoadPresses};
    const std::vector<std::string> environment = {
        "GRAVELSTORM_PERF=0.0001", "GRAVELSTORM_TEXT=1000:QT", "GRAVELSTORM_KEY_PRESS=1060:Return",
        "GRAVELSTORM_DEV_BUILDS=1," + std::to_string(kSampleGarageMachine),
        "GRAVELSTORM_SAVE_DIR=" + program.path("saves")};
    std::string out;
    // Untimed: the first start cooks the packs.
    if (!program.run({"--frames", "1"}, environment, out)) {
        state.SkipWithError("the program did not end with 0");
        return;
    }
    RoadFrames road;
    for (auto _ : state) {
        if (!program.run(arguments, environment, out, true)) {
            state.SkipWithError("the road did not end with 0");
            return;
        }
        road = road_frames(out);
        if (road.frames.empty() || road.entries.empty()) {
            state.SkipWithError("no perf lines (GRAVELSTORM_PERF)");
            return;
        }
        double total = 0;
        for (const RoadFrame& f : road.frames)
            total += f.frame_ms;
        state.SetIterationTime(total * 1e-3);
    }
    // The perf line's shares have 0.01 ms steps: the front end's own time is given in ms, the
    // entry frames against the median frame.
    const double median_frame = median_of(road.frames, &RoadFrame::frame_ms);
    state.counters["median_frame_ms"] = median_frame;
    state.counters["median_menus_ms"] = median_of(road.frames, &RoadFrame::menus_ms);
    double worst = 0, worst_menus = 0;
    for (std::size_t k = 0; k < road.entries.size(); ++k) {
        const auto& [name, f] = road.entries[k];
        char key[96];
        std::snprintf(key, sizeof key, "%02zu_%s_x", k, name.c_str());
        state.counters[key] = f.frame_ms / median_frame;
        worst = std::max(worst, f.frame_ms / median_frame);
        worst_menus = std::max(worst_menus, f.menus_ms);
    }
    state.counters["worst_entry_x"] = worst;
    state.counters["worst_entry_menus_ms"] = worst_menus;
}
BENCHMARK(BM_RoadEntryFrames)->Apply(qt_bench::repeated_runs)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
