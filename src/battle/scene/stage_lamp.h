#pragma once

// One lamp of a stage's lighting.
struct StageLamp {
    float position[3] = {};
    float direction[3] = {};
    float colour[3] = {};
};
