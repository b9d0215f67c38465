// Collision queries on a dense floor grid, and steps of a six-fighter walking scene.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "fight_scene.h"
#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/fighter_mobility.h"
#include "world/fighter/pad_controls.h"
#include "world/world.h"

namespace {

// Times collision queries one kind at a time against a shared floor grid, then whole world steps.
// The query benchmarks take their places from point, which advances a seed held by the caller, and
// each starts from its own constant seed with a fixed iteration count, so repeated runs query the
// same places.
constexpr std::int32_t kOne = 65536;

const BattleCollisionGrid& grid()
{
    // Built on the first call and reused by the later ones, so the queries all read one grid.
    static const BattleCollisionGrid g = qt_bench::dense_floor();
    return g;
}

fixed::Vec3 point(std::uint32_t& s)
{
    // The seed steps once for x and once for z, wrapping at 32 bits. The remainder is shifted to
    // lie from -90 up to just under 90 units: seed 1 becomes 1015568748, which leaves 1071468 and
    // gives x -4826772, about -73.7 units.
    s = s * 1664525u + 1013904223u;
    const std::int32_t x = static_cast<std::int32_t>(s % (180u * kOne)) - 90 * kOne;
    s = s * 1664525u + 1013904223u;
    const std::int32_t z = static_cast<std::int32_t>(s % (180u * kOne)) - 90 * kOne;
    return {x, kOne / 2, z};
}

void BM_GroundHeight(benchmark::State& state)
{
    std::uint32_t s = 1;
    for (auto _ : state) {
        std::int32_t h = 0;
        fixed::Vec3 n;
        benchmark::DoNotOptimize(collision_ground_height(grid(), point(s), h, n));
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_GroundHeight)->Iterations(1000000);

void BM_CollideBody(benchmark::State& state)
{
    std::uint32_t s = 2;
    for (auto _ : state) {
        // A fresh body each time, so nothing a query writes into it carries over. Its centre is
        // half a unit up with a radius of one, so it reaches below height 0; 6554 is about 0.1 of
        // kOne.
        CollisionBody b;
        b.position = point(s);
        b.velocity = {0, -kOne / 4, 0};
        b.radius = kOne;
        b.restitution = 6554;
        benchmark::DoNotOptimize(collision_collide_body(grid(), b));
    }
}
BENCHMARK(BM_CollideBody)->Iterations(1000000);

void BM_SegmentHit(benchmark::State& state)
{
    std::uint32_t s = 3;
    for (auto _ : state) {
        fixed::Vec3 a = point(s);
        fixed::Vec3 e = a;
        // The segment drops from 3 units to -1 while moving 4 along x, so it passes height 0 three
        // quarters of the way, 3 units across.
        a.y = 3 * kOne;
        e.y = -kOne;
        e.x += 4 * kOne;
        fixed::Vec3 hit, n;
        benchmark::DoNotOptimize(collision_segment_hit(grid(), a, e, hit, n, false));
    }
}
BENCHMARK(BM_SegmentHit)->Iterations(1000000);

void BM_SegmentPoint(benchmark::State& state)
{
    std::uint32_t s = 4;
    for (auto _ : state) {
        const fixed::Vec3 a = point(s);
        fixed::Vec3 e = point(s);
        // The second point serves only as an offset, cut to an eighth: 80 units becomes 10, which
        // keeps the level segment within 11.25 units on each axis.
        e.x = a.x + (e.x >> 3);
        e.z = a.z + (e.z >> 3);
        fixed::Vec3 hit;
        benchmark::DoNotOptimize(collision_segment_point(grid(), a, e, hit, true));
    }
}
BENCHMARK(BM_SegmentPoint)->Iterations(1000000);

void BM_ProbeMidpoint(benchmark::State& state)
{
    std::uint32_t s = 5;
    for (auto _ : state) {
        fixed::Vec3 a = point(s);
        fixed::Vec3 e = a;
        // Ends one unit above and below put the midpoint at height 0.
        a.y = kOne;
        e.y = -kOne;
        fixed::Vec3 n;
        benchmark::DoNotOptimize(collision_probe_midpoint(grid(), a, e, n));
    }
}
BENCHMARK(BM_ProbeMidpoint)->Iterations(1000000);

void BM_SweepBody(benchmark::State& state)
{
    std::uint32_t s = 6;
    for (auto _ : state) {
        fixed::Vec3 a = point(s);
        fixed::Vec3 e = a;
        a.y = kOne / 2;
        e.y = -kOne / 2;
        CollisionBody b;
        b.position = e;
        b.radius = kOne;
        benchmark::DoNotOptimize(collision_sweep_body(grid(), a, e, b));
    }
}
BENCHMARK(BM_SweepBody)->Iterations(1000000);

void BM_WalkingSceneStep(benchmark::State& state)
{
    const std::unique_ptr<World> world = qt_bench::fight_world();
    StepInput in{};
    std::int64_t n = 0;
    for (auto _ : state) {
        // n is the step number given to the input, and the count behind the steps/s rate.
        qt_bench::fight_input(in, n);
        world->step(in);
        ++n;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkingSceneStep);

} // namespace
BENCHMARK_MAIN();
