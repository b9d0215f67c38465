#pragma once

#include <cstdint>

struct BattleData;
struct FighterModel;

// What the skeleton walk needs of one fighter, copied from its slot at every refresh.
struct PoseSource {
    const BattleData* data = nullptr;
    const FighterModel* model = nullptr; // none when no model has the loadout id
    std::int32_t motion = 0;
    std::int32_t motion_time = 0; // 16.16 ticks
    std::int32_t move_state = 0;
    std::int32_t position[3] = {0, 0, 0};
    std::uint32_t heading = 0;
    std::uint32_t torso_yaw = 0;
    std::int32_t aim_pitch = 0;
    std::uint32_t wheel_angle = 0;
    std::int32_t body_roll = 0; // 16.16 radians
    std::int32_t channel_clocks[3] = {0, 0, 0};
    std::uint8_t on_ground = 0;
    std::uint8_t reserved[3] = {0, 0, 0};
    std::int32_t change_weight = 0; // of the previous pose after a motion change
    std::int32_t layer_weights[2] = {0, 0};
    std::int32_t layer_targets[2][3] = {{0, 0, 0}, {0, 0, 0}};
};
