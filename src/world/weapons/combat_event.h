#pragma once

#include <cstddef>
#include <cstdint>

// One thing that happened in a step, for sound, effects, HUD and rumble.
struct CombatEvent {
    enum Kind : std::uint8_t {
        kImpact = 0,
        kMuzzle = 1,
        kHit = 2,
        kDestroyed = 3,
        kBreak = 4,
        kPopup = 5,
        kLockDone = 6,
        kLockWarning = 7,
        kRefill = 8,
        kWeaponOpen = 9,
        kRumble = 10,
        kShotHit = 11,
        kBeamHit = 12,
    };

    std::uint8_t kind;
    std::uint8_t reserved_1[7];
    std::int64_t step;
    std::int32_t slot;
    std::int32_t value;
    std::int32_t effect;
    std::int32_t position[3];
    std::int32_t direction[3];
    std::int32_t aux_a;
    std::int32_t aux_b;
    std::uint8_t reserved_60[4];
};
static_assert(sizeof(CombatEvent) == 64);
static_assert(offsetof(CombatEvent, step) == 8);
static_assert(offsetof(CombatEvent, slot) == 16);
static_assert(offsetof(CombatEvent, position) == 28);
static_assert(offsetof(CombatEvent, direction) == 40);
static_assert(offsetof(CombatEvent, aux_a) == 52);
static_assert(offsetof(CombatEvent, aux_b) == 56);

// The word the developer trace prints for a kind; "?" above the last kind.
const char* combat_event_name(std::uint8_t kind);
