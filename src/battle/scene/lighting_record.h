#pragma once

#include <cstdint>
#include <vector>

#include "battle/scene/stage_lamp.h"

// The lighting of one stage selector: fog, the directional light, tint, gamma, shadow,
// depth of field, heat haze and lamps. The defaults are a plain white light and no fog.
struct LightingRecord {
    static constexpr int kZones = 5;

    // The lamps of one zone of the stage: first lamp and end lamp.
    struct LampRange {
        std::int32_t first = 0;
        std::int32_t end = 0;
    };

    std::int32_t fog_kind = 0; // 0 none, 1 linear, 2 exponential, 3 squared exponential
    std::uint32_t fog_colour = 0;
    float fog_density = 0.0f;
    float fog_start = 0.0f;
    float fog_end = 1.0f;
    float light_direction[3] = {0.0f, -1.0f, 0.0f};
    std::uint32_t light_colour = 0xFFFFFF;
    float diffuse = 1.0f;
    float ambient = 0.25f;
    std::int32_t tint[4] = {255, 255, 255, 255}; // a, r, g, b
    std::int32_t gamma_low[3] = {0, 0, 0};
    std::int32_t gamma_high[3] = {255, 255, 255};
    std::uint32_t shadow_colour = 0;
    float dof_level = 80.0f;
    bool heat_wave = false;
    std::int32_t lamp_count = 0;
    LampRange lamp_ranges[kZones];
    std::vector<StageLamp> lamps;
};
