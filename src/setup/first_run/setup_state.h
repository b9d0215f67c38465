#pragma once

#include <cstdint>

// Where the setup job is; the window reads it every frame.
enum class SetupState : std::int32_t {
    idle = 0,      // nothing started yet
    opening = 1,   // recognising the copy, checking the room
    reading = 2,   // extracting
    preparing = 3, // cooking the packs
    done = 4,      // the packs are cooked
    failed = 5,    // stopped by a failure; the status says why
    stopped = 6,   // stopped by the user's cancel
};
