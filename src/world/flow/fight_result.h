#pragma once

#include <cstddef>
#include <cstdint>

struct PilotProfile;
struct StoryProgress;
struct World;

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

// Writes the fighter's result into the battle state: only in a live story fight
// (battle state active, phase 0) with the roster loaded.
void world_record_result(World& world, int fighter);
// The change of money the result brings: the prize less the repairs, never taking the
// money below 0.
std::int32_t money_after_costs(const FightResult& result, const StoryProgress& story);
// Adds the fight to the profile's records, then clears the result.
void add_fight_earnings(FightResult& result, PilotProfile& profile, StoryProgress& story,
                        std::int32_t amount);
