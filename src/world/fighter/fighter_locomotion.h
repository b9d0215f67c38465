#pragma once

#include <cstdint>

#include "world/fighter/fighter_slot.h"

struct BattleData;

// Locomotion states (move_state).
enum : std::int32_t {
    kMoveWalk = 0,
    kMoveWalkBack = 1,
    kMoveRun = 2,
    kMoveRunBack = 3,
    kMoveJump = 4,
    kMoveFall = 5,
    kMoveDash = 6,
    kMoveHit = 7,
    kMoveLunge = 9,
    kMoveOut = 10,
    kMoveStand = 11,
    kMoveTurn = 12,
    kMoveSlideStop = 13,
    kMoveSideStep = 14,
};

// Starts motion slot m in state s and phase p at time t.
void fighter_set_motion(FighterSlot& fighter, const BattleData& data, std::int32_t motion, std::int32_t state,
                        std::int32_t phase, std::int32_t time);
// A speed scaled by the clip's phase.
std::int32_t motion_speed_ramp(const FighterSlot& fighter, std::int32_t speed);
// The clip's root displacement (x, z) since the previous tick.
void motion_root_delta(const FighterSlot& fighter, const BattleData& data, std::int32_t& dx,
                       std::int32_t& dz);
// Turns the heading by the turn stick.
void fighter_turn(FighterSlot& fighter);
// One step of the locomotion state machine, then the ground alignment.
void fighter_locomotion(FighterSlot& fighter, const BattleData& data, std::int64_t step);
