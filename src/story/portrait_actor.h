#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPortraitExpressions = 9;

// A story actor's portrait: the texture set of its pictures and the portrait sprite of
// each expression.
struct PortraitActor {
    std::int32_t texture = -1;
    std::array<std::int32_t, kPortraitExpressions> expression{};
};
