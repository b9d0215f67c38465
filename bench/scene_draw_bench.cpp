// One frame's scene build: six fighters of 60 parts in three groups and 400 stage items
// turned into draw items, bucketed, sorted and built into draw commands for four views;
// beside std::stable_sort of the same items with the same comparison; and the HUD of a
// four-view versus frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/hud_update.h"
#include "battle/run/battle_run.h"
#include "battle/run/battle_views_hud_draw.h"
#include "battle/scene/draw_context.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/frame_lighting.h"
#include "battle/scene/part_draw_list_build.h"
#include "battle/scene/shadow_draw_list_build.h"
#include "battle/scene/skinned_draw_list_build.h"
#include "battle/scene/texture_key_ids.h"
#include "battle/scene/view_layout.h"
#include "fight_scene.h"
#include "model/draw_bucket.h"
#include "model/draw_bucket_order.h"
#include "model/part_draw_prepare.h"
#include "model/scene_matrices.h"
#include "packs/cooked_model_set.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr int kFighters = 6;
constexpr int kFighterParts = 60;
constexpr int kShadowParts = 20; // shadow volume parts of one fighter, one primitive each
constexpr int kStageObjects = 40;
constexpr int kStageParts = 10; // 400 stage items
constexpr int kViews = 4;

// A node's sections are the range starting at first; g1 and g2 are the sizes of its first two
// groups and the rest falls to the third. With 3, 1, 1 each group gets one section.
ModelNode bench_node(std::int32_t parent, float x, std::int32_t first, std::int32_t count, std::int32_t g1,
                     std::int32_t g2)
{
    ModelNode node{};
    node.parent = parent;
    node.translation[0] = x;
    node.translation[1] = 0.3f;
    node.euler[1] = 0.2f;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.first_section = first;
    node.section_count = count;
    node.opaque_count = g1;
    node.middle_count = g2;
    node.half[0] = node.half[1] = node.half[2] = 0.5f;
    return node;
}

// Texture, layer bits and flag vary with periods of 20, 3 and 5, so the mix repeats after 60
// sections and neighbouring sections differ in what the draw build has to set.
ModelSection bench_section(std::int32_t i)
{
    ModelSection s;
    s.first_triangle = i * 4;
    s.triangle_count = 4;
    s.tex[0] = i % 20;
    s.layer[0] = 0x10 | (i % 3 == 0 ? 0x40 : 0);
    s.flags = i % 5 == 0 ? 1u << 8 : 0;
    s.half[0] = s.half[1] = s.half[2] = 0.4f;
    return s;
}

// The models and cameras are built once; items, buckets and list are reused from view to view. For
// each view, view_items comes first and view_commands second, with the same index, because the
// buckets hold only the view filled last.
struct BenchScene {
    BenchScene()
    {
        // Texture n is known by its name and has the id 1000 + n. The sections use only the first
        // 20, but lookups run against maps of 700 entries.
        for (std::int32_t n = 0; n < 700; ++n) {
            names[n] = "t/" + std::to_string(n) + ".png";
            cache.ids[names[n]] = 1000 + n;
        }
        // A fighter: a binary tree of 60 parts, three primitives each, one per group.
        for (int p = 0; p < kFighterParts; ++p)
            fighter.nodes.push_back(bench_node(p == 0 ? -1 : (p - 1) / 2, 0.4f, 3 * p, 3, 1, 1));
        // Three sections per part, in the order the nodes' first sections 3 * p expect.
        for (int i = 0; i < 3 * kFighterParts; ++i)
            fighter.sections.push_back(bench_section(i));
        // Unlike the fighter's tree, the shadow is a chain: each part hangs from the one before,
        // 20 deep.
        for (int p = 0; p < kShadowParts; ++p)
            shadow.nodes.push_back(bench_node(p == 0 ? -1 : p - 1, 0.4f, p, 1, 1, 0));
        shadow.sections.assign(fighter.sections.begin(), fighter.sections.begin() + kShadowParts);
        // A stage object: ten roots of one primitive each.
        for (int p = 0; p < kStageParts; ++p)
            stage.nodes.push_back(bench_node(-1, float(p) * 3.0f, p, 1, p % 2, 0));
        // Section i belongs to root i. Odd roots have it in the first group, even ones in the
        // third.
        for (int i = 0; i < kStageParts; ++i)
            stage.sections.push_back(bench_section(i));
        // Each camera stands 5 further along x and is turned 0.1 more, so the fourth is at x = 15
        // with 0.3 and no two views share a matrix.
        for (int v = 0; v < kViews; ++v) {
            camera_view_matrix_build(cameras[v], {float(v) * 5.0f, 5.0f, -40.0f}, 0.1f * float(v), -0.1f,
                                     1.0f, 60.0f, 0.0f);
        }
    }

