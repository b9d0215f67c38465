#pragma once

#include <cstdint>

// Twelve triangles of a prop in its own frame: corners v0, v1, v2 of each.
struct PropShape {
    static constexpr int kTriangles = 12;
    std::int32_t triangles[kTriangles][3][3] = {};
};
