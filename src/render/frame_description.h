#pragma once

// How one frame is laid out: the views and their colour ramps.
struct FrameDescription {
    int view_count = 1;
    float view_width = 640.0f;
    float view_height = 480.0f;
    float ramp_scale[3] = {1.0f, 1.0f, 1.0f}; // identity colour ramps
    float ramp_offset[3] = {0.0f, 0.0f, 0.0f};
    bool scissor = false; // cut the picture to its fitted area
};
