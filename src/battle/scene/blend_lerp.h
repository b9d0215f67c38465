#pragma once

// The blends between two simulation steps: a + (b - a) f, and for angles the same
// along the shorter way round (one correction by a turn).
inline float blend_lerp(float a, float b, float f)
{
    return a + (b - a) * f;
}

inline float blend_angle(float a, float b, float f)
{
    constexpr float kPi = 3.1415927f;
    constexpr float kTwoPi = 6.2831855f;
    float d = b - a;
    if (d > kPi)
        d -= kTwoPi;
    else if (d < -kPi)
        d += kTwoPi;
    return a + d * f;
}
