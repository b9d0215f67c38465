#pragma once

#include <cstddef>
#include <cstdint>

// One seat's pad as the step reads it.
struct SeatPad {
    std::uint8_t reserved_0[4];
    std::uint16_t held;
    std::uint16_t pressed;
    std::uint8_t reserved_8[14];
    std::int16_t stick1_x;
    std::int16_t stick1_y;
    std::uint8_t reserved_26[12];
    std::int16_t stick2_x;
    std::int16_t stick2_y;
    std::uint8_t reserved_42[12];
};
static_assert(sizeof(SeatPad) == 54);
static_assert(offsetof(SeatPad, stick1_x) == 22);
static_assert(offsetof(SeatPad, stick2_x) == 38);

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
