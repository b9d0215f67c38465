/*
 * A plain record with a pinned layout, shared by the hit, damage, warning and sight code. Hits
 * leave their results in the tally, stagger and break fields, and the damage step consumes and
 * clears them. Padding is spelled out as reserved arrays, so a new or resized field must be
 * balanced there or the offset asserts fail.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/weapons/weapon_slot.h"

// The combat sub-record of a fighter: durability, chip and option figures, the five
// weapon slots, damage bookkeeping and lock-on state.
struct FighterCombat {
    // Trigger state of one weapon slot.
    struct Control {
        std::int32_t trigger;
        std::int32_t raise;
        std::uint8_t raise_latch;
        std::uint8_t not_melee;
        std::uint8_t reserved_10[2];
    };
    struct LockSlot {
        std::int32_t target;
        std::int32_t timer;
        std::int32_t side;
    };
    // Half extents around a centre: the sight test accepts a screen offset strictly smaller than
    // these.
    struct HalfBox {
        std::int32_t half_width;
        std::int32_t half_height;
    };

    std::uint8_t alive;
    std::uint8_t reserved_1[3];
    // The damage step raises a result below zero to exactly 0 when it clears alive, and the
    // contact pass relies on that 0 to recognise an immovable body.
    std::int32_t durability;
    std::int32_t max_durability;
    std::int32_t crit_chance;
    // Chance in 16.16 that a hit is blocked; 32768 blocks about half.
    std::int32_t shield_fraction;
    // Subtracted from the weapon's break chance, so an equal or higher value rules out a break.
    std::int32_t break_resist;
    // Share of laser damage removed, in 16.16; 65536 removes all of it.
    std::int32_t laser_reduction;
    std::int32_t lock_kind_a;
    std::int32_t lock_kind_b;
    std::int32_t lock_range_a;
    std::int32_t lock_range_b;
    std::int32_t lock_rate;
    std::int32_t lock_time;
    Control controls[4];
    std::uint8_t reserved_100[4];
    WeaponSlot slots[5];
    std::uint8_t takes_lock[4];
    // Same index as slots 0 to 3; the fifth slot has no flag.
    std::uint8_t broken[4];
    std::int32_t melee_motion[2];
    // The position raised by leg_radius, refreshed at the end of each damage step.
    std::int32_t aim_point[3];
    std::int32_t hit_radius;
    // Indexed by the attacker's fighter slot and valid for one step.
    std::int32_t damage_tally[6];
    std::int32_t facing[3];
    std::int32_t stagger_max;
    // While positive, hits deal nothing and leave no push.
    std::int32_t protect_timer;
    std::uint8_t break_pending;
    std::uint8_t reserved_1021[3];
    std::int32_t break_side;
    // -1 means no weapon is booked for that attacker.
    std::int32_t last_weapon_by_attacker[6];
    // Fills 1052 to 1056, so the 64-bit array that follows is eight-byte aligned.
    std::uint8_t reserved_1052[4];
    std::int64_t last_hit_step_by_attacker[6];
    std::int32_t aim_offset[2];
    std::int32_t aim_scale_offset;
    HalfBox lock_box_a;
    HalfBox lock_box_b;
    LockSlot lock_slots[24];
    LockSlot single_lock; // target is melee_target, timer melee_lock_timer; side always -1
    std::uint8_t melee_lock_done;
    std::uint8_t reserved_1433[3];
    std::int32_t lock_cursor[2];
    std::int32_t locks_held[2];
    std::int32_t locks_max[2];
    std::int32_t candidates[6];
    std::int32_t candidate_count;
    std::uint8_t locked_this_cycle[6];
    std::uint8_t lock_shown[6];
    // Copied from aim_point during upkeep; the sight pass measures and traces to this point.
    std::int32_t lock_point[3];
    std::int32_t lock_aim_point[3];
    std::uint8_t melee_active;
    std::uint8_t melee_lock;
    std::uint8_t reserved_1526[2];
    std::int32_t held_shot;
    std::int32_t locked_target;
    std::int32_t melee_target_point[3];
    std::uint8_t has_held_shot;
    std::uint8_t has_locked_target;
    std::uint8_t reserved_1550[2];
    std::int32_t held_shot_point[3];
    std::int32_t locked_target_point[3];
    std::int32_t stagger_timer;
    std::int32_t motion_end_count;
    std::int32_t score;
    std::int32_t ko_count;
    // Falls back to 0 when combo_timer runs out.
    std::int32_t combo_count;
    std::int32_t combo_timer;
    std::int32_t entrant_value;
    // Average ammunition share in 16.16, and kOne when no slot counts.
    std::int32_t ammo_level;
};
static_assert(sizeof(FighterCombat::Control) == 12);
// The last field ends exactly at 1608, a multiple of eight, so there is no tail padding.
static_assert(sizeof(FighterCombat) == 1608);
static_assert(offsetof(FighterCombat, durability) == 4);
static_assert(offsetof(FighterCombat, lock_kind_a) == 28);
static_assert(offsetof(FighterCombat, controls) == 52);
static_assert(offsetof(FighterCombat, slots) == 104);
static_assert(offsetof(FighterCombat, takes_lock) == 944);
static_assert(offsetof(FighterCombat, melee_motion) == 952);
static_assert(offsetof(FighterCombat, aim_point) == 960);
static_assert(offsetof(FighterCombat, damage_tally) == 976);
static_assert(offsetof(FighterCombat, facing) == 1000);
static_assert(offsetof(FighterCombat, break_pending) == 1020);
static_assert(offsetof(FighterCombat, break_side) == 1024);
static_assert(offsetof(FighterCombat, last_hit_step_by_attacker) == 1056);
static_assert(offsetof(FighterCombat, aim_offset) == 1104);
static_assert(offsetof(FighterCombat, lock_box_a) == 1116);
static_assert(offsetof(FighterCombat, lock_slots) == 1132);
static_assert(offsetof(FighterCombat, single_lock) == 1420);
static_assert(offsetof(FighterCombat, melee_lock_done) == 1432);
static_assert(offsetof(FighterCombat, lock_cursor) == 1436);
static_assert(offsetof(FighterCombat, candidates) == 1460);
static_assert(offsetof(FighterCombat, locked_this_cycle) == 1488);
static_assert(offsetof(FighterCombat, lock_point) == 1500);
static_assert(offsetof(FighterCombat, melee_active) == 1524);
static_assert(offsetof(FighterCombat, held_shot) == 1528);
static_assert(offsetof(FighterCombat, melee_target_point) == 1536);
static_assert(offsetof(FighterCombat, has_held_shot) == 1548);
static_assert(offsetof(FighterCombat, held_shot_point) == 1552);
static_assert(offsetof(FighterCombat, stagger_timer) == 1576);
static_assert(offsetof(FighterCombat, motion_end_count) == 1580);
static_assert(offsetof(FighterCombat, combo_timer) == 1596);
static_assert(offsetof(FighterCombat, ammo_level) == 1604);
