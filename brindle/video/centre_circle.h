#pragma once

// A circle centred in an area, its radius 0.08 of the shorter side.
struct CentreCircle {
    float radius = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};
CentreCircle centre_circle(int width, int height);
