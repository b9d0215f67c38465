#pragma once

#include <cstddef>
#include <cstdint>

// The result of a fight as the front end shows it.
struct FightResult {
    std::uint8_t standing;
    std::uint8_t half_prize; // kept across battle-state resets
    std::uint8_t special_defeated;
    std::uint8_t reserved_3;
    std::uint32_t ko_count;
    std::int32_t length;
    std::int32_t money;
    std::int32_t prize;
    std::int32_t weapon_repairs[4];
    std::int32_t body_repair;
    std::int32_t total_repair;
    std::int32_t broken_weapons;
    std::uint8_t front_end_flag;
    std::uint8_t reserved_49[3];
};
static_assert(sizeof(FightResult) == 52);
static_assert(offsetof(FightResult, ko_count) == 4);
static_assert(offsetof(FightResult, weapon_repairs) == 20);
static_assert(offsetof(FightResult, broken_weapons) == 44);
static_assert(offsetof(FightResult, front_end_flag) == 48);
