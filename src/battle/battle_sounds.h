#pragma once

#include <cstdint>

// The fight's sound banks and ambience, held by the battle run.
struct BattleSounds {
    bool set_up = false;    // banks loaded and ambience started for this fight
    std::int32_t area = -1; // the area whose ambience plays
    float place[3] = {};    // where the 2D cues are heard
};
