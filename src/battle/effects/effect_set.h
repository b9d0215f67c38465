#pragma once

#include <cstdint>
#include <vector>

// Effects and sprite kinds started together.
struct EffectSet {
    std::vector<std::int32_t> effects;
    std::vector<std::int32_t> sprites; // sprite-kind ids
    friend bool operator==(const EffectSet&, const EffectSet&) = default;
};
