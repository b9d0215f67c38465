// Start to the first presented frame: the program started on a warm sample data folder (its
// packs cooked by an untimed first start) runs the viewer's pose fight for one frame. The
// time is the program's own "load: start to the first frame" line; the counters give each
// start-up step's share of it, taken from the run log's times and the viewer's load lines.
// Needs a display and a Vulkan driver (VK_ICD_FILENAMES for lavapipe). Goal: under 1 s.

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "make_sample_data/sample_data.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kViewerStartPose = "fighter 0 4 3 30 still\n"
                                         "fighter 0 -5 4 200 still\n";

// Where the program's run log says a step ended, in order; the first step starts when the
// log opens, right after SDL's clock starts.
struct ViewerStartMark {
    const char* name;
    const char* line_start;
};
constexpr ViewerStartMark kViewerStartMarks[] = {
    {"device", "render: Vulkan device "},     // SDL, the window, the Vulkan instance and device
    {"swapchain", "render: swapchain "},      // the swapchain and the renderer's own resources
    {"packs", "audio: "},                     // the packs opened and checked, the data hash
    {"audio_framework", "settings: window "}, // sound, the framework, the settings applied
    {"first_frame", "load: start to the first frame in "},
};
constexpr int kViewerStartMarkCount = int(sizeof kViewerStartMarks / sizeof kViewerStartMarks[0]);

struct ViewerStartTimes {
    double at_ms[kViewerStartMarkCount] = {};
    double stage_ms = 0;  // the viewer's stage load
    double battle_ms = 0; // stage load and fight set-up
    bool ok = false;
    std::string error;
};

class ViewerStartFolder {
public:
    ViewerStartFolder()
    {
        char name[] = "/tmp/qt_viewer_start_XXXXXX";
        if (mkdtemp(name) != nullptr)
            root_ = name;
    }
    ~ViewerStartFolder()
    {
        std::error_code ignored;
        if (!root_.empty())
            fs::remove_all(root_, ignored);
    }
    ViewerStartFolder(const ViewerStartFolder&) = delete;
    ViewerStartFolder& operator=(const ViewerStartFolder&) = delete;

    bool make(std::string& error)
    {
        if (root_.empty()) {
            error = "no temporary folder";
            return false;
        }
        SampleDataOptions sample;
        sample.folder = (root_ / "data").string();
        std::string summary;
        if (!make_sample_data(sample, summary, error))
            return false;
        std::ofstream(root_ / "scene.txt") << kViewerStartPose;
        return true;
    }

    // One start of the program for one frame; false when it did not end with 0.
    bool run(std::string& out) const
    {
        const std::string home = (root_ / "home").string();
        std::vector<std::string> arguments = {QT_BENCH_QUARRYTIDE,
                                              "--data",
                                              (root_ / "data").string(),
                                              "--cooked",
                                              (root_ / "cooked").string(),
                                              "--viewer",
                                              "--pose",
                                              (root_ / "scene.txt").string(),
                                              "--frames",
                                              "1"};
        std::vector<std::string> entries;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_DATA_HOME=", 0) != 0)
                entries.push_back(text);
        }
        entries.push_back("HOME=" + home);
        entries.push_back("XDG_DATA_HOME=" + home + "/xdg");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : entries)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const fs::path out_path = root_ / "stdout.txt";
        const pid_t child = fork();
        if (child == 0) {
            const int out_file = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int null_file = open("/dev/null", O_WRONLY);
            dup2(out_file, 1);
            dup2(null_file, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::ifstream in(out_path);
        std::ostringstream text;
        text << in.rdbuf();
        out = text.str();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The lines of the last run in the newest run log, without their times, and the times.
    bool last_log(std::vector<std::pair<double, std::string>>& lines) const
    {
        fs::path newest;
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(root_ / "home" / "xdg" / "Quarrytide" / "Quarrytide" / "logs", error)) {
            if (entry.path().filename().string().rfind("run-", 0) == 0 && entry.path() > newest)
                newest = entry.path();
        }
        std::ifstream in(newest);
        lines.clear();
        for (std::string line; std::getline(in, line);) {
            double seconds = 0;
            int used = 0;
            if (std::sscanf(line.c_str(), "%lf %n", &seconds, &used) != 1)
                continue;
            std::string message = line.substr(std::size_t(used));
            // A log is appended to by every run started in the same second: keep the last.
            if (message.rfind("run: 2", 0) == 0)
                lines.clear();
            lines.emplace_back(seconds * 1e3, message);
        }
        return !lines.empty();
    }

private:
    fs::path root_;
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

ViewerStartTimes viewer_start_once(const ViewerStartFolder& folder)
{
    ViewerStartTimes times;
    std::string out;
    if (!folder.run(out)) {
        times.error = "the program did not end with 0";
        return times;
    }
    std::vector<std::pair<double, std::string>> lines;
    if (!folder.last_log(lines)) {
        times.error = "no run log";
        return times;
    }
    std::size_t from = 0;
    for (int k = 0; k < kViewerStartMarkCount; ++k) {
        while (from < lines.size() && lines[from].second.rfind(kViewerStartMarks[k].line_start, 0) != 0)
            ++from;
        if (from == lines.size()) {
            times.error = std::string("no log line ") + kViewerStartMarks[k].line_start;
            return times;
        }
        times.at_ms[k] = lines[from].first;
    }
    // The last mark's own number is finer than the log's millisecond times.
    const std::string& last = lines[from].second;
    std::sscanf(last.c_str() + std::string(kViewerStartMarks[kViewerStartMarkCount - 1].line_start).size(),
                "%lf", &times.at_ms[kViewerStartMarkCount - 1]);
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
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display");
        return;
    }
    ViewerStartFolder folder;
    std::string error;
    if (!folder.make(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Untimed: the first start cooks the packs.
    const ViewerStartTimes cold = viewer_start_once(folder);
    if (!cold.ok) {
        state.SkipWithError(cold.error.c_str());
        return;
    }
    ViewerStartTimes times;
    for (auto _ : state) {
        times = viewer_start_once(folder);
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
BENCHMARK(BM_ViewerStartToFirstFrame)
    ->Apply(qt_bench::repeated)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