    // Items of one view, spread into buckets and sorted: fighters skinned with shadow volumes,
    // stage objects in the general buckets.
    void view_items(int v)
    {
        items.clear();
        for (DrawBucket& b : buckets)
            b.clear();
        // The fighters stand from x = -15 to 15, alternating between z = 0 and 10. Their parts go
        // to bucket 4 and their shadow volumes to bucket 3, which view_commands hands to different
        // builders.
        for (int f = 0; f < kFighters; ++f) {
            Mat4 base;
            mat4_translation(base, float(f) * 6.0f - 15.0f, 0.0f, float(f % 2) * 10.0f);
            part_draw_prepare(fighter, 1 + f, 0, base, 4, 0, cameras[v].view, items);
            part_draw_prepare(shadow, 10 + f, 0, base, 3, 0, cameras[v].view, items);
        }
        // A grid of eight columns and five rows: s / 8 is a whole row number, so object 39 stands
        // at x = 90, z = 60.
        for (int s = 0; s < kStageObjects; ++s) {
            Mat4 base;
            mat4_translation(base, float(s % 8) * 30.0f - 120.0f, 0.0f, float(s / 8) * 30.0f - 60.0f);
            // Of the 40 objects, 10 go to bucket 8, 10 to bucket 2 and the 20 odd ones to bucket
            // 1.
            const std::int32_t bucket = s % 4 == 0 ? 8 : (s % 2 == 0 ? 2 : 1);
            part_draw_prepare(stage, 100 + s, 0, base, bucket, 0, cameras[v].view, items);
        }
        // Pointers are taken only after the last item is added, since growth of the vector would
        // move the items. They hold until the next view_items call.
        for (const DrawItem& item : items)
            buckets[std::size_t(item.bucket)].push_back(&item);
    }

    void view_commands(int v)
    {
        DrawContext ctx;
        ctx.renderer = &renderer;
        ctx.texture_cache = &cache;
        ctx.texture_names = &names;
        ctx.texture_ids = &key_ids;
        ctx.lighting = &lighting;
        ctx.view = cameras[v].view;
        ctx.projection = cameras[v].projection;
        mat4_multiply(ctx.view_projection, ctx.view, ctx.projection);
        ctx.eye = cameras[v].eye;
        // Only the three general buckets are sorted; 3 and 4 are built in the order they were
        // filled. pass_kind has to be set before each build, as the builder gets it through the
        // context.
        for (const int b : {1, 2, 8}) {
            draw_bucket_sort(buckets[std::size_t(b)]);
            ctx.pass_kind = b;
            part_draw_list_build(ctx, buckets[std::size_t(b)], list);
        }
        ctx.pass_kind = 3;
        shadow_draw_list_build(ctx, buckets[3], list);
        ctx.pass_kind = 4;
        skinned_draw_list_build(ctx, buckets[4], list);
    }

    Renderer renderer;
    SceneTextureCache cache;
    TextureNameMap names;
    TextureKeyIds key_ids;
    FrameLighting lighting;
    ModelObject fighter;
    ModelObject shadow;
    ModelObject stage;
    SceneCamera cameras[kViews];
    // Owns the items that the buckets point to.
    std::vector<DrawItem> items;
    DrawBuckets buckets;
    SceneDrawList list;
};

// One iteration is one whole frame of four views; building the scene stays outside the time.
void BM_SceneFrameBuild(benchmark::State& state)
{
    BenchScene scene;
    std::size_t commands = 0;
    std::size_t bytes = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        // Cleared per frame, not per view: the commands of all four views gather in one list, and
        // without this it would grow with each iteration.
        scene.list.records.clear();
        scene.list.arena.clear();
        texture_key_ids_reset(scene.key_ids);
        items = 0;
        for (int v = 0; v < kViews; ++v) {
            scene.view_items(v);
            items += scene.items.size();
            scene.view_commands(v);
        }
        commands = scene.list.records.size();
        bytes = scene.list.arena.size();
        benchmark::DoNotOptimize(scene.list.records.data());
    }
    // The counters describe the last frame, not a total over the iterations.
    state.counters["items"] = double(items);
    state.counters["commands"] = double(commands);
    state.counters["constant_bytes"] = double(bytes);
}
BENCHMARK(BM_SceneFrameBuild)->Unit(benchmark::kMillisecond);

