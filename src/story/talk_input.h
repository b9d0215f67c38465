#pragma once

#include <cstdint>

// What one talk update is given: an accept press this update and the skip chord held.
struct TalkInput {
    std::uint8_t press = 0;
    std::uint8_t chord = 0;
};
