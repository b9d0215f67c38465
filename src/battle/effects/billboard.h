#pragma once

#include <cstdint>

#include "model/vec3f.h"

// What a live particle leaves for the drawing of one update.
struct Billboard {
    Vec3f position;
    Vec3f tail; // the previous position, or the position itself
    float half_size = 0.0f;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    std::int32_t cell = 0; // the record's texture
    bool draw_flag = false;
    std::int32_t kind = 0;
    float angle = 0.0f;

    friend bool operator==(const Billboard&, const Billboard&) = default;
};
