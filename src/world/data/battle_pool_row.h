#pragma once

#include <cstdint>

// The opponents a tournament can draw from one pool; -1 is nobody.
struct BattlePoolRow {
    std::int32_t primary = -1;
    std::int32_t alternates[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
