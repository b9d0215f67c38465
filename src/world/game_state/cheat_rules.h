#pragma once

#include <cstdint>

// The PC CONFIG cheat rules of a story game, saved with it. A game stays cheated once
// cheated; the shops and the fight results apply the divisors and the multiplier. All
// zero in a fresh World (its bytes are hashed), until a new game or a save sets them.
struct CheatRules {
    std::uint8_t cheated = 0;
    std::uint8_t infinite_money = 0;
    std::int16_t tune_divisor = 0; // 1 retail, 10, 20, 100, 200; 0 or less: free
    std::uint8_t shop_divisor = 0; // 1 retail, 2 or 4
    std::int8_t money_won = 0;     // prize multiplier 1, 2, 5 or 10; 1 when 0 or less

    friend bool operator==(const CheatRules&, const CheatRules&) = default;
};
static_assert(sizeof(CheatRules) == 6);
