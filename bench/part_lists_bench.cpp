// The garage's eight part lists rebuilt (inventory_build_lists, then inventory_mark_sides)
// over 255 owned parts of one kind whose names, 10 to 24 bytes, share a prefix, beside
// std::sort of the same entries by the same key. The exchange sort should stay within 30
// times the library sort and under 0.5 ms a rebuild: the garage rebuilds on every visit.
// Run a Release build: build/release/bench/bench_part_lists

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench_repeat.h"
#include "frontend/garage/part_inventory.h"
#include "tables/part_catalogue.h"
#include "world/game_state/garages.h"

namespace {

struct PartListsBenchData {
    PartCatalogue catalogue;
    Garages garages{};
};

const PartListsBenchData& part_lists_data()
{
    static const PartListsBenchData data = [] {
        PartListsBenchData d;
        std::mt19937 random(11);
        d.catalogue.bodies.resize(kOwnedPartSlotCount);
        for (BodyRow& row : d.catalogue.bodies) {
            const std::size_t length = 10 + random() % 15;
            row.name_sjis = "Gantrek-";
            while (row.name_sjis.size() < length)
                row.name_sjis.push_back(char('A' + random() % 26));
        }
        d.catalogue.colors.resize(57);
        d.catalogue.stickers.resize(206);
        d.garages.owned.fill(empty_owned_part());
        d.garages.builds.fill(empty_garage_build());
        for (int i = 0; i < kOwnedPartSlotCount; ++i) {
            d.garages.owned[std::size_t(i)].kind = kPartBody;
            d.garages.owned[std::size_t(i)].part = std::int16_t(i);
        }
        return d;
    }();
    return data;
}

void BM_PartListsRebuild(benchmark::State& state)
{
    const PartListsBenchData& d = part_lists_data();
    PartLists lists;
    for (auto _ : state) {
        inventory_build_lists(d.catalogue, d.garages, lists);
        inventory_mark_sides(d.garages, lists);
        benchmark::DoNotOptimize(lists[0].entries.data());
    }
}
BENCHMARK(BM_PartListsRebuild)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

void BM_StdSortSameEntries(benchmark::State& state)
{
    const PartListsBenchData& d = part_lists_data();
    PartLists lists;
    inventory_build_lists(d.catalogue, d.garages, lists);
    std::vector<PartListEntry> shuffled = lists[0].entries;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(4));
    std::vector<PartListEntry> entries;
    for (auto _ : state) {
        entries = shuffled;
        std::sort(entries.begin(), entries.end(), [](const PartListEntry& a, const PartListEntry& b) {
            const std::string_view x = a.row ? std::string_view(a.row->name_sjis) : std::string_view();
            const std::string_view y = b.row ? std::string_view(b.row->name_sjis) : std::string_view();
            return x < y;
        });
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_StdSortSameEntries)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
