// Steps of a fight with four computer pilots, beside the same fight with nobody flying.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_repeat.h"
#include "world/ai/ai_pilot.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

// Builds the data the pilots read: eight route nodes in a ring, each linked one and three places
// on, so node 6 links to 7 and 1. Coordinates count 65536 to the unit; node 3 lies at z = 39 - 20
// = 19.
std::shared_ptr<BattleData> route_data()
{
    auto data = std::make_shared<BattleData>();
    for (int n = 0; n < 8; ++n) {
        RouteNode node;
        node.id = n;
        node.kind = 0;
        node.links = {(n + 1) % 8, (n + 3) % 8};
        node.segments = 2;
        for (int p = 0; p < 7; ++p) {
            node.points.push_back({(n * 7 + p) * 65536, 0, ((n * 13) % 40 - 20) * 65536});
        }
        data->ai.route_graph.nodes.push_back(node);
    }
    data->ai.search_move_weights = {3, 2, 2, 1, 1};
    // A fixed table keeps runs comparable. The remainder holds each value in 0..32767: entry 5 is
    // 39595 - 32768 = 6827.
    for (int i = 0; i < kRandTableSize; ++i) {
        data->rand_table.values[static_cast<std::size_t>(i)] = (i * 7919) % 32768;
    }
    for (std::int32_t& t : data->ai.level_timers) {
        t = 900;
    }
    return data;
}

// Both variants get the same data, positions and durability. Only the seat number and the
// ai_pilot_init call differ, so the gap between the two benchmarks is what the pilots add.
std::unique_ptr<World> fight(bool pilots)
{
    auto world = std::make_unique<World>();
    world->battle_data = route_data();
    world->story.area_selected = 9;
    world->step_count = 10;
    for (int i = 0; i < 4; ++i) {
        FighterSlot& f = world->fighters[i];
        f.in_use = 1;
        f.seat = pilots ? -1 : -2;
        f.loadout_id = -1;
        f.combat.alive = 1;
        f.combat.durability = f.combat.max_durability = 1000;
        f.position[0] = i * 10 * 65536;
        f.front_point[0] = f.position[0];
        f.front_point[2] = 65536;
        for (std::int32_t& w : world->battle_state.slots[i].build.weapons) {
            w = -1;
        }
        if (pilots) {
            ai_pilot_init(*world, i, 20 * i, i);
        }
    }
    return world;
}

// The world is built once, outside the timed loop, and is never reset. Iterations are therefore
// successive steps of one ageing fight, not repeats of the same step.
void run(benchmark::State& state, bool pilots)
{
    auto world = fight(pilots);
    for (auto _ : state) {
        world->step(StepInput{});
        benchmark::DoNotOptimize(world->fighters[0].buttons);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_FightFourPilots(benchmark::State& state)
{
    run(state, true);
}
BENCHMARK(BM_FightFourPilots)->Apply(qt_bench::repeated);

void BM_FightNoPilots(benchmark::State& state)
{
    run(state, false);
}
BENCHMARK(BM_FightNoPilots)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
