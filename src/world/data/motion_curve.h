#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A key-framed curve in 16.16: block 0 is the value at time 0, block i + 1 belongs to
// key i, each block as many values as the kind needs.
struct MotionCurve {
    std::int32_t kind = 0;
    std::vector<std::uint16_t> keys; // ticks
    std::vector<std::int32_t> values;
    std::uint8_t present = 0;
};

// Curve kinds; kind 0 is a constant.
inline constexpr std::int32_t kMotionCurveStep = 0x2000;
inline constexpr std::int32_t kMotionCurveLinear = 0x4000;
inline constexpr std::int32_t kMotionCurveSmooth = 0x6000;
inline constexpr std::int32_t kMotionCurveOneTangent = 0x8000;
inline constexpr std::int32_t kMotionCurveOneTangentB = 0xA000;
inline constexpr std::int32_t kMotionCurveTwoTangents = 0xC000;

// Values per key block of a kind: the value, then the tangents the kind has.
inline int motion_curve_stride(std::int32_t kind)
{
    if (kind == kMotionCurveLinear || kind == kMotionCurveSmooth || kind == kMotionCurveStep) {
        return 1;
    }
    return kind == kMotionCurveTwoTangents ? 3 : 2;
}

// A value of a block list, 0 past its end (short data samples as zeros, never out of bounds).
template <typename T>
T motion_value_at(const std::vector<T>& values, std::size_t i)
{
    return i < values.size() ? values[i] : T{};
}
