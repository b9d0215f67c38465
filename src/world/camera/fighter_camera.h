/*
 * Lays out the 120-byte record that carries a fighter's camera from step to step, and stops the
 * build if the size or one of the checked offsets changes.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The fighter's view camera and its torso-aim fields.
struct FighterCamera {
    // Equal to target_mode at rest; while the two differ, this is the view being left and
    // target_mode the one being entered.
    std::int32_t mode;
    std::int32_t target_mode;
    std::int32_t transition;
    std::int32_t rail_timer;
    std::int32_t rail_point;
    std::uint32_t yaw;
    std::uint32_t pitch;
    std::uint32_t aim_pitch;
    std::uint32_t aim_momentum;
    std::int32_t recentre_timer;
    std::uint32_t recentre_pitch;
    std::uint8_t torso_turning;
    // Fills bytes 45 to 47 so that yaw_delta starts at 48.
    std::uint8_t reserved_45[3];
    std::uint32_t yaw_delta;
    std::int32_t quarter_cooldown;
    std::uint32_t quarter_pending;
    std::uint32_t look_offset[3];
    std::uint32_t eye[3];
    // Stored with the shake already added.
    std::uint32_t target[3];
    std::uint32_t shake[3];
    std::uint32_t shake_a;
    std::uint32_t shake_b;
    std::uint32_t reserved_116;
};
static_assert(sizeof(FighterCamera) == 120);
static_assert(offsetof(FighterCamera, yaw) == 20);
static_assert(offsetof(FighterCamera, aim_pitch) == 28);
static_assert(offsetof(FighterCamera, torso_turning) == 44);
static_assert(offsetof(FighterCamera, yaw_delta) == 48);
static_assert(offsetof(FighterCamera, look_offset) == 60);
static_assert(offsetof(FighterCamera, eye) == 72);
static_assert(offsetof(FighterCamera, target) == 84);
static_assert(offsetof(FighterCamera, shake) == 96);
static_assert(offsetof(FighterCamera, shake_a) == 108);
static_assert(offsetof(FighterCamera, reserved_116) == 116);
