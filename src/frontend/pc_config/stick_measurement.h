#pragma once

#include <array>
#include <cstdint>

// What a stick calibration has measured so far, in raw gamepad axis units. Stick axes:
// 0 left x, 1 left y, 2 right x, 3 right y; triggers 0 left, 1 right.
struct StickMeasurement {
    static constexpr int kRing = 16;
    static constexpr int kSectors = 32;

    // Rest readings: left x, left y, right x, right y, left trigger, right trigger.
    std::array<std::array<std::int32_t, 6>, kRing> samples{};
    std::int32_t sample_count = 0; // the next slot is sample_count mod 16
    std::array<std::int32_t, 4> axis_centre{};
    std::array<std::int32_t, 4> axis_low{};
    std::array<std::int32_t, 4> axis_high{};
    std::array<std::int32_t, 2> trigger_rest{};
    std::array<std::int32_t, 2> trigger_max{};
    // Per stick, the farthest reach in each of 32 directions, in full throws, at most 1.2.
    std::array<std::array<float, kSectors>, 2> sectors{};
    std::array<bool, 3> button_down{}; // the pad's A, B and Y at the previous update
};
