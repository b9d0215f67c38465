// The setup job's cancel, as the user meets it: how long setup_job_cancel blocks when it comes
// during the textures family (run again and again on a small made-up game folder until it
// sees the cancel) and during the real cook of a sample data folder, beside that cook's own
// run time; goal: under 0.5 s each. And run_extract over 17 families that
// write nothing, with their manifest files and the join: goal under 20 ms. Read the "min" rows.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench_repeat.h"
#include "cook/driver/asset_cook.h"
#include "extract/families.h"
#include "make_sample_data/sample_data.h"
#include "setup/first_run/run_extract.h"
#include "setup/first_run/setup_job.h"
#include "setup/xbe_release.h"

namespace {

namespace fs = std::filesystem;
using bench_clock = std::chrono::steady_clock;

// A made-up copy of the game's layout with a release key of its own, and a sample data folder.
struct JobBenchCopy {
    fs::path root;
    std::string copy;
    std::string sample;

    JobBenchCopy()
    {
        root = fs::temp_directory_path() / ("quarrytide-bench-setup-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        run_builder("game-xbe", root / "built.xbe", "{}");
        std::string entries =
            R"({"path": "default.xbe", "source": ")" + (root / "built.xbe").string() + "\"}";
        for (int k = 0; k < 16; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "Media/binlink/c%02d.bin", k);
            entries += std::string(R"(, {"path": ")") + name + R"(", "text": "c"})";
        }
        // One system picture (a 1 x 1 TGA): the systemdata family fails without any.
        entries +=
            R"(, {"path": "Media/systemdata/title.tga", "hex": "000002000000000000000000010001001800302010"})";
        copy = (root / "copy").string();
        run_builder("folder", copy, R"({"entries": [)" + entries + "]}");
        set_key();
        setenv("GRAVELSTORM_DEV_SETUP_NEED_GB", "0", 1);

        // The sample folder's manifest becomes a family file, so the job's join gives it back.
        sample = (root / "sample").string();
        SampleDataOptions options;
        options.folder = sample;
        options.scale = 4;
        std::string summary, error;
        if (!make_sample_data(options, summary, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        fs::create_directories(root / "sample/manifest");
        fs::rename(root / "sample/manifest.sexp", root / "sample/manifest/sample.sexp");
    }
    ~JobBenchCopy() { fs::remove_all(root); }

    void run_builder(const char* what, const fs::path& out, const std::string& description)
    {
        const fs::path json = out.string() + ".json";
        std::FILE* f = std::fopen(json.c_str(), "w");
        std::fputs(description.c_str(), f);
        std::fclose(f);
        const std::string command = std::string("'") + QT_DISC_PYTHON + "' '" + QT_DISC_BUILD + "' " + what +
                                    " '" + out.string() + "' '" + json.string() + "' > /dev/null";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "the disc builder failed\n");
            std::abort();
        }
    }

