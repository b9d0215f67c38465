#pragma once

// A float 3-vector of the drawing side.
struct Vec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend bool operator==(const Vec3f&, const Vec3f&) = default;
};
