#pragma once

// One particle as the particle program reads it: camera-space place, colour, atlas cell and
// the quad's side; 48 bytes of little-endian floats.
struct BillboardVertex {
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
    float w = 1.0f; // 0 for a record's draw flag
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
    float u_min = 0.0f;
    float v_min = 0.0f;
    float side_x = 0.0f;
    float side_y = 0.0f;

    friend bool operator==(const BillboardVertex&, const BillboardVertex&) = default;
};
static_assert(sizeof(BillboardVertex) == 48);
