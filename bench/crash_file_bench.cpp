// A user waits for a crash to end: the time from the fatal signal to the process's end with
// a ten-minute fight record (36,000 steps) going to the fight file, beside cat copying the
// same bytes into the same folder.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "battle/record/fight_record_snapshot.h"
#include "battle/record/fight_recorder.h"
#include "battle/record/replay_log.h"
#include "bench_repeat.h"
#include "fight_scene.h"
#include "report/crash_handlers.h"
#include "report/report_host.h"
#include "world_loaders/fight_roster.h"

namespace {

namespace fs = std::filesystem;

// The recorded fight and the folder that both benchmarks write into. It is built in the parent
// process, so a forked child finds the full log already in its memory.
struct ArmedFight {
    ReplayLog log;
    std::string plain;
    fs::path folder;

    ArmedFight()
    {
        auto world = qt_bench::fight_world();
        replay_log_begin(log, *world);
        StepInput in = step_input_cleared();
        for (std::size_t n = 0; n < ReplayLog::kMaxSteps; ++n) {
            qt_bench::fight_input(in, std::int64_t(n));
            // The world steps before the recording, so the log receives each input together with
            // the state that input led to.
            world->step(in);
            replay_record_step(log, in, *world);
        }
        start_fight_record(log, FightRoster{});
        // These bytes are what cat copies and what record_MB measures, so both rows speak of the
        // same record.
        plain = fight_record_snapshot(nullptr);
        folder = fs::temp_directory_path() / ("quarrytide-bench-crash-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    ~ArmedFight()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// Built on the first call and removed at normal exit. A child ends by a signal or by _exit, which
// skip static destructors, so it never deletes the folder the parent still uses.
ArmedFight& armed()
{
    static ArmedFight fight;
    return fight;
}

// This clock is shared by all processes of the machine, so a start read in the child can be
// subtracted from an end read in the parent.
std::uint64_t monotonic_ns()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000000000ull + std::uint64_t(now.tv_nsec);
}

// The pointer itself is volatile: the compiler must load it at run time and cannot assume the
// store through it away.
int* volatile bench_null = nullptr;

__attribute__((noinline)) void crash_with_the_fight(int tell)
{
    ReportHost host;
    host.fight_record_write_steps_raw = &fight_record_write_steps_raw;
    set_report_host(host);
    const std::string folder = armed().folder.string();
    install_crash_handlers(folder + "/crash-bench.txt", folder + "/crash-bench.fight");
    // Taken once the handlers are in place, so installing them is not counted.
    const std::uint64_t start = monotonic_ns();
    (void)!write(tell, &start, sizeof start);
    *static_cast<volatile int*>(bench_null) = 1;
    // Reached only if the store does not fault; the parent then sees a plain exit and reports an
    // error.
    _exit(1);
}

void BM_CrashWithATenMinuteFight(benchmark::State& state)
{
    // The fight must exist before the fork. Otherwise each child would play all the steps itself
    // and use a folder named after its own pid.
    armed();
    std::uintmax_t written = 0;
    for (auto _ : state) {
        int ends[2];
        if (pipe(ends) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            crash_with_the_fight(ends[1]);
        }
        // With the parent's copy of the write end closed, read returns at end of file when a child
        // dies before sending its start, instead of waiting forever.
        close(ends[1]);
        std::uint64_t start = 0;
        const bool told = read(ends[0], &start, sizeof start) == ssize_t(sizeof start);
        close(ends[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::uint64_t end = monotonic_ns();
        if (!told || !WIFSIGNALED(status)) {
            state.SkipWithError("the child did not crash");
            break;
        }
        state.SetIterationTime(double(end - start) * 1e-9);
        std::error_code error;
        written = fs::file_size(armed().folder / "crash-bench.fight", error);
    }
    state.counters["fight_MB"] = double(written) / 1e6;
    state.counters["record_MB"] = double(armed().plain.size()) / 1e6;
}
BENCHMARK(BM_CrashWithATenMinuteFight)->Apply(qt_bench::repeated_runs);

// The peer: cat writing the record's bytes into the same folder, from its start to its end.
void BM_CatTheSameBytes(benchmark::State& state)
{
    const fs::path source = armed().folder / "record.bin";
    if (std::FILE* file = std::fopen(source.c_str(), "wb")) {
        std::fwrite(armed().plain.data(), 1, armed().plain.size(), file);
        std::fclose(file);
    }
    const std::string command =
        "cat '" + source.string() + "' > '" + (armed().folder / "copy.bin").string() + "'";
    for (auto _ : state) {
        // The time includes starting the shell and cat, not the copying alone.
        const std::uint64_t start = monotonic_ns();
        const int status = std::system(command.c_str());
        const std::uint64_t end = monotonic_ns();
        if (status != 0) {
            state.SkipWithError("cat failed");
            break;
        }
        state.SetIterationTime(double(end - start) * 1e-9);
    }
}
BENCHMARK(BM_CatTheSameBytes)->Apply(qt_bench::repeated_runs);

} // namespace
BENCHMARK_MAIN();
