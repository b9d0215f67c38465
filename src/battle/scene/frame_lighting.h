#pragma once

#include <cstdint>

struct LightingRecord;
struct StageLighting;

// The lighting of one drawn frame, which the draw-command builders read; copied per view.
struct FrameLighting {
    static constexpr int kPointLights = 6;

    struct PointLight {
        float position[3] = {0.0f, -1000.0f, 0.0f};
        std::uint32_t colour = 0; // 0xRRGGBB
        float range = 0.01f;
    };

    float direction[3] = {0.0f, -1.0f, 0.0f}; // normalised
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    float ambient[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    float constant[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    PointLight point_lights[kPointLights];
    const LightingRecord* record = nullptr; // the selector's row
    const StageLighting* table = nullptr;
    std::int32_t row = 0; // selector & 7
};
