#pragma once

#include <cstdint>

// One fighter as a frame draws it: where it stands between two steps and whether it shows.
struct FighterDrawRecord {
    std::uint8_t valid = 0; // drawn this frame
    float position[3] = {};
    float heading = 0.0f;    // radians
    std::uint8_t hidden = 0; // hidden in its own view
};
