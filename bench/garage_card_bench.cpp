// The garage's heaviest update, the part card open over a body list (frame, six rows' worth of
// list state, the card and its comparison column) with 255 owned parts, beside the build
// totals that column computes (build_set_slot on a copy, weight, leg capacity, durability,
// body and option sockets, for the build before and after). The update should stay within
// 3 times those totals and under 50 us. The Ui holds the sample data's garage layout and a
// set of number fonts, as the game's data gives them: without them every table lookup of
// every update would time its "no table" message instead of the screen. Every interface
// image is listed (16 x 16) and the parts have names, so the sprites, digits and names are
// queued as in the game rather than dropped as missing: "quads" counts them, "allocations"
// counts operator new per update. The screen keeps the quads of its still parts between
// updates; the "afresh" run alternates the view, so that nothing kept fits and every update
// draws and keeps them all again, as the first update after a change does.
// Run a Release build: build/release/bench/bench_garage_card

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

#include "allocation_count.h"
#include "bench_repeat.h"
#include "frontend/front_end.h"
#include "frontend/garage/garage_screen.h"
#include "frontend/garage/part_inventory.h"
#include "make_sample_data/sample_garage.h"
#include "sexp/sexp_parser.h"
#include "story/sheet_image.h"
#include "tables/part_catalogue.h"
#include "tables/part_stats.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout_reader.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

struct GarageCardBench {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    GarageCardBench()
    {
        ui_layout_tables(ui, bsexp::sexp_parse_text(garage_layout_text()), ui.layouts["garage"]);
        LayoutTable fonts;
        fonts.name = "number_fonts";
        fonts.layout = "NumberFontEntry";
        for (int i = 0; i < 105 * 16; ++i)
            fonts.font_rows.push_back(NumberFontEntry{3900 + i % 16, 10});
        ui.layouts["font"] = LayoutFile{fonts};
        SheetImage image;
        image.rect = {0.0f, 0.0f, 16.0f, 16.0f};
        ui.sheets.images.assign(4000, image);
        front_end.world = world.get();
        PartCatalogue& c = *front_end.catalogue;
        c.bodies.resize(16);
        c.legs.resize(43);
        c.arm_weapons.resize(76);
        c.back_weapons.resize(69);
        c.chips.resize(96);
        c.options.resize(107);
        c.colors.resize(57);
        c.stickers.resize(206);
        for (BodyRow& b : c.bodies) {
            b.body_class = 7;
            b.name_glyphs = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
        }
        Garages& g = world->garages;
        g.owned.fill(empty_owned_part());
        g.builds.fill(empty_garage_build());
        g.unlocked = 0x3FF;
        g.selected = -1;
        std::mt19937 random(3);
        for (int i = 0; i < kOwnedPartSlotCount; ++i) {
            OwnedPart& p = g.owned[std::size_t(i)];
            p.kind = std::int16_t(i % 6);
            p.part = std::int16_t(random() % 16);
            p.tune = std::int8_t(int(random() % 199) - 99);
            p.garage = -1;
        }
        g.owned[0].garage = 0;
        g.owned[1].garage = 0;
        g.owned[4].garage = 0;
        g.builds[0].body = 0;
        g.builds[0].leg = 1;
        g.builds[0].chip = 4;
        front_end.hangar_garage = 0;
        front_end.screen = GarageScreen{};
        front_end.previous_state = 14;
        garage_enter(front_end, ui);
        garage_update(front_end, ui);
        GarageScreen& s = screen();
        s.step = 5;
        s.editor.kind = kPartBody;
        s.editor.row = 1;
        s.card_tick = -100;
        ui.tick = 100;
    }
    GarageScreen& screen() { return std::get<GarageScreen>(front_end.screen); }
};

// Updates the open card; with a view that alternates, nothing kept fits and every update
// draws and keeps everything again.
void run_card_updates(benchmark::State& state, bool alternate_view)
{
    GarageCardBench bench;
    const long before = qt_bench::allocation_count();
    for (auto _ : state) {
        if (alternate_view)
            bench.ui.view = bench.ui.view == -1 ? 0 : -1;
        bench.ui.draw_list.clear();
        garage_update(bench.front_end, bench.ui);
        benchmark::DoNotOptimize(bench.ui.draw_list.data());
    }
    state.counters["allocations"] = double(qt_bench::allocation_count() - before) /
                                    double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["quads"] = double(bench.ui.draw_list.size());
}

void BM_GarageCardUpdate(benchmark::State& state)
{
    run_card_updates(state, false);
}
BENCHMARK(BM_GarageCardUpdate)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

void BM_GarageCardUpdateAfresh(benchmark::State& state)
{
    run_card_updates(state, true);
}
BENCHMARK(BM_GarageCardUpdateAfresh)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

void BM_GarageCardTotals(benchmark::State& state)
{
    GarageCardBench bench;
    const GarageScreen& s = bench.screen();
    const PartCatalogue& c = *bench.front_end.catalogue;
    const std::span<const OwnedPart> slots = bench.world->garages.owned;
    const PartListEntry& entry = s.editor.lists[kPartBody].entries[1];
    for (auto _ : state) {
        GarageBuild after = s.editor.build;
        build_set_slot(after, kPartBody, entry.slot, false);
        float sum = 0.0f;
        for (const GarageBuild* b : {&s.editor.build, static_cast<const GarageBuild*>(&after)}) {
            sum += garage_build_weight(c, slots, *b) + build_leg_capacity(c, slots, *b) +
                   garage_build_durability(c, slots, *b) + float(build_body_sockets(c, slots, *b)) +
                   float(build_option_sockets(c, slots, *b));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GarageCardTotals)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
