#pragma once

#include <cstdint>

// The renderer's split-screen views: per view where it sits in the TV-safe layout and
// where it is drawn, each x, y, w, h in units of a 640 x 480 frame. Count 0 is no split.
struct SplitViewTable {
    static constexpr int kViews = 4;

    std::int32_t count = 0;
    float frames[kViews][4] = {};
    float fills[kViews][4] = {};
};
