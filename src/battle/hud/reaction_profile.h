#pragma once

#include <array>
#include <cstdint>

namespace hud {

inline constexpr int kBarkTriggers = 35;

// The bark id a reaction profile speaks for each bark trigger; 0 is no bark.
struct ReactionProfile {
    std::array<std::int32_t, kBarkTriggers> barks{};

    friend bool operator==(const ReactionProfile&, const ReactionProfile&) = default;
};

} // namespace hud
