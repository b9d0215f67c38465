// Fight records of a ten-minute fight (36,000 steps): packing and reading the record
// beside the lz4 tool's own level-1 benchmark on the same bytes, and the replay check
// that re-runs the fight and compares every step's hash.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/record/fight_record_compress.h"
#include "battle/record/fight_record_reader.h"
#include "battle/record/fight_record_snapshot.h"
#include "battle/record/fight_recorder.h"
#include "battle/record/loaded_fight_record.h"
#include "battle/record/replay_log.h"
#include "bench_repeat.h"
#include "fight_scene.h"
#include "world_loaders/fight_roster.h"

namespace {

// One recorded fight in the three forms the benchmarks need: the log for the replay check, the
// plain record for packing and the packed one for reading.
struct RecordedFight {
    ReplayLog log;
    std::string plain;
    std::string packed;

    RecordedFight()
    {
        auto world = qt_bench::fight_world();
        // Must come before the first step, since the replay check later starts its world from this
        // log.
        replay_log_begin(log, *world);
        StepInput in = step_input_cleared();
        for (std::size_t n = 0; n < ReplayLog::kMaxSteps; ++n) {
            qt_bench::fight_input(in, std::int64_t(n));
            world->step(in);
            // Called after the step, so the log gets the world that the input led to. The replay
            // check keeps the same order; swapping it in one place would compare different steps.
            replay_record_step(log, in, *world);
        }
        // The snapshot call is given no log, so it depends on the record started here and has to
        // follow it.
        start_fight_record(log, FightRoster{});
        plain = fight_record_snapshot(nullptr);
        packed = fight_record_compress(plain);
    }
};

RecordedFight& recorded()
{
    // Built on the first call and then shared. The benchmarks call this outside their timed loops,
    // so the recording isn't measured.
    static RecordedFight fight;
    return fight;
}

void BM_FightRecordCompress(benchmark::State& state)
{
    const std::string& plain = recorded().plain;
    std::size_t packed = 0;
    for (auto _ : state) {
        const std::string out = fight_record_compress(plain);
        packed = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // Counts plain bytes, as the unpacking benchmark does too, so the two speeds can be compared
    // directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(plain.size()));
    state.counters["ratio"] = double(plain.size()) / double(packed == 0 ? 1 : packed);
}
BENCHMARK(BM_FightRecordCompress)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

void BM_FightRecordUnpackAndRead(benchmark::State& state)
{
    const std::string& packed = recorded().packed;
    LoadedFightRecord loaded;
    for (auto _ : state) {
        std::string plain;
        std::string error;
        // Reading runs only if unpacking succeeded, so the error text belongs to the step that
        // failed.
        if (!unpack_fight_record(packed, plain, error) || !read_fight_record(plain, loaded, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(recorded().plain.size()));
}
BENCHMARK(BM_FightRecordUnpackAndRead)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

// The peer: "lz4 -b1" on the unfiltered plain record; its own ratio and speeds as counters.
void BM_Lz4ToolLevelOne(benchmark::State& state)
{
    const std::string path = "/tmp/quarrytide-bench-fight-record.bin";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(recorded().plain.data(), 1, recorded().plain.size(), file);
        std::fclose(file);
    }
    std::string line;
    for (auto _ : state) {
        std::FILE* pipe = ::popen(("lz4 -b1 -i1 " + path + " 2>&1").c_str(), "r");
        if (pipe == nullptr) {
            state.SkipWithError("no lz4 tool");
            break;
        }
        char buffer[512];
        // Each read overwrites the last, so only the final piece of output is kept. It may still
        // hold several progress segments parted by carriage returns, which are cut off below.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            line = buffer;
        ::pclose(pipe);
    }
    std::remove(path.c_str());
    // The last progress segment: "<file> : <size> -> <packed> (<ratio>),<c> MB/s ,<d> MB/s"
    const std::size_t last = line.find_last_of('\r');
    if (last != std::string::npos)
        line = line.substr(last + 1);
    const std::size_t open = line.rfind('(');
    // For "(2.500), 300.5 MB/s ,2100.0 MB/s" this finds the bracket after 2.500. The ratio starts
    // one past the opening bracket, the first speed two past this one, and the second speed after
    // the next comma; atof stops at the text behind each number.
    const std::size_t close = line.find("),", open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) {
        state.SkipWithError(("lz4 -b1 said: " + line).c_str());
        return;
    }
    state.counters["ratio"] = std::atof(line.c_str() + open + 1);
    state.counters["compress_MBps"] = std::atof(line.c_str() + close + 2);
    const std::size_t second = line.find(',', close + 2);
    if (second != std::string::npos)
        state.counters["decompress_MBps"] = std::atof(line.c_str() + second + 1);
}
// The tool does its own timing, so the counters carry the result; the row's time is that of
// running the whole command.
BENCHMARK(BM_Lz4ToolLevelOne)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The replay check of the whole recorded fight, in seconds.
void BM_ReplayCheck36000(benchmark::State& state)
{
    // Taken by reference and changed by the replay, so the repetitions share one log. Each pass
    // therefore begins with world_copy and ends with replay_finish.
    ReplayLog& log = recorded().log;
    auto world = std::make_unique<World>();
    for (auto _ : state) {
        world_copy(log, *world);
        StepInput in;
        while (!log.finished && replay_next_input(log, in)) {
            world->step(in);
            replay_check_step(log, *world);
        }
        // A value of -1 means that no step differed.
        if (log.first_mismatch != -1)
            state.SkipWithError("the replay differs");
        replay_finish(log, *world);
    }
}
BENCHMARK(BM_ReplayCheck36000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
