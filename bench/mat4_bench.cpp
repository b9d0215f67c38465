// The scene's float matrix product and inverse per call, beside GLM's.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

#include "bench_repeat.h"
#include "model/mat4.h"
#include "model/mat4_inverse.h"

namespace {

// Shared by all four benchmarks, which wrap their index at this count.
constexpr int kMat4Cases = 256;

// Turned, scaled and moved node matrices, as a pose walk multiplies them.
const std::array<Mat4, kMat4Cases>& mat4_cases()
{
    static const std::array<Mat4, kMat4Cases> cases = [] {
        std::array<Mat4, kMat4Cases> c{};
        std::uint32_t s = 11105;
        // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result
        // is at least 0 and always below 1.
        const auto next = [&s] {
            s = s * 1664525u + 1013904223u;
            return float(s >> 8) / float(1 << 24);
        };
        for (Mat4& m : c) {
            Mat4 turn;
            mat4_multiply(m, mat4_rotation_y(m, next() * 6.0f), mat4_rotation_x(turn, next() * 6.0f));
            // Scales each of the first 12 elements by its own factor from 0.5 to under 1.5, so the
            // matrices are no longer pure rotations.
            for (int i = 0; i < 12; ++i)
                m[std::size_t(i)] *= 0.5f + next();
            // Elements 12 to 14 hold the move, and are set after the scaling so that it doesn't
            // touch them.
            m[12] = next() * 100.0f;
            m[13] = next() * 10.0f;
            m[14] = next() * 100.0f;
        }
        return c;
    }();
    return cases;
}

// Both sides store column by column, so element 4 * c + r goes to column c, row r; element 12
// becomes the top of the last column.
glm::mat4 to_glm(const Mat4& m)
{
    glm::mat4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r)
            out[c][r] = m[std::size_t(4 * c + r)];
    }
    return out;
}

void BM_Mat4Multiply(benchmark::State& state)
{
    const auto& cases = mat4_cases();
    Mat4 out;
    std::size_t i = 0;
    for (auto _ : state) {
        // Pairs each case with the one seven further on, wrapping at the end: case 250 goes with
        // case 1.
        mat4_multiply(out, cases[i % kMat4Cases], cases[(i + 7) % kMat4Cases]);
        benchmark::DoNotOptimize(out);
        ++i;
    }
}
BENCHMARK(BM_Mat4Multiply)->Apply(qt_bench::repeated);

void BM_GlmMultiply(benchmark::State& state)
{
    // GLM gets its own converted copies before the timing starts.
    std::array<glm::mat4, kMat4Cases> cases;
    for (int k = 0; k < kMat4Cases; ++k)
        cases[std::size_t(k)] = to_glm(mat4_cases()[std::size_t(k)]);
    std::size_t i = 0;
    for (auto _ : state) {
        // The same pair as in BM_Mat4Multiply, with the operands written in the opposite order.
        glm::mat4 out = cases[(i + 7) % kMat4Cases] * cases[i % kMat4Cases];
        benchmark::DoNotOptimize(out);
        ++i;
    }
}
BENCHMARK(BM_GlmMultiply)->Apply(qt_bench::repeated);

void BM_Mat4Inverse(benchmark::State& state)
{
    const auto& cases = mat4_cases();
    Mat4 out;
    std::size_t i = 0;
    for (auto _ : state) {
        mat4_inverse(out, cases[i++ % kMat4Cases]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Mat4Inverse)->Apply(qt_bench::repeated);

void BM_GlmInverse(benchmark::State& state)
{
    std::array<glm::mat4, kMat4Cases> cases;
    for (int k = 0; k < kMat4Cases; ++k)
        cases[std::size_t(k)] = to_glm(mat4_cases()[std::size_t(k)]);
    std::size_t i = 0;
    for (auto _ : state) {
        glm::mat4 out = glm::inverse(cases[i++ % kMat4Cases]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_GlmInverse)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
