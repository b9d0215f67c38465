/*
 * Lays out one weapon mount at fixed byte offsets: the weapon's figures, then the firing state
 * that the weapon tick changes, then the motion_ fields that the motion player steps.
 */
#pragma once

#include <cstddef>
#include <cstdint>

struct BattleWeaponRow;

// One weapon mount of a fighter: slots 0 and 1 the arms, 2 and 3 the back, 4 the
// blast slot used for scenery explosions.
struct WeaponSlot {
    const BattleWeaponRow* row; // null for an empty slot
    std::int32_t weapon_id;
    std::int32_t slot_index;
    std::uint8_t ready;
    std::uint8_t present;
    std::uint8_t reserved_18[2];
    std::int32_t weight;
    std::uint32_t elevation;
    std::int32_t refire_frames;
    std::int32_t shot_life;
    std::int32_t shot_speed;
    std::int32_t beam_length;
    std::int32_t beam_rate;
    // Full width of the scatter, 2^32 to a turn; a shot strays by half of it at most.
    std::uint32_t spread;
    std::uint32_t turn;
    std::int32_t shots;
    std::int32_t damage;
    std::int32_t blast_radius_end;
    std::int32_t blast_radius_start;
    std::int32_t impact_frames;
    std::int32_t impact_damage;
    // Whole units; shifted left by 16 it is the full charge that ammo refills to.
    std::int32_t resource;
    // 16.16 ticks; a refill from empty takes about twice this, and below 1.0 it is instant.
    std::int32_t recharge_frames;
    std::int32_t stagger;
    std::int32_t knockback;
    std::int32_t break_chance;
    std::int32_t lock_target;
    std::uint8_t burst_active;
    std::uint8_t reserved_105[3];
    std::int32_t burst_count;
    std::int32_t burst_pause;
    // Index of the beam or blade record this slot holds, -1 for none.
    std::int32_t active_shot;
    // Ticks until the next shot; a laser instead counts up to 8 while firing and back down
    // afterwards.
    std::int32_t refire_timer;
    std::int32_t muzzle_index;
    // 16.16, so one shot costs 65536.
    std::int32_t ammo;
    std::uint32_t aim_elevation;
    std::int32_t reach;
    std::int32_t reach_near;
    std::int32_t motion_frame;
    std::int32_t motion_first;
    std::int32_t motion_last;
    std::int32_t motion_state;
    std::int32_t motion_next;
    std::int32_t motion_hold;
};
// Holds only with 8-byte pointers, since row alone fills the bytes before weapon_id.
static_assert(sizeof(WeaponSlot) == 168);
static_assert(offsetof(WeaponSlot, weapon_id) == 8);
static_assert(offsetof(WeaponSlot, ready) == 16);
static_assert(offsetof(WeaponSlot, weight) == 20);
static_assert(offsetof(WeaponSlot, lock_target) == 100);
static_assert(offsetof(WeaponSlot, burst_active) == 104);
static_assert(offsetof(WeaponSlot, burst_count) == 108);
static_assert(offsetof(WeaponSlot, ammo) == 128);
static_assert(offsetof(WeaponSlot, motion_frame) == 144);
static_assert(offsetof(WeaponSlot, motion_state) == 156);
static_assert(offsetof(WeaponSlot, motion_hold) == 164);

// A fighter's four arm and back weapon slots, and the blast's slot after them.
inline constexpr int kWeaponSlots = 4;
inline constexpr int kBlastSlot = 4;