    void set_key()
    {
        std::FILE* f = std::fopen((root / "built.xbe").c_str(), "rb");
        std::vector<std::uint8_t> bytes(fs::file_size(root / "built.xbe"));
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        char key[32];
        std::snprintf(key, sizeof key, "41420012:%016llx",
                      static_cast<unsigned long long>(fnv1a64(bytes.data(), got)));
        setenv("GRAVELSTORM_DEV_RELEASE", key, 1);
    }
};

JobBenchCopy& bench_copy()
{
    static JobBenchCopy copy;
    return copy;
}

std::atomic<bool> g_bench_in_textures{false};

// The textures family, again and again until it sees the cancel: a long textures family.
bool bench_textures_until_cancel(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    g_bench_in_textures = true;
    while (!extract_cancelled(context)) {
        context.progress->done.store(0);
        extract::extract_textures(disc, context, manifest);
    }
    return true;
}

template <typename Ready>
void bench_wait_for(Ready ready)
{
    while (!ready()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

double bench_seconds_since(bench_clock::time_point start)
{
    return std::chrono::duration<double>(bench_clock::now() - start).count();
}

void BM_SetupJobCancelDuringTextures(benchmark::State& state)
{
    JobBenchCopy& copy = bench_copy();
    std::vector<ExtractFamily> table(family_table().begin(), family_table().end());
    table[0].run = bench_textures_until_cancel;
    for (auto _ : state) {
        SetupJob job;
        job.data_dir = (copy.root / "textures-data").string();
        job.cooked_dir = (copy.root / "textures-cooked").string();
        job.families = table;
        g_bench_in_textures = false;
        setup_job_start(job, copy.copy);
        bench_wait_for([] { return g_bench_in_textures.load(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const bench_clock::time_point start = bench_clock::now();
        setup_job_cancel(job);
        state.SetIterationTime(bench_seconds_since(start));
        if (job.state.load() != static_cast<int>(SetupState::stopped)) {
            state.SkipWithError("the job didn't stop");
        }
    }
}
BENCHMARK(BM_SetupJobCancelDuringTextures)->Apply(qt_bench::repeated_runs);

// The whole job on the sample folder with the real cook (no family writes anything; the join
// gives the sample manifest back): the cook's run time beside the cancel's.
void BM_SetupJobCookRun(benchmark::State& state)
{
    JobBenchCopy& copy = bench_copy();
    AssetCook cook;
    const std::vector<ExtractFamily> none;
    for (auto _ : state) {
        fs::remove_all(copy.root / "cooked");
        SetupJob job;
        job.data_dir = copy.sample;
        job.cooked_dir = (copy.root / "cooked").string();
        job.cook = &cook;
        job.families = none;
        setup_job_start(job, copy.copy);
        bench_wait_for([&] { return job.state.load() >= static_cast<int>(SetupState::preparing); });
        const bench_clock::time_point start = bench_clock::now();
        bench_wait_for([&] { return job.state.load() > static_cast<int>(SetupState::preparing); });
        state.SetIterationTime(bench_seconds_since(start));
        job.thread.join();
        if (job.state.load() != static_cast<int>(SetupState::done)) {
            state.SkipWithError("the cook failed");
        }
    }
}
BENCHMARK(BM_SetupJobCookRun)->Apply(qt_bench::repeated_runs);

void BM_SetupJobCancelDuringCook(benchmark::State& state)
{
    JobBenchCopy& copy = bench_copy();
    AssetCook cook;
    const std::vector<ExtractFamily> none;
    for (auto _ : state) {
        fs::remove_all(copy.root / "cooked");
        SetupJob job;
        job.data_dir = copy.sample;
        job.cooked_dir = (copy.root / "cooked").string();
        job.cook = &cook;
        job.families = none;
        setup_job_start(job, copy.copy);
        bench_wait_for([&] { return job.state.load() >= static_cast<int>(SetupState::preparing); });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const bench_clock::time_point start = bench_clock::now();
        setup_job_cancel(job);
        state.SetIterationTime(bench_seconds_since(start));
        if (job.state.load() != static_cast<int>(SetupState::stopped)) {
            state.SkipWithError("the cook ended before the cancel");
        }
    }
}
BENCHMARK(BM_SetupJobCancelDuringCook)->Apply(qt_bench::repeated_runs);

bool bench_empty_family(GameDisc&, ExtractContext&, FamilyManifest&)
{
    return true;
}

void BM_RunExtractEmptyFamilies(benchmark::State& state)
{
    JobBenchCopy& copy = bench_copy();
    std::vector<ExtractFamily> table(family_table().begin(), family_table().end());
    for (ExtractFamily& family : table) {
        family.run = bench_empty_family;
    }
    GameDisc disc;
    ExtractProgress progress;
    ExtractContext context;
    context.out_dir = (copy.root / "empty-run").string();
    // The timing lines go to /dev/null while the loop runs, not to the report.
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    for (auto _ : state) {
        std::string error;
        if (!run_extract(disc, context, {}, &progress, error, table)) {
            state.SkipWithError(error.c_str());
        }
    }
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(null);
}
BENCHMARK(BM_RunExtractEmptyFamilies)->Apply(qt_bench::repeated)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
