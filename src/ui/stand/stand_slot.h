#pragma once

#include <array>

#include "tables/resolved_build.h"

struct SceneFighter;

// One of the six machines side by side on the stand (the used-machine list, the dealer).
struct StandSlot {
    ResolvedBuild build;
    bool present = false;            // the slot holds a build worth showing
    SceneFighter* machine = nullptr; // the loaded machine; owned by the stand's cache
    bool shown = false;              // the machine is on the stand
    std::array<float, 3> pos = {};   // x, y, z
    float yaw = 0.0f;                // radians
};
