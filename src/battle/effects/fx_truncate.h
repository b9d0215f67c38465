#pragma once

#include <cmath>
#include <cstdint>

// Float to int32 toward zero, saturating: a NaN gives 0 and values past the range its ends,
// where the bare conversion would be undefined (table values are not checked).
inline std::int32_t fx_truncate(float v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483648.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<std::int32_t>(v);
}
