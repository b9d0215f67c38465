#pragma once

#include <cstddef>
#include <cstdint>

#include "world/flow/seat_pad.h"

// A seat's two 16.16 stick adjustments.
struct SeatAdjust {
    std::int32_t a;
    std::int32_t b;
};
static_assert(sizeof(SeatAdjust) == 8);

// The fixed input of one simulation step, built by the fight runner and recorded.
struct StepInput {
    // Free-camera controls, read only when the World has no BattleData.
    std::int8_t strafe;
    std::int8_t rise;
    std::int8_t forward;
    std::uint8_t fast;
    std::int32_t yaw_change;
    std::int32_t pitch_change;
    SeatPad pads[4];
    SeatAdjust adjust[4];
    std::int32_t scene_text_ack; // -1 none
    std::uint32_t command_flags;
};
static_assert(sizeof(StepInput) == 268);
static_assert(offsetof(StepInput, yaw_change) == 4);
static_assert(offsetof(StepInput, pads) == 12);
static_assert(offsetof(StepInput, adjust) == 228);
static_assert(offsetof(StepInput, scene_text_ack) == 260);
static_assert(offsetof(StepInput, command_flags) == 264);
