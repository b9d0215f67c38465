#pragma once

#include <cstdint>

// The layout runtime's state on the framework object. So far only the variant that the
// last choice among several variants took, which the selection follows.
struct LayoutRuntimeState {
    bool active_known = false;
    std::int32_t active_id = -1;
    std::int32_t active_width = 0;
    std::int32_t active_height = 0;

    void note_active_layout(std::int32_t id, std::int32_t width, std::int32_t height)
    {
        active_known = true;
        active_id = id;
        active_width = width;
        active_height = height;
    }
};
