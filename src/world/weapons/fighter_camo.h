/*
 * A plain 36-byte record whose asserts stop the build if an edit moves the checked fields; the
 * reserved bytes after beginner keep the next integer on a four-byte boundary.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// Optical camouflage state of a fighter.
struct FighterCamo {
    std::int32_t camo_state;
    std::int32_t camo_timer;
    std::int32_t camo_time_left;
    std::int32_t camo_cooldown;
    std::int32_t camo_capacity;
    std::int32_t camo_recharge;
    std::uint8_t beginner;
    std::uint8_t reserved_25[3];
    std::int32_t camo_auto_delay;
    std::int32_t camo_lock_hit;
};
static_assert(sizeof(FighterCamo) == 36);
static_assert(offsetof(FighterCamo, beginner) == 24);
static_assert(offsetof(FighterCamo, camo_lock_hit) == 32);
