#pragma once

#include <cstdint>

// One emitter row of an effect: its flags and the particle record it emits.
struct EffectEmitter {
    std::uint32_t flags = 0;
    std::int32_t particle = 0;
    friend bool operator==(const EffectEmitter&, const EffectEmitter&) = default;
};
