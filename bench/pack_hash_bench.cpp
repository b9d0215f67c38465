// hash_bytes64 beside XXH64 over the same buffer, in GB/s, from the short keys of
// names and stamps (16, 64, 256 bytes) to whole packs.
#include <benchmark/benchmark.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench_repeat.h"
#include "packs/hash_bytes64.h"

namespace {

// Built by the first caller and then shared, so both hashes read the same memory. The fixed seed
// gives the same bytes on each run.
const std::vector<std::uint8_t>& buffer()
{
    static const std::vector<std::uint8_t> bytes = [] {
        // 67,108,864 bytes, exactly the largest size registered below. A larger Arg would read
        // past the end, since neither benchmark checks n.
        std::vector<std::uint8_t> b(64u << 20);
        std::mt19937_64 random(1);
        for (auto& byte : b) {
            // Takes one draw per byte and keeps its low eight bits.
            byte = static_cast<std::uint8_t>(random());
        }
        return b;
    }();
    return bytes;
}

void bm_hash_bytes64(benchmark::State& state)
{
    const auto& bytes = buffer();
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(hash_bytes64(bytes.data(), n));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

void bm_xxh64(benchmark::State& state)
{
    const auto& bytes = buffer();
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(XXH64(bytes.data(), n, 0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

} // namespace

// Keep the sizes on these two lines equal, or a row loses the one it is compared with.
BENCHMARK(bm_hash_bytes64)->Arg(16)->Arg(64)->Arg(256)->Arg(4096)->Arg(64 << 20)->Apply(qt_bench::repeated);
BENCHMARK(bm_xxh64)->Arg(16)->Arg(64)->Arg(256)->Arg(4096)->Arg(64 << 20)->Apply(qt_bench::repeated);
BENCHMARK_MAIN();
