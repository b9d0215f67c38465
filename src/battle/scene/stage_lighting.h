#pragma once

#include <array>
#include <cstdint>

#include "battle/scene/lighting_record.h"

// The lighting table of the stage selectors 0..7 with its point-light and lamp defaults.
struct StageLighting {
    static constexpr int kSelectors = 8;

    float point_light_position[3] = {0.0f, -1000.0f, 0.0f};
    std::uint32_t point_light_colour = 0;
    float point_light_range = 0.01f;
    float point_height_scale = 100.0f;
    float lamp_default_position[3] = {0.0f, -1000.0f, 0.0f};
    std::array<LightingRecord, kSelectors> lighting;
};
