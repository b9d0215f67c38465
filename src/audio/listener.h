#pragma once

// Where the sounds are heard from: a position and three unit vectors. Right is forward x
// up, as audio_set_listener makes it, so the default is not the mirror of a set listener.
struct Listener {
    float position[3] = {0.0f, 0.01f, 0.0f};
    float forward[3] = {0.0f, 0.0f, 1.0f};
    float up[3] = {0.0f, 1.0f, 0.0f};
    float right[3] = {-1.0f, 0.0f, 0.0f};
};
