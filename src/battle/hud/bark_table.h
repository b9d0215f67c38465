#pragma once

#include <array>
#include <cstdint>

#include "battle/hud/reaction_profile.h"

namespace hud {

inline constexpr int kRankerDefeatScripts = 3;

// The bark rules of tables/barks.sexp, read again at every fight start; entry k of each
// 35-entry array belongs to bark trigger k.
struct BarkTable {
    bool loaded = false;
    std::array<std::int32_t, kBarkTriggers> speaker_rules{};
    std::array<float, kBarkTriggers> chance_human{};
    std::array<float, kBarkTriggers> chance_fixed_opponent{};
    std::array<float, kBarkTriggers> chance_ai{};
    std::array<std::int32_t, kRankerDefeatScripts> ranker_defeat_scripts{};
};

} // namespace hud
