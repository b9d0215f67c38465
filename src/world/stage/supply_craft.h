/*
 * Keeps the flight, hatch, cargo and wreck state of the supply craft as plain 4-byte integers and
 * single bytes, with the last position and body centre stored beside the current ones.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The supply craft that flies over the stage and drops crates.
struct SupplyCraft {
    std::int32_t state;
    std::int32_t held_state;
    std::uint8_t phase;
    std::uint8_t reserved_9[3];
    std::int32_t route;
    std::int32_t segment;
    std::int32_t last_segment;
    std::int32_t t;
    std::int32_t speed;
    std::int32_t position[3];
    std::int32_t previous_position[3];
    std::int32_t velocity[3];
    std::int32_t ingress;
    std::int32_t release_start;
    std::int32_t release_end;
    std::int32_t height;
    std::int32_t flight_angle;
    std::int32_t hatch_angle;
    std::int32_t hatch_state;
    std::int32_t crates_aboard;
    std::uint8_t targetable;
    std::uint8_t reserved_101[3];
    std::int32_t wreck_countdown;
    std::int32_t rotation[3][3];
    std::int32_t frame_position[3];
    std::int32_t body_centre[3];
    std::int32_t previous_body_centre[3];
};
// The 4-byte alignment matters: 180 is no multiple of 8, so an 8-byte member would enlarge the
// struct and shift the crates, which follow it directly in StageState.
static_assert(sizeof(SupplyCraft) == 180);
static_assert(offsetof(SupplyCraft, position) == 32);
static_assert(offsetof(SupplyCraft, ingress) == 68);
static_assert(offsetof(SupplyCraft, crates_aboard) == 96);
static_assert(offsetof(SupplyCraft, targetable) == 100);
static_assert(offsetof(SupplyCraft, rotation) == 108);
static_assert(offsetof(SupplyCraft, body_centre) == 156);
