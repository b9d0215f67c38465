// The parts shop selling with all 255 owned-part slots in use: one sale (the slot freed, the
// owned lists rebuilt and marked, the cursor back on the first row) and the next update's
// draw under the sold box, beside inventory_build_lists with inventory_mark_sides alone,
// the part of it that grows with the owned parts. Goal: the sale and draw within 1.5 times
// the refresh and under 1 ms.
// Run a Release build: build/release/bench/bench_wild_machines_sell

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <variant>

#include "bench_repeat.h"
#include "frontend/front_end.h"
#include "frontend/garage/part_inventory.h"
#include "frontend/shops/part_trades.h"
#include "frontend/shops/wild_machines_screen.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_file.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kWsbRows = 12;

TuneCurve wild_machines_bench_curve(double base)
{
    TuneCurve c;
    c.mode = 2;
    c.base = base;
    return c;
}

LayoutFile wild_machines_bench_layout()
{
    LayoutFile file;
    const char* const numbers[] = {"wild_machines_class_marks", "wild_machines_sell_garage_marks",
                                   "wild_machines_card_left",   "wild_machines_card_right",
                                   "wild_machines_frame_top",   "wild_machines_frame_bottom",
                                   "wild_machines_frame_lit"};
    for (const char* name : numbers) {
        LayoutTable t;
        t.name = name;
        t.layout = "int";
        t.values.assign(11, 2850.0);
        t.count = 11;
        file.push_back(t);
    }
    return file;
}

// Every slot in use: bodies, legs, weapons, chips and options of named rows, a tenth of them
// on garage 0..9, and colours and stickers owned.
struct WildMachinesSellBench {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    WildMachinesSellBench()
    {
        front_end.world = world.get();
        ui.layouts["wild_machines"] = wild_machines_bench_layout();
        PartCatalogue& c = *front_end.catalogue;
        c.bodies.resize(kWsbRows);
        c.legs.resize(kWsbRows);
        c.arm_weapons.resize(kWsbRows);
        c.back_weapons.resize(kWsbRows);
        c.chips.resize(kWsbRows);
        c.options.resize(kWsbRows);
        for (std::int32_t i = 0; i < kWsbRows; ++i) {
            const std::string name = "Part " + std::to_string((i * 7) % kWsbRows);
            const std::size_t at = std::size_t(i);
            c.bodies[at].name_sjis = name;
            c.bodies[at].price = wild_machines_bench_curve(1000 + i);
            c.legs[at].name_sjis = name;
            c.arm_weapons[at].name_sjis = name;
            c.back_weapons[at].name_sjis = name;
            c.chips[at].name_sjis = name;
            c.options[at].name_sjis = name;
        }
        c.colors.resize(57);
        c.stickers.resize(206);
        Garages& g = world->garages;
        g.builds.fill(empty_garage_build());
        for (int i = 0; i < kOwnedPartSlotCount; ++i) {
            OwnedPart& p = g.owned[std::size_t(i)];
            p = empty_owned_part();
            p.kind = std::int16_t(i % 6);
            p.part = std::int16_t((i / 6) % kWsbRows);
            p.garage = std::int8_t(i % 10 == 9 ? (i / 10) % 10 : -1);
        }
        g.colors_owned.fill(1);
        g.stickers_owned.fill(1);
        g.unlocked = 0x3FF;
        g.selected = 0;
        world->story.money = 1000;
        world->story.rules.shop_divisor = 1;
        front_end.screen = WildMachinesScreen{};
        WildMachinesScreen& s = screen();
        s.step = kShopPartList;
        s.mode = kShopSellParts;
        wild_machines_mode_enter(front_end, ui, s);
        s.kind = kPartBody;
        s.tab = 0;
        s.step = kShopPartList;
        ui.tick = 1000; // every pop-in has opened
    }

    WildMachinesScreen& screen() { return std::get<WildMachinesScreen>(front_end.screen); }
};

void BM_WildMachinesSaleAndDraw(benchmark::State& state)
{
    WildMachinesSellBench bench;
    Garages& g = bench.world->garages;
    for (auto _ : state) {
        WildMachinesScreen& s = bench.screen();
        const PartListEntry* entry = wild_machines_current_entry(s);
        const std::int32_t slot = entry != nullptr ? entry->slot : 0;
        const OwnedPart kept = g.owned[std::size_t(slot)];
        wild_machines_follow_up(bench.front_end, bench.ui, s, kShopCodeSale);
        bench.ui.draw_list.clear();
        bench.ui.cues.clear();
        wild_machines_update(bench.front_end, bench.ui);
        benchmark::DoNotOptimize(bench.ui.draw_list.data());
        // The slot comes back for the next sale; its list entry returns with that sale's refresh.
        g.owned[std::size_t(slot)] = kept;
        bench.world->story.money = 1000;
    }
}
BENCHMARK(BM_WildMachinesSaleAndDraw)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

void BM_OwnedListsRefresh(benchmark::State& state)
{
    WildMachinesSellBench bench;
    PartLists lists;
    for (auto _ : state) {
        inventory_build_lists(*bench.front_end.catalogue, bench.world->garages, lists);
        inventory_mark_sides(bench.world->garages, lists);
        benchmark::DoNotOptimize(lists[0].entries.data());
    }
}
BENCHMARK(BM_OwnedListsRefresh)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
