// The made-up disc: writing its folder, XISO and sparse full image beside cp --sparse=always
// of the same files (goal: within 3x), and opening plus recognising the XISO beside Python
// reading default.xbe and the directory tables from the same image (goal: within 2x).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_repeat.h"
#include "make_test_disc/disc_forms.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/game_disc.h"

namespace {

const std::filesystem::path& disc_bench_dir()
{
    static const std::filesystem::path dir = [] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() / "qt_bench_test_disc";
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

const std::vector<TestDiscFile>& disc_bench_files()
{
    static const std::vector<TestDiscFile> files = [] {
        std::vector<TestDiscFile> built;
        std::string error;
        if (!build_test_disc(1, built, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        return built;
    }();
    return files;
}

// The three forms written once, as the copy's source and the recognition's input.
const std::filesystem::path& disc_bench_source()
{
    static const std::filesystem::path source = [] {
        const std::filesystem::path d = disc_bench_dir() / "source";
        std::string error;
        if (!write_game_folder((d / "game").string(), disc_bench_files(), error) ||
            !write_disc_image((d / "disc.xiso").string(), disc_bench_files(), 0, error) ||
            !write_disc_image((d / "disc-full.iso").string(), disc_bench_files(), 0x18300000, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        return d;
    }();
    return source;
}

double disc_bench_seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TestDiscWriteThreeForms(benchmark::State& state)
{
    const std::vector<TestDiscFile>& files = disc_bench_files();
    const std::filesystem::path out = disc_bench_dir() / "written";
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        if (!write_game_folder((out / "game").string(), files, error) ||
            !write_disc_image((out / "disc.xiso").string(), files, 0, error) ||
            !write_disc_image((out / "disc-full.iso").string(), files, 0x18300000, error))
            state.SkipWithError(error.c_str());
        state.SetIterationTime(disc_bench_seconds(start));
    }
}
BENCHMARK(BM_TestDiscWriteThreeForms)->Apply(qt_bench::repeated_runs);

void BM_CopyThreeFormsSparse(benchmark::State& state)
{
    const std::filesystem::path& source = disc_bench_source();
    const std::filesystem::path out = disc_bench_dir() / "copied";
    const std::string command = "cp -r --sparse=always '" + (source / "game").string() + "' '" +
                                (source / "disc.xiso").string() + "' '" +
                                (source / "disc-full.iso").string() + "' '" + out.string() + "'";
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
        state.SetIterationTime(disc_bench_seconds(start));
    }
}
BENCHMARK(BM_CopyThreeFormsSparse)->Apply(qt_bench::repeated_runs);

void BM_TestDiscOpenAndRecognise(benchmark::State& state)
{
    const std::string image = (disc_bench_source() / "disc.xiso").string();
    setenv("GRAVELSTORM_DEV_RELEASE", test_disc_release_key(disc_bench_files().front().bytes).c_str(), 1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameDisc disc;
        SourceFailure failure = SourceFailure::none;
        std::string message;
        if (!check_game_source(disc, image, failure, message))
            state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(disc.assets.size());
        state.SetIterationTime(disc_bench_seconds(start));
    }
    unsetenv("GRAVELSTORM_DEV_RELEASE");
}
BENCHMARK(BM_TestDiscOpenAndRecognise)->Apply(qt_bench::repeated_runs);

// Python reads the descriptor, walks every directory table and reads default.xbe whole, and
// prints how long that took (its start-up isn't counted).
constexpr const char* kDiscBenchPython = R"(
import struct, sys, time
t = time.perf_counter()
f = open(sys.argv[1], 'rb')
def walk(sector, size, parent):
    f.seek(sector * 2048)
    table = f.read(size)
    stack = [0]
    while stack:
        b = stack.pop() * 4
        left, right, sec, n, attr, length = struct.unpack_from('<HHIIBB', table, b)
        if left == 0xFFFF and right == 0xFFFF:
            continue
        name = table[b + 14:b + 14 + length]
        stack += [o for o in (left, right) if 0 < o < 0xFFFF]
        path = parent + b'/' + name if parent else name
        if attr & 0x10:
            walk(sec, n, path)
        elif path.upper() == b'DEFAULT.XBE':
            f.seek(sec * 2048)
            f.read(n)
f.seek(0x10000)
vd = f.read(2048)
walk(*struct.unpack_from('<II', vd, 0x14), b'')
print(time.perf_counter() - t)
)";

void BM_PythonReadsTheSameTables(benchmark::State& state)
{
    const std::filesystem::path script = disc_bench_dir() / "read_tables.py";
    if (FILE* out = std::fopen(script.c_str(), "w")) {
        std::fputs(kDiscBenchPython, out);
        std::fclose(out);
    }
    const std::string command = std::string(QT_DISC_PYTHON) + " '" + script.string() + "' '" +
                                (disc_bench_source() / "disc.xiso").string() + "'";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1)
            state.SkipWithError("python failed");
        if (pipe != nullptr)
            pclose(pipe);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_PythonReadsTheSameTables)->Apply(qt_bench::repeated_runs);

} // namespace

BENCHMARK_MAIN();
