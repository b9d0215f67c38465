#pragma once

#include <cstdint>
#include <vector>

#include "battle/effects/billboard.h"
#include "battle/effects/emitter.h"
#include "battle/effects/emitter_handle.h"
#include "battle/effects/particle_record.h"

struct EffectsTables;

// The particle engine of the effects: a fixed pool of emitters.
struct EmitterSystem {
    static constexpr int kEmitters = 144;

    // Its own copy of the tables' particle records, so running particles never read the
    // tables again.
    std::vector<ParticleRecord> records;
    const EffectsTables* tables = nullptr;
    std::int32_t spawn_cursor = 0;
    std::int32_t spawn_serial = 0; // emitters started since the reset
    std::uint32_t seed = 1;
    Emitter pool[kEmitters];
    std::vector<Billboard> billboards;
    std::vector<EmitterHandle> last_started;
    bool size_flags[2] = {};

    friend bool operator==(const EmitterSystem&, const EmitterSystem&) = default;
};
