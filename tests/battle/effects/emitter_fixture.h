#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/effects/effects_tables.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/fx_reset.h"

// Effects tables built in code and an emitter system reset on them (seed 1, as a fight's).
struct EmitterFixture {
    EffectsTables tables;
    std::unique_ptr<EmitterSystem> system = std::make_unique<EmitterSystem>();

    std::int32_t add_record(const ParticleRecord& rec)
    {
        tables.particles.push_back(rec);
        return std::int32_t(tables.particles.size()) - 1;
    }
    std::int32_t add_effect(std::vector<EffectEmitter> rows)
    {
        tables.effects.push_back(EffectEntry{"", std::move(rows)});
        return std::int32_t(tables.effects.size()) - 1;
    }
    std::int32_t add_set(std::vector<std::int32_t> effects)
    {
        tables.effect_sets.push_back(EffectSet{std::move(effects), {}});
        return std::int32_t(tables.effect_sets.size()) - 1;
    }
    // One effect of one row of the record with the flags, in a set of its own.
    std::int32_t add_single(const ParticleRecord& rec, std::uint32_t flags)
    {
        const std::int32_t record = add_record(rec);
        return add_set({add_effect({EffectEmitter{flags | 0x2u, record}})});
    }
    void reset(std::uint32_t seed = 1) { emitter_system_reset(*system, tables, seed); }
};

// A particle that stands still and lives long, at the given release rate a second.
inline ParticleRecord emitter_fixture_still(float rate, float life = 100.0f)
{
    ParticleRecord rec;
    rec.gravity_off = true;
    rec.force_a_off = true;
    rec.force_b_off = true;
    rec.life = life;
    rec.mass = 1.0f;
    rec.scale = 1.0f;
    rec.speed_max = 1000.0f;
    rec.color[0] = rec.color[1] = rec.color[2] = rec.color[3] = 1.0f;
    rec.emitter_setup[9] = rate;
    return rec;
}

// A rate curve that releases count particles in the first update only.
inline std::vector<CurveKey> emitter_fixture_one_burst(int count)
{
    return {{0.0f, 30.0f * float(count)}, {0.5f, 0.0f}, {-1.0f, 0.0f}};
}
