#pragma once

#include <cstdint>

#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_point.h"
#include "world/weapons/shot_record.h"
#include "world/world.h"

// The World fields the fight's sounds read, by the names the sounds know them by, so the
// sound files never spell out which simulation field stands for which.

// A 16.16 position as the float place a cue is played or moved to.
inline void sound_place(const std::int32_t (&in)[3], float (&out)[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = fixed::to_float(in[i]);
}

inline bool sound_present(const FighterSlot& f)
{
    return f.in_use != 0;
}

// Set: the fighter is neither sounded nor shown.
inline bool sound_hidden(const World& world, int slot)
{
    return world.battle_state.slots[slot].removed != 0;
}

inline bool sound_player(const FighterSlot& f)
{
    return f.seat != kComputerSeat;
}

inline std::int32_t sound_state(const FighterSlot& f)
{
    return f.move_state;
}

inline std::int32_t sound_sub_state(const FighterSlot& f)
{
    return f.move_phase;
}

// Bits 10 to 13 are the landing and stomp marks the sounds react to.
inline std::uint32_t sound_event_flags(const FighterSlot& f)
{
    return static_cast<std::uint32_t>(f.move_events);
}

inline bool sound_boost(const FighterSlot& f)
{
    return f.boost_latch != 0;
}

// The feet slide on the ground: every sixth step of it counts as a contact.
inline bool sound_pulse(const FighterSlot& f)
{
    return f.sliding != 0;
}

// Grows while the fighter lives; smaller than before when it restarted.
inline std::int32_t sound_life_counter(const FighterSlot& f)
{
    return f.tick_count;
}

// Ground speed, 16.16: the length of the applied velocity across the ground.
inline std::int32_t sound_speed(const FighterSlot& f)
{
    const std::int64_t x = f.applied_velocity[0];
    const std::int64_t z = f.applied_velocity[2];
    const std::uint64_t r = fixed::isqrt(static_cast<std::uint64_t>(x * x + z * z));
    return r > 0x7fffffffu ? 0x7fffffff : static_cast<std::int32_t>(r);
}

// The torso turn as 16.16 radians.
inline std::int64_t sound_torso_turn(const FighterSlot& f)
{
    return fixed::angle_to_radians16(static_cast<std::int32_t>(f.torso_yaw));
}

// The weapon slot is still shooting: ammunition left above one shot, the trigger held.
inline bool sound_weapon_firing(const FighterSlot& f, int weapon)
{
    const WeaponSlot& w = f.combat.slots[weapon];
    return w.ammo != 0 && w.ammo > fixed::kOne && f.combat.controls[weapon].trigger != 0;
}

// The beam's growth counter: above 0 while a beam is out.
inline std::int32_t sound_weapon_rl(const FighterSlot& f, int weapon)
{
    return f.combat.slots[weapon].refire_timer;
}

inline std::int32_t sound_resource_index(const FighterSlot& f, int weapon)
{
    return f.combat.slots[weapon].slot_index;
}

inline std::int32_t sound_shot_number(const FighterSlot& f, int weapon)
{
    return f.combat.slots[weapon].active_shot;
}

inline bool sound_shot_active(const ShotRecord& s)
{
    return s.state == 1;
}

// The shot is a missile in flight (guided, or lost its lock).
inline bool sound_shot_flying(const ShotRecord& s)
{
    return s.kind == 3 || s.kind == 4;
}
