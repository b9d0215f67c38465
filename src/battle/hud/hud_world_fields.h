#pragma once

#include <cstddef>
#include <cstdint>

#include "battle/hud/hud_fighter_values.h"
#include "world/fighter/fighter_slot.h"
#include "world/fighter/fighter_slot_valid.h"
#include "world/world.h"

// The World fields the HUD reads beside its gauge values, by the places the HUD knows them
// at, so the HUD's files never spell out which simulation field stands for which.
namespace hud {

inline bool hud_present(const FighterSlot& f)
{
    return f.in_use != 0;
}

inline bool hud_seated(const FighterSlot& f)
{
    return f.seat != kComputerSeat;
}

// The active byte: cleared when the fighter is out of the fight.
inline bool hud_active(const FighterSlot& f)
{
    return f.combat.alive != 0;
}

inline std::int32_t hud_speed_limit(const FighterSlot& f)
{
    return f.run_rate;
}

inline std::int32_t hud_vertical_speed(const FighterSlot& f)
{
    return f.vertical_accel;
}

// The camera's up vector: the three words after its offset.
inline void hud_camera_up(const FighterSlot& f, std::int32_t out[3])
{
    out[0] = static_cast<std::int32_t>(f.camera.shake_a);
    out[1] = static_cast<std::int32_t>(f.camera.shake_b);
    out[2] = static_cast<std::int32_t>(f.camera.reserved_116);
}

// The battle-state code of a slot (0 in normal play) and its hide byte.
inline std::int32_t hud_slot_code(const World& world, int slot)
{
    return world.battle_state.slots[slot].battle_state;
}

inline bool hud_slot_hidden(const World& world, int slot)
{
    return world.battle_state.slots[slot].removed != 0;
}

static_assert(offsetof(FighterSlot, run_rate) == 112);
static_assert(offsetof(FighterSlot, applied_velocity) == 292);
static_assert(offsetof(FighterSlot, front_point) == 304);
static_assert(offsetof(FighterSlot, vertical_accel) == 372);
static_assert(offsetof(FighterSlot, camera) + offsetof(FighterCamera, shake) == 544);
static_assert(offsetof(FighterSlot, combat) + offsetof(FighterCombat, score) == 2160);
static_assert(offsetof(FighterSlot, combat) + offsetof(FighterCombat, lock_time) == 624);
static_assert(offsetof(FighterSlot, combat) + offsetof(FighterCombat, aim_offset) == 1680);
static_assert(offsetof(FighterSlot, combat) + offsetof(FighterCombat, lock_box_b) == 1700);
static_assert(offsetof(FighterSlot, pose) + offsetof(FighterPose, tip_origin) + 4 == 5460);

} // namespace hud
