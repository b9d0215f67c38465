#pragma once

#include <cstdint>

// A roster part stat as a tune curve, (curve base at_mid at_max mid negative), kept
// and evaluated in single precision.
struct RosterCurve {
    float base = 0.0f;
    float at_mid = 0.0f;
    float at_max = 0.0f;
    int32_t mid = 0;
    int32_t negative = 1;
    bool present = false;
};
