// A full frame of 2D: 16,384 sprites over mixed layers sorted, cut into batches and written as
// vertices, beside std::stable_sort of the same draw-order keys packed into 64-bit integers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench_repeat.h"
#include "render/sprite_batcher.h"
#include "render/sprite_batches.h"
#include "render/sprite_vertex.h"

namespace {

// Times sprite_batches_build on a made-up frame and, for comparison, a plain sort of one 64-bit
// key per sprite. Both benchmarks start from the same records, since the generator has a fixed
// seed. The batch build also writes vertices, work that the sort does not do.
constexpr int kBenchSprites = 16'384;

// Menus, HUD and text: most sprites in a few busy layers, some textures shared in runs.
std::vector<SpriteRecord> bench_records()
{
    static const std::int32_t layers[] = {3, 100, 257, 257, 257, 300, 1000, 4096, 5000, 28929, 32767, 40000};
    std::vector<SpriteRecord> records(kBenchSprites);
    std::uint32_t s = 977;
    for (SpriteRecord& record : records) {
        s = s * 1664525u + 1013904223u;
        SpriteQuad& q = record.quad;
        // 257 fills three of the twelve slots, so about a quarter of the sprites share that layer.
        q.blend = layers[(s >> 8) % std::size(layers)];
        q.sequence = std::int32_t((s >> 4) % 64);
        q.x = float((s >> 12) % 600);
        q.y = float((s >> 20) % 440);
        q.w = 16.0f;
        q.h = 16.0f;
        q.src_x1 = 16.0f;
        q.src_y1 = 16.0f;
        q.sheet_w = 256.0f;
        q.sheet_h = 256.0f;
        // The generator's low three bits step through all eight values in turn, so one sprite in
        // eight is rotated.
        q.angle = (s & 7) == 0 ? 0.3f : 0.0f;
        record.texture = std::int32_t((s >> 16) % 4);
    }
    return records;
}

// Packs the band into bits 62-63, the layer into bits 30-61 and the top 30 bits of the sequence
// below them. Layers above 32767 stay in band 1, so 40000 sorts after 1000 but before 4096.
// Flipping the sign bit puts negative sequences before positive ones.
std::uint64_t bench_key(const SpriteQuad& q)
{
    const std::uint32_t layer = std::uint32_t(q.blend);
    std::uint64_t band = 1;
    if (layer <= 8)
        band = 0;
    else if (layer == 32767)
        band = 3;
    else if (layer >= 4096 && layer < 32767)
        band = 2;
    const std::uint64_t within = band == 3 ? 0 : layer;
    return band << 62 | within << 30 | (std::uint64_t(std::uint32_t(q.sequence) ^ 0x80000000u) >> 2);
}

void BM_SpriteBatchesBuild(benchmark::State& state)
{
    SpriteBatcher batcher;
    batcher.records = bench_records();
    std::vector<SpriteVertex> vertices(SpriteBatcher::kMaxVertices);
    for (auto _ : state) {
        sprite_batches_build(batcher, 1280, 720, false, vertices.data());
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["batches"] = double(batcher.batches.size());
    state.SetItemsProcessed(state.iterations() * kBenchSprites);
}
BENCHMARK(BM_SpriteBatchesBuild)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

void BM_StableSortPackedKeys(benchmark::State& state)
{
    const std::vector<SpriteRecord> records = bench_records();
    std::vector<std::uint64_t> keys;
    for (const SpriteRecord& record : records)
        keys.push_back(bench_key(record.quad));
    std::vector<std::uint64_t> work;
    for (auto _ : state) {
        // Starting from a fresh copy keeps later passes from sorting sorted input; the copy is
        // part of the measured time.
        work = keys;
        std::stable_sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * kBenchSprites);
}
BENCHMARK(BM_StableSortPackedKeys)->Apply(qt_bench::repeated)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
