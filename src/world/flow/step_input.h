#pragma once

#include <cstddef>
#include <cstdint>

#include "world/flow/seat_pad.h"

// A seat's mouse aim steps of one update.
struct SeatAdjust {
    std::int32_t a; // x
    std::int32_t b; // y
};
static_assert(sizeof(SeatAdjust) == 8);

// The fixed input of one simulation step, built by the fight runner and recorded byte for
// byte by the replay log and the fight recorder: little-endian, no gaps.
struct StepInput {
    // Free-camera controls, read only when the World has no BattleData.
    std::int8_t cam_side;        // D minus A
    std::int8_t cam_rise;        // (E or Space) minus (Q or Left Ctrl)
    std::int8_t cam_forward;     // W minus S
    std::uint8_t cam_fast;       // Left Shift held
    std::int32_t cam_yaw;        // 32-bit angle units
    std::int32_t cam_pitch;      // 32-bit angle units
    SeatPad pads[4];             // seats 0..3
    SeatAdjust aim[4];           // seats 0..3
    std::int32_t scene_text_ack; // -1 none
    std::uint32_t command_flags;
};
static_assert(sizeof(StepInput) == 268);
static_assert(offsetof(StepInput, cam_yaw) == 4);
static_assert(offsetof(StepInput, cam_pitch) == 8);
static_assert(offsetof(StepInput, pads) == 12);
static_assert(offsetof(StepInput, aim) == 228);
static_assert(offsetof(StepInput, scene_text_ack) == 260);
static_assert(offsetof(StepInput, command_flags) == 264);

inline constexpr std::int32_t kNoSceneTextAck = -1;

// A cleared step input: all zero except scene_text_ack, which is -1.
inline StepInput step_input_cleared()
{
    StepInput input{};
    input.scene_text_ack = kNoSceneTextAck;
    return input;
}
