// Ticks per second of a running fight: the battle tick (World copy and step) plus the
// world-state hash per tick, alone and with the drawing and sound services, beside the
// bare copy, step and hash of the same World.

#include <benchmark/benchmark.h>

#include <memory>

#include "audio/audio.h"
#include "battle/run/battle_run.h"
#include "battle/scene/fight_view.h"
#include "bench_repeat.h"
#include "packs/pack_library.h"
#include "render/renderer.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/fighter/unit_reset.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

BattleTuneCurve curve(std::int32_t base)
{
    return BattleTuneCurve{base, 0, 0, 0, -1};
}

// Two fighters facing each other, seat 0 against a computer pilot.
std::unique_ptr<World> fight_world()
{
    auto data = std::make_shared<BattleData>();
    data->core.bodies.push_back({2, curve(30 * 65536)});
    data->core.legs.push_back({});
    data->weapons.body_durability.push_back(curve(5000 * 65536));
    data->weapons.leg_durability.push_back(curve(900 * 65536));
    BattleWeaponRow gun;
    gun.shot_speed = 150000;
    gun.shot_life = 45;
    gun.damage = curve(120 * 65536);
    data->weapons.arm_weapons = {gun};
    data->weapons.back_weapons = {gun};
    data->weapons.chips.push_back(BattleChipRow{});
    for (std::int32_t i = 0; i < kRandTableSize; ++i)
        data->rand_table.values[std::size_t(i)] = (i * 7919 + 13) % 32768;

    auto world = std::make_unique<World>();
    world->battle_data = data;
    for (int i = 0; i < 2; ++i) {
        FighterSlot& f = world->fighters[i];
        f.in_use = 1;
        f.index = i;
        f.seat = i == 0 ? 0 : -1;
        f.leg_radius = 150000;
        f.position[2] = i * 40 * 65536;
        f.heading = i == 0 ? 0u : 0x80000000u;
        FighterBuildRecord build{};
        for (std::int32_t& option : build.options)
            option = -1;
        unit_reset(f, *data, build);
    }
    return world;
}

// Ticks a fresh fight, with the draw snapshots and the sound work when given.
void run_ticks(benchmark::State& state, FightView* view, Audio* audio)
{
    auto world = fight_world();
    Ui ui;
    Renderer renderer;
    PackLibrary packs;
    BattleRun run;
    run.active = true;
    run.services = {&renderer, &packs, nullptr, &ui, audio, view};
    const StepInput input = step_input_cleared();
    for (auto _ : state) {
        battle_run_tick(run, *world, input);
        benchmark::DoNotOptimize(hash_record(*world));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BattleRunTickAndHash(benchmark::State& state)
{
    run_ticks(state, nullptr, nullptr);
}
BENCHMARK(BM_BattleRunTickAndHash)->Apply(qt_bench::repeated);

// The same with the draw snapshots, the cameras and the step's sound work.
void BM_BattleRunTickDrawnAndHeard(benchmark::State& state)
{
    auto view = std::make_unique<FightView>();
    Audio audio;
    run_ticks(state, view.get(), &audio);
}
BENCHMARK(BM_BattleRunTickDrawnAndHeard)->Apply(qt_bench::repeated);

void BM_WorldCopyStepAndHash(benchmark::State& state)
{
    auto world = fight_world();
    auto previous = std::make_unique<World>();
    const StepInput input = step_input_cleared();
    for (auto _ : state) {
        *previous = *world;
        world->step(input);
        benchmark::DoNotOptimize(hash_record(*world));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldCopyStepAndHash)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
