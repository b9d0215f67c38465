#pragma once

// How the 640 x 480 frame sits on the target, and how far one view widens on a wider one.
struct ViewParams {
    float scale = 1.0f;    // pixels per 640 x 480 unit
    float offset_x = 0.0f; // pixels from the target's left to the fitted frame
    float offset_y = 0.0f;
    float widen = 0.0f;        // extra width beside the view, 640 x 480 units
    float centre_shift = 0.0f; // how far the view's centre moves
    float hud_shift = 0.0f;    // the part of widen the HUD width setting takes

    friend bool operator==(const ViewParams&, const ViewParams&) = default;
};
