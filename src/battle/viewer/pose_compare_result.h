#pragma once

#include <string>

// The largest differences of one group of compared matrices, and where the largest
// translation error was.
struct PoseCompareResult {
    static constexpr std::size_t kLabelLength = 159;

    float translation = 0.0f; // model units
    float rotation = 0.0f;    // largest rotation-entry difference
    std::string label;        // "clip frame t node part.slot" or "... mount 0.m"
};
