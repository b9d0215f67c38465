#pragma once

#include <cstdint>

// One view of a split-screen frame as the screen sprites' hand-over sees it, in 640 x 480 units.
struct ScreenSpriteView {
    std::int32_t index = 0; // the view number the sprites are anchored to
    float width = 640.0f;   // the view's size
    float height = 480.0f;
    float rect[4] = {0.0f, 0.0f, 640.0f, 480.0f}; // x, y, width, height on the screen
    bool shows_overlays = false;                  // the view's seat is the overlay seat
};
