#pragma once

#include <cstdint>

// The state of one movie event (one front-end movie state), from its entry to its leave.
struct MovieRequest {
    std::uint32_t type = 0;     // event type 0 to 6
    std::int32_t step = 0;      // 0 not started, -1 done
    std::int32_t countdown = 0; // updates left in a timed step
    std::int32_t count = 0;     // updates counted in the current movie (types 3 and 4)
    std::int32_t subtitle_cursor = 0;
    bool started = false;    // a movie was started and must be stopped on leaving
    std::int32_t result = 0; // exit index once done
};
