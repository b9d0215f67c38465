#pragma once

// One point of a camera rail, in the battle scene's world frame.
struct RailPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
