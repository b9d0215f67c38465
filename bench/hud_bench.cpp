// The fight HUD per step and per frame for four views, beside the fight step it follows.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_draw.h"
#include "battle/hud/hud_update.h"
#include "battle/hud/hud_view.h"
#include "bench_repeat.h"
#include "fight_scene.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr int kHudViews = 4;
constexpr std::int32_t kHudTextures = 4096;

// A four-view HUD whose tables count as read, every lock entry of every fighter aimed at
// another one, and a Ui whose texture list names every sprite the HUD draws.
struct HudBenchFight {
    std::unique_ptr<World> world = qt_bench::fight_world();
    std::unique_ptr<Ui> ui = std::make_unique<Ui>();
    std::unique_ptr<hud::HudState> hud = std::make_unique<hud::HudState>();

    HudBenchFight()
    {
        hud->tables_loaded = true;
        hud->view_layout = kHudViews;
        hud->countdown = 60;
        hud->fade_mode = 1;
        hud->banner_slot = 1;
        hud->banner_timer = 1 << 30;
        ui->sheets.images.resize(kHudTextures);
        for (SheetImage& image : ui->sheets.images)
            image.rect = {0.0f, 0.0f, 32.0f, 32.0f};
        for (int i = 0; i < World::kFighters; ++i) {
            FighterSlot& f = world->fighters[i];
            f.combat.lock_time = 60;
            for (int k = 0; k < 24; ++k)
                f.combat.lock_slots[k] = {(i + k) % World::kFighters, (k + 1) * 65536, 0};
            f.combat.single_lock = {(i + 1) % World::kFighters, 30 * 65536, -1};
        }
    }
};

void BM_FightStep(benchmark::State& state)
{
    auto live = qt_bench::fight_world();
    StepInput in{};
    std::int64_t n = 0;
    for (auto _ : state) {
        qt_bench::fight_input(in, n++);
        live->step(in);
        benchmark::DoNotOptimize(live->step_count);
    }
}
BENCHMARK(BM_FightStep)->Apply(qt_bench::repeated);

// hud_update alone on one stepped World, its step count moving on so that the even-step
// work and the lock boxes' restarts come round.
void BM_HudUpdate(benchmark::State& state)
{
    HudBenchFight fight;
    StepInput in{};
    qt_bench::fight_input(in, 0);
    fight.world->step(in);
    for (auto _ : state) {
        fight.world->step_count += 1;
        hud::hud_update(*fight.hud, *fight.ui, *fight.world);
        benchmark::DoNotOptimize(fight.hud->update_count);
    }
}
BENCHMARK(BM_HudUpdate)->Apply(qt_bench::repeated);

// One frame of a four-view HUD: each view's fighter, then the shared panel.
void BM_HudDrawFourViews(benchmark::State& state)
{
    HudBenchFight fight;
    StepInput in{};
    qt_bench::fight_input(in, 0);
    fight.world->step(in);
    hud::hud_update(*fight.hud, *fight.ui, *fight.world);
    hud::HudView views[kHudViews];
    for (int v = 0; v < kHudViews; ++v) {
        views[v].width = 1920;
        views[v].height = 1080;
        views[v].view_index = v;
        views[v].rect = {float(v % 2) * 320.0f, float(v / 2) * 240.0f, 320.0f, 240.0f};
        views[v].sway = 0.0f;
    }
    for (auto _ : state) {
        fight.ui->draw_list.clear();
        for (int v = 0; v < kHudViews; ++v)
            hud::hud_view_draw(*fight.hud, *fight.ui, *fight.world, views[v], v, 0.5f);
        hud::hud_view_panel_draw(*fight.hud, *fight.ui, *fight.world, 0.5f);
        benchmark::DoNotOptimize(fight.ui->draw_list.data());
    }
}
BENCHMARK(BM_HudDrawFourViews)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
