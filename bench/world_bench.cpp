// A fight step with the World copy and hash a recording adds, and the fixed-point kit
// per call.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench_repeat.h"
#include "fight_scene.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/rand_draws.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

// What a recorded fight pays per step: keep the previous World, step, hash.
void BM_WorldCopyAndHash(benchmark::State& state)
{
    auto live = qt_bench::fight_world();
    auto previous = std::make_unique<World>();
    StepInput in{};
    std::int64_t n = 0;
    for (auto _ : state) {
        qt_bench::fight_input(in, n++);
        *previous = *live;
        live->step(in);
        benchmark::DoNotOptimize(hash_record(*live));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(sizeof(World)));
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorldCopyAndHash)->Apply(qt_bench::repeated);

// The same fight's step alone, the peer that shows the copy and hash's share; on_floor is
// the share of steps after which all six fighters stand on the floor.
void BM_FightStep(benchmark::State& state)
{
    auto live = qt_bench::fight_world();
    StepInput in{};
    std::int64_t n = 0;
    std::int64_t on_floor = 0;
    for (auto _ : state) {
        qt_bench::fight_input(in, n++);
        live->step(in);
        on_floor += qt_bench::all_on_floor(*live) ? 1 : 0;
        benchmark::DoNotOptimize(live->step_count);
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
    state.counters["on_floor"] = n > 0 ? static_cast<double>(on_floor) / static_cast<double>(n) : 0.0;
}
BENCHMARK(BM_FightStep)->Apply(qt_bench::repeated);

// The same fight with the seats walking to and fro, so that all six stay on the floor.
void BM_FightStepOnFloor(benchmark::State& state)
{
    auto live = qt_bench::fight_world();
    StepInput in{};
    std::int64_t n = 0;
    std::int64_t on_floor = 0;
    for (auto _ : state) {
        qt_bench::fight_input_on_floor(in, n++);
        live->step(in);
        on_floor += qt_bench::all_on_floor(*live) ? 1 : 0;
        benchmark::DoNotOptimize(live->step_count);
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
    state.counters["on_floor"] = n > 0 ? static_cast<double>(on_floor) / static_cast<double>(n) : 0.0;
}
BENCHMARK(BM_FightStepOnFloor)->Apply(qt_bench::repeated);

// The same fight at its worst: all 1,024 shot records flying and every prop standing.
void BM_FightStepWorstCase(benchmark::State& state)
{
    qt_bench::WorstFight fight;
    World& live = *fight.world;
    StepInput in{};
    std::int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fight.keep_every_shot();
        state.ResumeTiming();
        qt_bench::fight_input(in, n++);
        live.step(in);
        benchmark::DoNotOptimize(live.step_count);
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FightStepWorstCase)->Apply(qt_bench::repeated);

void BM_SinCos(benchmark::State& state)
{
    std::uint32_t a = 0x12345678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixed::sin(a) + fixed::cos(a));
        a += 0x9E3779B9u;
    }
}
BENCHMARK(BM_SinCos);

void BM_Atan2(benchmark::State& state)
{
    std::int32_t x = 12345;
    std::int32_t z = -6789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixed::atan2(x, z));
        x = x * 1103515245 + 12345;
        z = z * 1103515245 + 54321;
    }
}
BENCHMARK(BM_Atan2);

void BM_Isqrt(benchmark::State& state)
{
    std::uint64_t v = 0x123456789ABCDEFull;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixed::isqrt(v));
        v = v * 6364136223846793005ull + 1442695040888963407ull;
    }
}
BENCHMARK(BM_Isqrt);

void BM_Normalise(benchmark::State& state)
{
    std::int64_t x = 3 << 16;
    std::int64_t y = -(1 << 16);
    std::int64_t z = 4 << 16;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixed::normalise(x, y, z));
        x += 977;
        y -= 331;
    }
}
BENCHMARK(BM_Normalise);

void BM_DivRoundAndRound16(benchmark::State& state)
{
    std::int64_t n = 987654321;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixed::div_round(n << 16, 12345) + fixed::round16(n * 45875));
        n += 7919;
    }
}
BENCHMARK(BM_DivRoundAndRound16);

void BM_RandDraw(benchmark::State& state)
{
    static RandTable table;
    std::int32_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rand_table_scaled_rounded(table, index, 655360));
    }
}
BENCHMARK(BM_RandDraw);

} // namespace

BENCHMARK_MAIN();
