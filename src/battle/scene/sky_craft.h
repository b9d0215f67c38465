#pragma once

// The craft that flies the stage's sky: scenery only, unknown to the simulation.
struct SkyCraft {
    float position[3] = {};
};
