#pragma once

#include <cstddef>
#include <cstdint>

// The pilot profile and records; only the counters the fight result writes are named.
struct PilotProfile {
    static constexpr std::uint32_t kKnockoutMax = 999999;
    static constexpr std::uint32_t kFightCountMax = 999999;
    static constexpr std::uint32_t kBrokenWeaponsMax = 9999;
    // 999 hours 59 minutes at 60 steps a second.
    static constexpr std::uint32_t kFightLengthMax = 215996400;
    static constexpr std::uint32_t kShortestFightDefault = kFightLengthMax;

    std::uint8_t reserved_0[20];
    std::uint32_t total_earned;
    std::uint32_t best_payout;
    std::uint32_t fights;
    std::uint32_t wins;
    std::uint32_t knockouts[2];
    std::uint8_t reserved_44[4];
    std::uint32_t longest_fight;
    std::uint32_t shortest_fight;
    std::uint8_t reserved_56[8];
    std::uint32_t broken_weapons;
    std::uint8_t reserved_68[560];
    std::int32_t camera_view; // the fighter camera mode a fight starts in
    std::uint8_t reserved_632[44];
};
static_assert(sizeof(PilotProfile) == 676);
static_assert(offsetof(PilotProfile, total_earned) == 20);
static_assert(offsetof(PilotProfile, knockouts) == 36);
static_assert(offsetof(PilotProfile, longest_fight) == 48);
static_assert(offsetof(PilotProfile, shortest_fight) == 52);
static_assert(offsetof(PilotProfile, broken_weapons) == 64);
static_assert(offsetof(PilotProfile, camera_view) == 628);
