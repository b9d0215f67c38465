#pragma once

#include <cstdint>

#include "world/data/battle_weapon_row.h"
#include "world/fighter/fighter_queries.h"
#include "world/fighter/fighter_slot.h"
#include "world/flow/battle_slot_entry.h"
#include "world/weapons/shot_record.h"
#include "world/weapons/weapon_slot.h"
#include "world/world.h"

// The World fields the shot models, shells, decals and bubbles read, by the names the effects
// know them by, so those files never spell out which simulation field stands for which.

// The shot's age and extent: its remaining life and its radius (a blast's grows from both).
inline std::int32_t fx_shot_age(const ShotRecord& s)
{
    return s.life;
}

inline std::int32_t fx_shot_extent(const ShotRecord& s)
{
    return s.radius;
}

inline constexpr std::uint8_t kFxBlastSphere = 5;

inline std::uint8_t fx_shot_blast_kind(const ShotRecord& s)
{
    return s.kind;
}

// 0..4 shots, 5 a beam weapon, 6 melee.
inline std::int32_t fx_weapon_kind(const WeaponSlot& w)
{
    return w.row->behavior;
}

inline std::int32_t fx_weapon_shot_look(const WeaponSlot& w)
{
    return w.row->shot_model;
}

// The shot record of the slot's current beam.
inline std::int32_t fx_beam_shot(const WeaponSlot& w)
{
    return w.active_shot;
}

// The beam's growth count, 0 to 8 while the trigger is held.
inline std::int32_t fx_beam_level(const WeaponSlot& w)
{
    return w.refire_timer;
}

// The shell of a shot leaves from the eject point of the muzzle that fired it.
inline std::int32_t fx_eject_index(const WeaponSlot& w)
{
    return w.muzzle_index;
}

inline bool fx_present(const FighterSlot& f)
{
    return f.in_use != 0;
}

inline std::int32_t fx_body_size(const FighterSlot& f)
{
    return f.leg_radius;
}

inline bool fx_on_ground(const FighterSlot& f)
{
    return f.grounded != 0;
}

// The step's effect flags: bit 0x20 asks for a ground decal.
inline std::uint8_t fx_flags(const FighterSlot& f)
{
    return std::uint8_t(f.move_events & 0xFF);
}

// The y of the base point, model point 13.
inline std::int32_t fx_base_height(const FighterSlot& f)
{
    return f.pose.attach_points[13].position[1];
}

inline fixed::Vec3 fx_body_centre(const FighterSlot& f)
{
    return fighter_target_point(f);
}

inline std::int32_t fx_shield_value(const FighterSlot& f)
{
    return f.combat.shield_fraction;
}

inline std::int32_t fx_durability(const FighterSlot& f)
{
    return f.combat.durability;
}

// The first word of the fighter's computer-pilot record.
inline std::uint32_t fx_ai_word(const World& world, std::int32_t slot_index)
{
    if (slot_index < 0 || slot_index >= World::kFighters)
        return 0;
    return world.ai[slot_index].flags;
}

// The kind of the fighter's battle slot entry; -1 when it has none.
inline std::int32_t fx_entry_kind(const World& world, int slot)
{
    const BattleSlotEntry* entry = battle_slot_entry_view(world, slot);
    return entry != nullptr ? entry->ticket.kind : -1;
}
