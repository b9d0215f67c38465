#pragma once

#include <cstdint>
#include <type_traits>

// The PC CONFIG cheat rules of a story game, saved with it. A game stays cheated once
// cheated; the shops and the fight results apply the divisors and the multiplier. Plain
// bytes like the rest of the story record: zero in a fresh World, until a new game or a
// save sets them.
struct CheatRules {
    std::uint8_t cheated;
    std::uint8_t infinite_money;
    std::int16_t tune_divisor; // 1 retail, 10, 20, 100, 200; 0 or less: free
    std::uint8_t shop_divisor; // 1 retail, 2 or 4
    std::int8_t money_won;     // prize multiplier 1, 2, 5 or 10; 1 when 0 or less

    friend bool operator==(const CheatRules&, const CheatRules&) = default;
};
static_assert(sizeof(CheatRules) == 6);
static_assert(std::is_trivial_v<CheatRules>); // the story record is cleared and copied as bytes
