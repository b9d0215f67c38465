// The per-frame billboard work of a four-view fight at the cap: building the sorted
// vertices of 2,440 billboards for each view, and the sort alone beside std::stable_sort of
// the same keys (the peer: the same order up to ties, which it keeps in list order).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/effects/billboard.h"
#include "battle/effects/billboard_sort.h"
#include "battle/effects/billboard_vertices.h"
#include "model/scene_matrices.h"

namespace {

// Times the building of sorted billboard vertices for four camera views, and the depth sort on its
// own against std::stable_sort. The input comes from fixed seeds through bench_next, so each run
// works on the same billboards, views and keys. Each benchmark makes its input before the timed
// loop, and one iteration covers all four views. Items are counted per billboard and view, so the
// rates of the three rows can be compared.
constexpr int kBenchViews = 4;

// Advances seed modulo 2^32 and maps its top 24 bits, which a float holds exactly, onto the range
// from lo to hi. With lo -40 and hi 40, top bits of 8388608 are half of 2^24 and give 0.
float bench_next(std::uint32_t& seed, float lo, float hi)
{
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
}

std::vector<Billboard> bench_billboards()
{
    std::vector<Billboard> out(static_cast<std::size_t>(kBillboardVertexCap));
    std::uint32_t seed = 7u;
    for (std::size_t i = 0; i < out.size(); ++i) {
        Billboard& b = out[i];
        b.position = Vec3f{bench_next(seed, -40, 40), bench_next(seed, 0, 20), bench_next(seed, -40, 40)};
        b.tail = Vec3f{b.position.x + 0.2f, b.position.y, b.position.z - 0.1f};
        b.half_size = bench_next(seed, 0.1f, 2.0f);
        b.alpha = 1.0f;
        b.cell = std::int32_t(i % 22);
        // Of each 40 billboards one gets kind 1 (i % 40 is 0), three get kind 2 (1 to 3) and 36
        // get kind 0.
        b.kind = i % 40 == 0 ? 1 : i % 40 < 4 ? 2 : 0;
        b.angle = bench_next(seed, -3.0f, 3.0f);
    }
    return out;
}

std::vector<Mat4> bench_views()
{
    std::vector<Mat4> views;
    for (int v = 0; v < kBenchViews; ++v) {
        SceneCamera camera;
        camera_view_matrix_build(camera, Vec3f{float(v) * 10.0f - 15.0f, 5.0f, -50.0f}, 0.3f * float(v),
                                 -0.1f, 1.333f, 52.0f, 0.0f);
        views.push_back(camera.view);
    }
    return views;
}

std::vector<BillboardKey> bench_keys()
{
    std::vector<BillboardKey> keys(static_cast<std::size_t>(kBillboardVertexCap));
    std::uint32_t seed = 11u;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = BillboardKey{bench_next(seed, -5, 90), std::int32_t(i)};
    return keys;
}

void BM_BillboardsBuildFourViews(benchmark::State& state)
{
    const std::vector<Billboard> billboards = bench_billboards();
    const std::vector<Mat4> views = bench_views();
    // Kept outside the loop so that its storage can be reused from view to view.
    std::vector<BillboardVertex> out;
    for (auto _ : state) {
        for (const Mat4& view : views) {
            billboards_build_vertices(billboards, view, out, 0.5f);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchViews * kBillboardVertexCap);
}
BENCHMARK(BM_BillboardsBuildFourViews)->Unit(benchmark::kMicrosecond);

void BM_BillboardSortFourViews(benchmark::State& state)
{
    const std::vector<BillboardKey> keys = bench_keys();
    std::vector<BillboardKey> work(keys.size());
    std::vector<BillboardKey> scratch(keys.size());
    for (auto _ : state) {
        for (int v = 0; v < kBenchViews; ++v) {
            // The sort works in place, so each pass needs the unsorted keys again. The copy is
            // timed, here and in BM_StableSortFourViews alike.
            work = keys;
            billboard_sort(work.data(), scratch.data(), std::int32_t(work.size()));
            benchmark::DoNotOptimize(work.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchViews * kBillboardVertexCap);
}
BENCHMARK(BM_BillboardSortFourViews)->Unit(benchmark::kMicrosecond);

void BM_StableSortFourViews(benchmark::State& state)
{
    const std::vector<BillboardKey> keys = bench_keys();
    std::vector<BillboardKey> work(keys.size());
    for (auto _ : state) {
        for (int v = 0; v < kBenchViews; ++v) {
            work = keys;
            // The greatest depth comes first. The comparison must stay strict: with >= equal keys
            // would break the ordering that std::stable_sort requires.
            std::stable_sort(work.begin(), work.end(),
                             [](const BillboardKey& a, const BillboardKey& b) { return a.depth > b.depth; });
            benchmark::DoNotOptimize(work.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchViews * kBillboardVertexCap);
}
BENCHMARK(BM_StableSortFourViews)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
