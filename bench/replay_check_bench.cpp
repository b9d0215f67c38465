// The replay check of a three-minute six-fighter fight (10,800 steps: rewind, then every
// recorded input stepped and its hash compared) beside its two peers in the same run: the
// bare steps and the bare chain of 10,800 simulation hashes. The check should cost little
// more than the two together; the "check/(steps+hashes)" counter of the check's row is
// that ratio, against the peers' minimum times measured first.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "battle/record/replay_log.h"
#include "bench_repeat.h"
#include "fight_scene.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

constexpr int kFightSteps = 10800;

struct RecordedFight {
    ReplayLog log;
    std::unique_ptr<World> live;

    RecordedFight()
    {
        live = qt_bench::fight_world();
        replay_log_begin(log, *live);
        StepInput in{};
        for (int s = 0; s < kFightSteps; ++s) {
            qt_bench::fight_input(in, s);
            live->step(in);
            replay_record_step(log, in, *live);
        }
    }
};

RecordedFight& recorded()
{
    static RecordedFight fight;
    return fight;
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest of three timed runs of one whole pass, for the ratio.
template <typename Pass>
double best_of_three(Pass&& pass)
{
    double best = 0.0;
    for (int k = 0; k < 3; ++k) {
        const auto start = std::chrono::steady_clock::now();
        pass();
        const double t = seconds_since(start);
        best = k == 0 || t < best ? t : best;
    }
    return best;
}

void bare_steps(World& world, const ReplayLog& log)
{
    world = *log.start;
    for (const StepInput& in : log.inputs) {
        world.step(in);
    }
    benchmark::DoNotOptimize(world.step_count);
}

void bare_hashes(const World& world)
{
    std::uint64_t chain = 0;
    for (int s = 0; s < kFightSteps; ++s) {
        chain ^= hash_record(world);
        benchmark::DoNotOptimize(chain);
    }
}

// Returns false when the replay did not match its recording.
bool replay_check(ReplayLog& log, World& world)
{
    world_copy(log, world);
    // The verdict line once per pass would fill the report; the comparison still runs.
    log.finished = true;
    StepInput in{};
    while (replay_next_input(log, in)) {
        world.step(in);
        replay_check_step(log, world);
    }
    log.saved.reset();
    log.replaying = false;
    return log.first_mismatch == -1;
}

void BM_BareSteps(benchmark::State& state)
{
    RecordedFight& fight = recorded();
    auto world = std::make_unique<World>();
    for (auto _ : state) {
        bare_steps(*world, fight.log);
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFightSteps,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareSteps)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

void BM_BareHashChain(benchmark::State& state)
{
    RecordedFight& fight = recorded();
    for (auto _ : state) {
        bare_hashes(*fight.live);
    }
}
BENCHMARK(BM_BareHashChain)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

void BM_ReplayCheck(benchmark::State& state)
{
    RecordedFight& fight = recorded();
    auto world = std::make_unique<World>();
    const double peers = best_of_three([&] { bare_steps(*world, fight.log); }) +
                         best_of_three([&] { bare_hashes(*fight.live); });
    double best = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!replay_check(fight.log, *world)) {
            state.SkipWithError("the replay differs from its recording");
            return;
        }
        const double t = seconds_since(start);
        best = best == 0.0 || t < best ? t : best;
    }
    state.counters["check/(steps+hashes)"] = best / peers;
}
BENCHMARK(BM_ReplayCheck)->Unit(benchmark::kMillisecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
