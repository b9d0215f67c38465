#pragma once

// One lamp of a stage's lighting: where it stands, where it points, its colour (three
// floats, not a packed colour).
struct StageLamp {
    float position[3] = {};
    float direction[3] = {};
    float colour[3] = {};
};
