#pragma once

#include <cstdint>

// What one update of a movie event asks of the front end.
struct MovieEventResult {
    bool show = false;               // draw the movie picture
    std::int32_t subtitle = -1;      // subtitle row to draw with it
    bool started = false;            // a movie was started (the caller resets its fade state)
    float fade_out_duration = -1.0f; // updates (0: the default); -1 none
    std::uint32_t fade_colour = 0;   // 0xRRGGBB of that fade
    float fade_in_duration = -1.0f;  // -1 none
    bool done = false;
    std::int32_t exit = 0; // exit index when done
};
