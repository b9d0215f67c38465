// The HUD's 16.16 look-at per call, beside the simulation's look-at frame and a float
// look-at from GLM.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "bench_repeat.h"
#include "world/camera/fixed_look_at.h"
#include "world/camera/look_at_frame.h"

namespace {

// The index in each loop wraps at this count, so all three benchmarks walk the same cases in the
// same order.
constexpr int kLookAtCases = 256;

struct LookAtCase {
    fixed::Vec3 eye, target, up;
};

// Eyes and targets spread over a stage, up vectors leaning a little, as a view sways.
const std::array<LookAtCase, kLookAtCases>& look_at_cases()
{
    static const std::array<LookAtCase, kLookAtCases> cases = [] {
        std::array<LookAtCase, kLookAtCases> c{};
        std::uint32_t s = 12113;
        // The multiply wraps at 32 bits by design. The shift drops the low bits, which repeat
        // soonest in such a generator, and leaves 24 bits, so the cast can't go negative and the
        // result runs from 0 to span - 1.
        const auto next = [&s](std::int32_t span) {
            s = s * 1664525u + 1013904223u;
            return static_cast<std::int32_t>(s >> 8) % span;
        };
        for (LookAtCase& k : c) {
            // In 16.16, 100 << 16 is 100.0, so x and z lie in 0 to just under 100 and y under 20.
            // The fixed seed gives the same cases on every run.
            k.eye = {next(100 << 16), next(20 << 16), next(100 << 16)};
            k.target = {next(100 << 16), next(20 << 16), next(100 << 16)};
            // The up vector has y at 1.0 and x and z below 0.25, so it isn't unit length.
            k.up = {next(1 << 14), 1 << 16, next(1 << 14)};
        }
        return c;
    }();
    return cases;
}

void BM_FixedLookAt(benchmark::State& state)
{
    const auto& cases = look_at_cases();
    std::size_t i = 0;
    for (auto _ : state) {
        const LookAtCase& c = cases[i++ % kLookAtCases];
        benchmark::DoNotOptimize(fixed_look_at(c.eye, c.target, c.up));
    }
}
BENCHMARK(BM_FixedLookAt)->Apply(qt_bench::repeated);

void BM_LookAtFrame(benchmark::State& state)
{
    const auto& cases = look_at_cases();
    std::size_t i = 0;
    for (auto _ : state) {
        const LookAtCase& c = cases[i++ % kLookAtCases];
        benchmark::DoNotOptimize(look_at_frame(c.eye, c.target, c.up));
    }
}
BENCHMARK(BM_LookAtFrame)->Apply(qt_bench::repeated);

void BM_GlmLookAt(benchmark::State& state)
{
    const auto& cases = look_at_cases();
    // Undoes the 16.16 scale: 16384 becomes 0.25.
    const auto v = [](const fixed::Vec3& p) {
        return glm::vec3(p.x / 65536.0f, p.y / 65536.0f, p.z / 65536.0f);
    };
    // Converted before the loop, so GLM's time holds no fixed-point conversion.
    std::array<std::array<glm::vec3, 3>, kLookAtCases> floats{};
    for (int k = 0; k < kLookAtCases; ++k)
        floats[k] = {v(cases[k].eye), v(cases[k].target), v(cases[k].up)};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& c = floats[i++ % kLookAtCases];
        benchmark::DoNotOptimize(glm::lookAtLH(c[0], c[1], c[2]));
    }
}
BENCHMARK(BM_GlmLookAt)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
