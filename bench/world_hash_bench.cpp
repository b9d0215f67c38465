// The two world hashes of a fight's World beside a plain copy of the same bytes: the
// simulation hash runs after every step, so it should stay a small multiple of a memcpy.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "world/data/battle_data.h"
#include "world/hash/world_hash.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kOne = 65536;

// Six fighters in use with spread-out values, live shots and a few events, as mid-fight.
std::unique_ptr<World> fight_world()
{
    auto w = std::make_unique<World>();
    w->battle_data = std::make_shared<BattleData>();
    w->step_count = 3600;
    for (int i = 0; i < World::kFighters; ++i) {
        FighterSlot& f = w->fighters[i];
        f.in_use = 1;
        f.index = i;
        f.seat = i < 4 ? i : -1;
        f.position[0] = (i - 3) * 10 * kOne;
        f.heading = static_cast<std::uint32_t>(i) * 0x2AAAAAAAu;
        f.combat.alive = 1;
        f.combat.durability = 4000 * kOne;
        for (std::uint32_t& m : f.pose.node_masks) {
            m = 0xFFFFF;
        }
    }
    for (int s = 0; s < 200; ++s) {
        ShotRecord& shot = w->combat.shots[s];
        shot.owner = s % 30;
        shot.position[1] = s * kOne;
        shot.life = 40 - s % 40;
    }
    w->combat.event_count = 12;
    w->random = 1234;
    return w;
}

double minimum(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

void BM_HashRecord(benchmark::State& state)
{
    const auto w = fight_world();
    for (auto _ : state) {
        benchmark::DoNotOptimize(hash_record(*w));
    }
}
BENCHMARK(BM_HashRecord)->Repetitions(5)->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);

void BM_HashRecordFull(benchmark::State& state)
{
    const auto w = fight_world();
    for (auto _ : state) {
        benchmark::DoNotOptimize(hash_record_full(*w));
    }
}
BENCHMARK(BM_HashRecordFull)->Repetitions(5)->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);

void BM_WorldMemcpy(benchmark::State& state)
{
    const auto w = fight_world();
    std::vector<unsigned char> copy(sizeof(World));
    for (auto _ : state) {
        std::memcpy(copy.data(), static_cast<const void*>(w.get()), sizeof(World));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldMemcpy)->Repetitions(5)->ComputeStatistics("min", minimum)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
