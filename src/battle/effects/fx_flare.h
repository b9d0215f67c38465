#pragma once

#include <cstdint>

// The sun glare.
struct FxFlare {
    std::int32_t state = 0; // 0 off, 1 shown, 2 fading in, 3 fading out
    std::int32_t previous_state = 0;
    std::uint32_t level = 0;  // alpha during a fade
    std::uint32_t target = 0; // alpha wanted at this update
    float point[2] = {};      // the sun on the screen
    float distance = 0.0f;    // from the screen centre, 1.0 at a corner
    float depth = 0.0f;
    float screen_point[2] = {}; // handed to the renderer every frame
    std::int32_t spare_a = 0;
    std::uint8_t spare_b = 0;
    std::int32_t spare_c = 0;
    bool seen = false; // the renderer saw the sun whole at the previous update

    friend bool operator==(const FxFlare&, const FxFlare&) = default;
};
