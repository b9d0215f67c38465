/*
 * Holds the pose, state and world-space triangles of a prop. The rest pose stays as placed while
 * the live pose is rebuilt from it, and the asserts pin the size and offsets that a field change
 * must keep.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// One loose stage object placed in a fight: box, barrel, container or gate door.
struct StageProp {
    std::int32_t rest_rotation[3][3];
    std::int32_t rest_position[3];
    std::int32_t rotation[3][3];
    std::int32_t position[3];
    std::int32_t type;
    std::uint8_t state;
    std::uint8_t reserved_101[3];
    std::int32_t model;
    std::int32_t alternate_model;
    // Counts down while a prop burns and up while a door moves.
    std::int32_t timer;
    std::uint32_t flags;
    std::int32_t cell[3];
    // 1 on the door whose placement row names a gate, 0 on its partner.
    std::uint8_t gate_mark;
    std::uint8_t reserved_133[3];
    std::int32_t home_position[3];
    std::int32_t triangles[12][4][3]; // v0, v1, v2, unit normal
    std::int32_t swing_angle;
};
static_assert(sizeof(StageProp) == 728);
static_assert(offsetof(StageProp, position) == 84);
static_assert(offsetof(StageProp, type) == 96);
static_assert(offsetof(StageProp, model) == 104);
static_assert(offsetof(StageProp, flags) == 116);
static_assert(offsetof(StageProp, gate_mark) == 132);
static_assert(offsetof(StageProp, home_position) == 136);
static_assert(offsetof(StageProp, triangles) == 148);
static_assert(offsetof(StageProp, swing_angle) == 724);
