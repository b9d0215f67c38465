// One update of the tuning shop's level meter with the tuned body on a garage (each draw
// copies the Garages and works out the machine's weight and capacity at the chosen level),
// beside a bare copy of the Garages with garage_build_weight and build_leg_capacity, the
// part of it that grows with the garages. The update, drawing and table look-ups included,
// should stay under 50 us: it runs every frame.
// Run a Release build: build/release/bench/bench_plus_tech

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_repeat.h"
#include "frontend/front_end.h"
#include "frontend/shops/plus_tech_screen.h"
#include "tables/part_catalogue.h"
#include "tables/part_stats.h"
#include "ui/layouts/layout_file.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

TuneCurve plus_tech_bench_curve(double base, double at_max)
{
    TuneCurve c;
    c.mode = 2;
    c.base = base;
    c.at_max = at_max;
    c.negative = 1;
    return c;
}

// The shop's layout with every table it reads, so that no look-up misses.
LayoutFile plus_tech_bench_layout()
{
    LayoutFile file;
    const char* const numbers[] = {
        "plus_tech_menu_items",    "plus_tech_menu_lit",       "plus_tech_menu_icons",
        "plus_tech_frame_ids",     "plus_tech_tab_sprites",    "plus_tech_overlay_sprites",
        "plus_tech_overlay_alpha", "plus_tech_overlay_height", "plus_tech_overlay_speed",
        "plus_tech_overlay_at",    "plus_tech_card_left",      "plus_tech_card_right",
        "plus_tech_class_marks",   "plus_tech_garage_marks"};
    for (const char* name : numbers) {
        LayoutTable t;
        t.name = name;
        t.layout = "int";
        t.values.assign(10, 1100.0);
        t.count = 10;
        file.push_back(t);
    }
    const char* const sprites[] = {"plus_tech_menu_sprites", "plus_tech_frame_sprites"};
    for (const char* name : sprites) {
        LayoutTable t;
        t.name = name;
        t.layout = "SpriteSlot";
        t.sprites = {LayoutSprite{1100, 10.0f, 10.0f, 260, 0xFFFFFFFFu, 1, 0}, LayoutSprite{}};
        t.sprites[1].sprite = -1;
        file.push_back(t);
    }
    return file;
}

struct PlusTechBench {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    PlusTechBench()
    {
        front_end.world = world.get();
        ui.layouts["plus_tech"] = plus_tech_bench_layout();
        // Number fonts up to 104, the weight's, each glyph a texture 10 wide.
        LayoutTable fonts;
        fonts.name = "number_fonts";
        fonts.layout = "NumberFontEntry";
        fonts.font_rows.assign(105 * 16, NumberFontEntry{1200, 10});
        ui.layouts["font"] = LayoutFile{fonts};
        PartCatalogue& c = *front_end.catalogue;
        c.bodies.resize(4);
        c.legs.resize(4);
        for (BodyRow& row : c.bodies) {
            row.name_sjis = "Body";
            row.weight = plus_tech_bench_curve(1000, 200);
            row.price = plus_tech_bench_curve(1000, 990);
        }
        for (LegRow& row : c.legs) {
            row.name_sjis = "Leg";
            row.weight = plus_tech_bench_curve(800, 100);
        }
        c.colors.resize(57);
        c.stickers.resize(206);
        Garages& g = world->garages;
        g.owned.fill(empty_owned_part());
        g.builds.fill(empty_garage_build());
        for (int i = 0; i < 40; ++i) {
            OwnedPart& p = g.owned[std::size_t(i)];
            p.kind = std::int16_t(i % 2);
            p.part = std::int16_t(i % 4);
            p.garage = std::int8_t(i < 2 ? 0 : -1);
            p.name = {1, -1, -1, -1, -1, -1, -1, -1, -1};
        }
        g.builds[0].body = 0;
        g.builds[0].leg = 1;
        g.unlocked = 1;
        g.selected = 0;
        world->story.money = 1000000;
        world->story.rules.tune_divisor = 1;
        PlusTechScreen s;
        s.step = kPlusTechListFill;
        s.view = 1;
        s.kind = 0;
        front_end.screen = s;
        plus_tech_update(front_end, ui); // fills the list and goes to the part list
        std::get<PlusTechScreen>(front_end.screen).step = kPlusTechLevel;
        std::get<PlusTechScreen>(front_end.screen).level = 30;
        ui.tick = 1000; // every pop-in has opened
    }
};

void BM_PlusTechLevelUpdate(benchmark::State& state)
{
    PlusTechBench bench;
    for (auto _ : state) {
        bench.ui.draw_list.clear();
        bench.ui.cues.clear();
        plus_tech_update(bench.front_end, bench.ui);
        benchmark::DoNotOptimize(bench.ui.draw_list.data());
    }
}
BENCHMARK(BM_PlusTechLevelUpdate)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

void BM_GaragesCopyWithFigures(benchmark::State& state)
{
    PlusTechBench bench;
    const Garages& live = bench.world->garages;
    for (auto _ : state) {
        Garages copy = live;
        copy.owned[0].tune = 30;
        const float weight = garage_build_weight(*bench.front_end.catalogue, copy.owned, copy.builds[0]);
        const float capacity = build_leg_capacity(*bench.front_end.catalogue, copy.owned, copy.builds[0]);
        benchmark::DoNotOptimize(weight);
        benchmark::DoNotOptimize(capacity);
        benchmark::DoNotOptimize(copy.owned.data());
    }
}
BENCHMARK(BM_GaragesCopyWithFigures)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
