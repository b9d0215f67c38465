// One effects update of a full emitter pool: 144 emitters of 111 live particles, each with
// colour, alpha, scale, force, mass and speed curves, gravity, both forces and drag. The
// goal is under 1 ms on one core. Counter: billboards written per update.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "battle/effects/effects_tables.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/emitter_system_update.h"
#include "battle/effects/emitters_start.h"
#include "battle/effects/fx_reset.h"
#include "bench_repeat.h"

namespace {

// Curves over the age that stay between their keys for the whole run.
constexpr float kEmittersBenchSpan = 1.0e6f;

ParticleRecord emitters_bench_record()
{
    ParticleRecord rec;
    rec.life = 1.0e5f; // nothing dies while measured
    rec.mass = 1.0f;
    rec.mass_time = 1;
    rec.scale_time = 1;
    rec.color_time = 1;
    rec.alpha_time = 1;
    rec.speed_min_time = 1;
    rec.speed_max_time = 1;
    rec.speed = 3.0f;
    rec.speed_jitter = 1.0f;
    rec.spread_deg = 30.0f;
    rec.speed_max = 10.0f;
    rec.gravity[3] = 0.5f;
    rec.force_a = 0.2f;
    rec.force_a_rot[1] = 45.0f;
    rec.force_b = 0.1f;
    rec.force_b_radial = true;
    rec.force_b_range = 1.0e6f;
    rec.forces[0] = 1.0f;
    rec.forces[3] = 0.5f;
    rec.forces[5] = 0.1f;
    rec.color[0] = rec.color[1] = rec.color[2] = rec.color[3] = 1.0f;
    rec.shape = 3;
    rec.shape_kind = 5;
    rec.emitter_setup[9] = 6000.0f; // the cap in two updates
    const std::vector<ColorKey> colour = {{0.0f, 255}, {kEmittersBenchSpan, 0}, {-1.0f, 0}};
    rec.color_r = rec.color_g = rec.color_b = rec.alpha = colour;
    const std::vector<CurveKey> curve = {{0.0f, 1.0f}, {kEmittersBenchSpan, 2.0f}, {-1.0f, 0.0f}};
    rec.scale_curve = rec.force_b_curve = rec.force_a_curve = rec.mass_curve = curve;
    rec.speed_min_curve = {{0.0f, 0.0f}, {kEmittersBenchSpan, 0.1f}, {-1.0f, 0.0f}};
    rec.speed_max_curve = {{0.0f, 10.0f}, {kEmittersBenchSpan, 20.0f}, {-1.0f, 0.0f}};
    return rec;
}

void BM_EmitterSystemFullPoolUpdate(benchmark::State& state)
{
    auto tables = std::make_unique<EffectsTables>();
    tables->particles.push_back(emitters_bench_record());
    tables->effects.push_back(EffectEntry{"bench", {EffectEmitter{0x2, 0}}});
    tables->effect_sets.push_back(EffectSet{{0}, {}});
    auto system = std::make_unique<EmitterSystem>();
    emitter_system_reset(*system, *tables, 1);
    for (int k = 0; k < EmitterSystem::kEmitters; ++k) {
        const Vec3f at = {float(k % 12), 0.0f, float(k / 12)};
        emitters_start_effect_set(*system, 0, at, at);
    }
    for (int k = 0; k < 3; ++k)
        emitter_system_update(*system);
    for (auto _ : state) {
        emitter_system_update(*system);
        benchmark::DoNotOptimize(system->billboards.data());
    }
    state.counters["billboards"] = double(system->billboards.size());
}

BENCHMARK(BM_EmitterSystemFullPoolUpdate)->Unit(benchmark::kMicrosecond)->Apply(qt_bench::repeated);

} // namespace

BENCHMARK_MAIN();
