#pragma once

#include <cstdint>

#include "brindle/brindle_start_config.h"

// The framework object; the game reaches it only through a BrindleHandle.
struct BrindleContext {
    BrindleStartConfig config;
    std::int32_t window_width = 1280;
    std::int32_t window_height = 720;
    std::int32_t render_width = 1280;
    std::int32_t render_height = 720;
    bool started = false;
};
