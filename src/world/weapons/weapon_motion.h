#pragma once

// The small motion player of a weapon part: it opens before the first shot, plays a
// firing motion per shot, holds open for a while and closes again.

#include <cstdint>

#include "world/data/weapon_motion_desc.h"
#include "world/weapons/weapon_slot.h"

inline constexpr std::int32_t kWeaponMotionRest = 0;
inline constexpr std::int32_t kWeaponMotionOpening = 1;
inline constexpr std::int32_t kWeaponMotionFiring = 2;
inline constexpr std::int32_t kWeaponMotionHolding = 3;
inline constexpr std::int32_t kWeaponMotionClosing = 4;

void weapon_motion_reset(WeaponSlot& slot, const WeaponMotionDesc& desc);
// Records a wish (2 fire, 4 close) for the next update to act on.
void weapon_motion_request(WeaponSlot& slot, const WeaponMotionDesc& desc, std::int32_t wish);
// Once per tick: moves the state on and writes the animated blocks' translations and
// rotations (node 0 is never animated).
void weapon_motion_update(WeaponSlot& slot, const WeaponMotionDesc& desc, bool seated,
                          std::int32_t (*translations)[3], std::uint32_t (*rotations)[3], std::int32_t count);
// Applies the tracks at the current frame and advances it; true when the range wrapped.
bool weapon_motion_play(WeaponSlot& slot, const WeaponMotionDesc& desc, std::int32_t (*translations)[3],
                        std::uint32_t (*rotations)[3], std::int32_t count);
