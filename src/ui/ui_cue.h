#pragma once

#include <cstdint>

// One menu sound asked for in this update: a cue of a sound bank slot.
struct UiCue {
    std::int32_t bank = 0;
    std::int32_t cue = 0;

    friend bool operator==(const UiCue&, const UiCue&) = default;
};
