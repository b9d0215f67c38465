#pragma once

// One billboard as the particle program reads it: 48 bytes of little-endian floats, which
// the program expands into a camera-facing quad. Camera space: x, y and the depth in front
// of the eye.
struct BillboardVertex {
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
    float w = 1.0f; // 0 for a record with its draw flag: the quad adds its light
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    float u_min = 0.0f; // the atlas cell's corner, 8 cells across and 4 down
    float v_min = 0.0f;
    float side_x = 0.0f; // the quad's half side, turned by the particle's angle
    float side_y = 0.0f;

    friend bool operator==(const BillboardVertex&, const BillboardVertex&) = default;
};

static_assert(sizeof(BillboardVertex) == 48);
