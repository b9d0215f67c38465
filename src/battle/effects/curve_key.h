#pragma once

// One key of a float curve; a curve ends with a key whose time is negative.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};
