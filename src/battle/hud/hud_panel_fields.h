#pragma once

#include <cstddef>
#include <cstdint>

#include "world/data/battle_weapon_row.h"
#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/world.h"

// The World fields the panel, the gauges and the cockpit instruments read, by the places
// the HUD knows them at.
namespace hud {

// The energy record: its state (0 full, 1..8 lamp timing, 9 and 10 recharging, 11 empty),
// the state's time and the four 16.16 amounts.
struct HudEnergy {
    std::int32_t state = 0;
    std::int32_t time = 0; // 16.16 steps
    std::int32_t energy = 0;
    std::int32_t recharge_done = 0;
    std::int32_t maximum = 0;
    std::int32_t recharge_total = 0;
};

inline HudEnergy hud_energy(const FighterSlot& f)
{
    return {f.camo.camo_state,    f.camo.camo_timer,    f.camo.camo_time_left,
            f.camo.camo_cooldown, f.camo.camo_capacity, f.camo.camo_recharge};
}

inline std::int32_t hud_max_durability(const FighterSlot& f)
{
    return f.combat.max_durability;
}

// The four-digit counter beside the points.
inline std::int32_t hud_counter(const FighterSlot& f)
{
    return f.combat.ko_count;
}

inline std::int32_t hud_main_lock_target(const FighterSlot& f)
{
    return f.combat.single_lock.target;
}

// The shown story value, before the one the panel adds.
inline std::int32_t hud_story_value(const World& world)
{
    return world.story.day;
}

// The three view angles whose sum turns the cockpit panel.
inline std::int32_t hud_view_angle_sum(const FighterSlot& f)
{
    return fixed::wrap_sub(
        fixed::wrap_add(static_cast<std::int32_t>(f.heading), static_cast<std::int32_t>(f.torso_yaw)),
        static_cast<std::int32_t>(f.camera.yaw));
}

// What the panel reads of weapon slot k.
struct HudWeapon {
    bool shown = false; // present byte and weapon record both set
    bool readout = false;
    std::int32_t type = 0; // 0..6
    std::int32_t variant = 0;
    std::int32_t max_ammo = 0;
    std::int32_t reload = 0;
    float ammo = 0.0f; // in ammunition units
};

inline HudWeapon hud_weapon(const FighterSlot& f, int k)
{
    const WeaponSlot& w = f.combat.slots[k];
    HudWeapon out;
    out.shown = w.present != 0 && w.row != nullptr;
    if (!out.shown)
        return out;
    out.readout = w.ready != 0;
    out.type = w.row->behavior;
    out.variant = static_cast<std::int32_t>(w.turn);
    out.max_ammo = w.resource;
    out.reload = w.refire_timer;
    out.ammo = fixed::to_float(w.ammo);
    return out;
}

static_assert(offsetof(FighterSlot, torso_yaw) == 336);
static_assert(offsetof(FighterSlot, camera) + offsetof(FighterCamera, yaw) == 468);
static_assert(offsetof(FighterSlot, combat) + offsetof(FighterCombat, max_durability) == 584);
static_assert(offsetof(FighterSlot, combat) + offsetof(FighterCombat, slots) == 680);
static_assert(offsetof(WeaponSlot, ready) == 16 && offsetof(WeaponSlot, present) == 17);
static_assert(offsetof(WeaponSlot, turn) == 52);
static_assert(offsetof(WeaponSlot, resource) == 80);
static_assert(offsetof(WeaponSlot, refire_timer) == 120);
static_assert(offsetof(WeaponSlot, ammo) == 128);
static_assert(offsetof(BattleWeaponRow, behavior) == 24);
static_assert(offsetof(FighterSlot, combat) + offsetof(FighterCombat, single_lock) == 1996);
static_assert(offsetof(FighterSlot, combat) + offsetof(FighterCombat, ko_count) == 2164);
static_assert(offsetof(FighterSlot, camo) + offsetof(FighterCamo, camo_timer) == 2188);
static_assert(offsetof(FighterSlot, camo) + offsetof(FighterCamo, camo_recharge) == 2204);

} // namespace hud
