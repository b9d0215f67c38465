#pragma once

#include <cstdint>

#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_point.h"

struct BattleData;
struct StageState;

// The target looked at this step (shake included) and the shake in it.
struct CameraAim {
    fixed::Vec3 target;
    fixed::Vec3 shake;
};

void camera_mode_init(FighterCamera& camera, std::int32_t mode);
// The camera mode switch from this step's action bits; allow is set only early in a
// fight's resets (cockpit and chase blends may start only then).
void camera_mode_step(FighterSlot& fighter, bool allow);
// Eye, target and shake of this step, after the view has followed the body.
CameraAim camera_update(FighterSlot& fighter, const BattleData& data, const StageState* stage);
// The stage's shake as this fighter's camera sees it; zero when none applies.
fixed::Vec3 camera_shake_offset(const FighterSlot& fighter, const StageState* stage);
