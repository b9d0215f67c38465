#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace hud {

// A table number cut toward zero; out of range it saturates and NaN gives 0, where a
// plain cast would be undefined.
inline std::int32_t truncate_toward_zero(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// A table number as the nearest float; beyond the float range it becomes an infinity.
inline float nearest_float(double value)
{
    constexpr double kMax = double(std::numeric_limits<float>::max());
    if (value > kMax || value < -kMax) {
        // Past the largest float by at least half its last step rounds to infinity.
        constexpr double kHalfStep = 0x1p103; // half of 2^104, the float's step at its top
        if (value >= kMax + kHalfStep)
            return std::numeric_limits<float>::infinity();
        if (value <= -kMax - kHalfStep)
            return -std::numeric_limits<float>::infinity();
        return value > 0.0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

} // namespace hud
