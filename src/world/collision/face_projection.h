#pragma once

#include <cstdint>

// A point projected onto a triangle's plane: its signed distance and the barycentric
// numerators over a common, non-negative denominator.
struct FaceProjection {
    std::int32_t distance = 0;
    std::int64_t weight_v2 = 0;
    std::int64_t weight_v1 = 0;
    std::int64_t denominator = 0;
};