// The sort alone, one frame's items of the four views: the scene's bucket order, then
// std::stable_sort with the same comparison, on the same unsorted buckets.
void bucket_sort_bench(benchmark::State& state, bool ours)
{
    BenchScene scene;
    std::vector<DrawBucket> views;
    std::vector<std::vector<DrawItem>> view_items;
    for (int v = 0; v < kViews; ++v) {
        scene.view_items(v);
        // A copy, because the next view_items call clears the scene's own items.
        view_items.push_back(scene.items);
    }
    // All items of a view go into one bucket here, whatever their bucket number, so the sort gets
    // longer input than in the scene build. The pointers lead into view_items, which outlives the
    // timed loop.
    for (const std::vector<DrawItem>& items : view_items) {
        DrawBucket bucket;
        for (const DrawItem& item : items)
            bucket.push_back(&item);
        views.push_back(bucket);
    }
    // Has the right sizes from the start, so the copy in the loop needs no allocation.
    std::vector<DrawBucket> work = views;
    for (auto _ : state) {
        for (std::size_t v = 0; v < views.size(); ++v) {
            // Restores the unsorted order; otherwise every iteration after the first would sort
            // sorted input. Both sorts carry the cost of this copy alike.
            std::copy(views[v].begin(), views[v].end(), work[v].begin());
            if (ours)
                draw_bucket_sort(work[v]);
            else
                std::stable_sort(work[v].begin(), work[v].end(), [](const DrawItem* x, const DrawItem* y) {
                    return draw_item_before(*x, *y);
                });
        }
        benchmark::DoNotOptimize(work.data());
    }
    state.counters["items"] = double(views[0].size() * views.size());
}

void BM_DrawBucketSort(benchmark::State& state)
{
    bucket_sort_bench(state, true);
}
void BM_StdStableSort(benchmark::State& state)
{
    bucket_sort_bench(state, false);
}
BENCHMARK(BM_DrawBucketSort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdStableSort)->Unit(benchmark::kMicrosecond);

// The HUD of a four-view versus frame beside the scene build above, every lock box in use:
// each seat's view descriptor and HUD, then the shared panel (goal: under 0.2 ms a frame on one core).
void BM_BattleViewsHudDraw(benchmark::State& state)
{
    constexpr std::int32_t kHudTextures = 4096;
    auto world = qt_bench::fight_world();
    auto run = std::make_unique<BattleRun>();
    auto view = std::make_unique<FightView>();
    auto ui = std::make_unique<Ui>();
    Renderer renderer;
    // Set by hand, as no window is opened to give the target a size.
    renderer.target_width = 1920;
    renderer.target_height = 1080;
    ui->sheets.images.resize(kHudTextures);
    for (SheetImage& image : ui->sheets.images)
        image.rect = {0.0f, 0.0f, 32.0f, 32.0f};
    run->vs = true;
    // Four bits set, one for each of the kViews views.
    run->view_layout = view_layout_build(0xFu, false);
    run->hud.tables_loaded = true;
    run->hud.view_layout = kViews;
    StepInput in{};
    qt_bench::fight_input(in, 0);
    world->step(in);
    // Every lock entry of every fighter aimed at another one: all boxes drawn.
    for (int i = 0; i < World::kFighters; ++i) {
        // World::kFighters is the world's own count, not this file's constant of the same name.
        // The locks are set after the step, which could otherwise change them, and before
        // hud_update, which is given the world.
        FighterSlot& f = world->fighters[i];
        f.combat.lock_time = 60;
        for (int k = 0; k < 24; ++k)
            f.combat.lock_slots[k] = {(i + k + 1) % World::kFighters, (k + 1) * 65536, 0};
        f.combat.single_lock = {(i + 1) % World::kFighters, 30 * 65536, -1};
    }
    // Called once, outside the timed loop, so only drawing is measured. The visible flags are set
    // afterwards so that the update can't undo them.
    hud::hud_update(run->hud, *ui, *world);
    for (hud::HudFighter& g : run->hud.fighters)
        g.visible = true;
    for (auto _ : state) {
        // Without this the list would grow with every iteration; the sprite counter below reads
        // what the last one left.
        ui->draw_list.clear();
        battle_views_hud_draw(*run, *world, *view, *ui, renderer, 0.5f);
        benchmark::DoNotOptimize(ui->draw_list.data());
    }
    state.counters["sprites"] = double(ui->draw_list.size());
}
BENCHMARK(BM_BattleViewsHudDraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
