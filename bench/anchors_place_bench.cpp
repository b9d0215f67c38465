// The anchor pass of one menu frame: 1,000 quads at 21:9 against a screen of 50 rules whose
// show list and sprite ranges hold 4,000 ids; a full-screen picture extended with a pattern at
// 32:9; and ui_draw_frame with the same screen, the pass inside the frame work. The budget is
// 0.5 ms a frame on one core for the whole frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "render/renderer.h"
#include "ui/anchors/anchor_placement.h"
#include "ui/sprites/texture_keys.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

constexpr int kBenchQuads = 1'000;
constexpr int kBenchIds = 4'000;

// Splits the ids in two: 0 to 1999 go to the show list and 2000 to 3999 to the sprite rules, with
// no id in both. The 40 x 50 rule ids fill the upper half only while kBenchIds is 4,000, so change
// these numbers together.
AnchorScreen bench_screen()
{
    AnchorScreen screen;
    screen.name = "bench";
    screen.states = {1};
    screen.shows.resize(kBenchIds / 2);
    std::iota(screen.shows.begin(), screen.shows.end(), 0);
    // 40 sprite rules of 50 ids each, then 9 area rules and a full-screen extend.
    for (int r = 0; r < 40; ++r) {
        AnchorRule rule;
        rule.ids.resize(50);
        std::iota(rule.ids.begin(), rule.ids.end(), kBenchIds / 2 + 50 * r);
        // Each fourth rule is centred; the others step through three consecutive kinds from
        // kAnchorLeft, so the order of those enumerators matters here. Rule 4, for instance, gets
        // kAnchorLeft + 1.
        rule.kind = std::uint8_t(r % 4 == 3 ? kAnchorCentre : kAnchorLeft + r % 3);
        screen.rules.push_back(rule);
    }
    for (int r = 0; r < 9; ++r) {
        AnchorRule rule;
        rule.has_area = true;
        // Strips 32 wide, one every 64: the last covers x from 512 to 544, inside the 640-wide
        // picture.
        rule.area_x0 = float(r * 64);
        rule.area_x1 = float(r * 64 + 32);
        rule.area_y1 = 480.0f;
        rule.kind = std::uint8_t(kAnchorLeft + r % 3);
        screen.rules.push_back(rule);
    }
    // This rule names no ids and no area, only the picture size, and stands last in the list.
    AnchorRule extend;
    extend.size_w = 640.0f;
    extend.size_h = 480.0f;
    extend.kind = kAnchorExtend;
    screen.rules.push_back(extend);
    return screen;
}

std::vector<SpriteQuad> bench_quads()
{
    std::vector<SpriteQuad> quads;
    for (int q = 0; q < kBenchQuads; ++q) {
        SpriteQuad quad;
        // 37 shares no factor with 4,000, so the 1,000 quads all get different keys, scattered
        // over shown and ruled ids alike. Quad 108 has id 3996 and quad 109 wraps to 33.
        quad.key = kSpriteKeyBase + (q * 37) % kBenchIds;
        quad.src_x1 = 32.0f;
        quad.src_y1 = 16.0f;
        // The remainders keep each quad inside 640 by 480: the furthest right edge is 599 + 32 =
        // 631 and the lowest bottom edge 439 + 16 = 455.
        quad.x = float((q * 13) % 600);
        quad.y = float((q * 7) % 440);
        quad.w = 32.0f;
        quad.h = 16.0f;
        quad.blend = 257 + q % 5;
        quad.view = -1;
        quads.push_back(quad);
    }
    return quads;
}

void BM_AnchorsPlaceFrame(benchmark::State& state)
{
    Renderer renderer;
    renderer.target_width = 2560;
    renderer.target_height = 1080;
    const AnchorScreen screen = bench_screen();
    const std::vector<SpriteQuad> quads = bench_quads();
    std::vector<SpriteQuad> placed;
    // One pass before the count is read lets the output list grow to its working size, so that
    // first growth stays out of the allocation counter.
    anchors_place_frame(&screen, renderer, quads, placed, nullptr);
    const long before = qt_bench::allocation_count();
    for (auto _ : state) {
        anchors_place_frame(&screen, renderer, quads, placed, nullptr);
        benchmark::DoNotOptimize(placed.data());
    }
    // This is the total over the whole loop, not a figure per frame, so even one allocation in a
    // single pass shows up.
    state.counters["allocations"] = double(qt_bench::allocation_count() - before);
    state.counters["placed"] = double(placed.size());
}
BENCHMARK(BM_AnchorsPlaceFrame)->Unit(benchmark::kMicrosecond);

void BM_AnchorsExtendPattern(benchmark::State& state)
{
    Renderer renderer;
    // A 640 by 480 picture scaled to 1080 lines is 1440 wide, which leaves 2400 of the 3840
    // columns beyond it.
    renderer.target_width = 3840;
    renderer.target_height = 1080;
    AnchorScreen screen;
    AnchorRule extend;
    extend.size_w = 640.0f;
    extend.size_h = 480.0f;
    extend.kind = kAnchorExtend;
    extend.pattern = {0.0f, 0.0f, 8.0f, 16.0f};
    extend.soft = 2.0f;
    // The screen goes straight to the pass, so it needs neither a name nor states.
    screen.rules = {extend};
    SpriteQuad back;
    back.key = kSpriteKeyBase;
    back.src_x1 = 640.0f;
    back.src_y1 = 480.0f;
    back.sheet_w = 640.0f;
    back.sheet_h = 480.0f;
    back.w = 640.0f;
    back.h = 480.0f;
    const std::vector<SpriteQuad> quads = {back};
    std::vector<SpriteQuad> placed;
    anchors_place_frame(&screen, renderer, quads, placed, nullptr);
    const long before = qt_bench::allocation_count();
    for (auto _ : state) {
        anchors_place_frame(&screen, renderer, quads, placed, nullptr);
        benchmark::DoNotOptimize(placed.data());
    }
    state.counters["allocations"] = double(qt_bench::allocation_count() - before);
    state.counters["placed"] = double(placed.size());
}
BENCHMARK(BM_AnchorsExtendPattern)->Unit(benchmark::kMicrosecond);

// The whole frame: slot reset, key resolution, screen choice, the pass and the hand-over.
void BM_UiDrawFrameAnchored(benchmark::State& state)
{
    Renderer renderer;
    renderer.target_width = 2560;
    renderer.target_height = 1080;
    Ui ui;
    ui.renderer = &renderer;
    // There is one image for each id that bench_quads can produce, and each path already has a
    // cache entry. Slot numbers start at 1, and 32 by 16 matches the source rectangle of the
    // quads.
    for (int i = 0; i < kBenchIds; ++i) {
        ui.images.push_back("ui/images/bench_" + std::to_string(i) + ".png");
        ui.texture_cache[ui.images.back()] = TextureSlot{i + 1, 32, 16};
    }
    ui.anchors = {bench_screen()};
    // State 1 is the one bench_screen lists in its states, which ties the anchor screen to this
    // frame.
    ui_set_screen(ui, 1);
    ui.draw_list = bench_quads();
    ui_draw_frame(ui);
    const long before = qt_bench::allocation_count();
    for (auto _ : state) {
        ui_draw_frame(ui);
        benchmark::DoNotOptimize(ui.placed_list.data());
    }
    state.counters["allocations"] = double(qt_bench::allocation_count() - before);
}
BENCHMARK(BM_UiDrawFrameAnchored)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
