// One menu frame: 2,000 sprite requests over 300 images queued, then ui_draw_frame's slot reset,
// key resolution through the texture cache and the hand-over to a renderer that was never
// started. The budget is 0.3 ms a frame and no allocation after the first.

#include <benchmark/benchmark.h>

#include <string>

#include "allocation_count.h"
#include "render/renderer.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

constexpr int kBenchQuads = 2'000;
constexpr int kBenchImages = 300;

void BM_UiDrawFrame(benchmark::State& state)
{
    Renderer renderer;
    Ui ui;
    ui.renderer = &renderer;
    SheetImage image;
    image.rect = {0.0f, 0.0f, 64.0f, 32.0f};
    ui.sheets.images.assign(kBenchImages, image);
    for (int i = 0; i < kBenchImages; ++i) {
        ui.images.push_back("ui/images/bench_" + std::to_string(i) + ".png");
        ui.texture_cache[ui.images.back()] = TextureSlot{i + 1, 64, 32};
    }
    const auto frame = [&] {
        ui_begin_frame(ui);
        for (int q = 0; q < kBenchQuads; ++q) {
            SpriteDraw sprite = ui_sprite(ui, (q * 7) % kBenchImages);
            sprite.x = float(q % 600);
            sprite.y = float(q % 440);
            sprite.blend = 257 + q % 5;
            sprite.flags |= (q % 3 == 0) ? 0x8u : 0u;
            ui_draw_sprite(ui, sprite);
        }
        ui_draw_frame(ui);
    };
    frame(); // the tables and lists take their size
    const long before = qt_bench::allocation_count();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(ui.placed_list.data());
    }
    state.counters["allocations"] = double(qt_bench::allocation_count() - before);
}
BENCHMARK(BM_UiDrawFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
