/*
 * Converts a fixed-point frame axis by axis: column c fills elements 4c to 4c+2, so the origin
 * lands in 12 to 14.
 */
#include "battle/effects/fx_frame_matrix.h"

#include "battle/effects/fx_space.h"
#include "world/fixed/fixed_point.h"

Mat4 fixed_frame_to_draw(const FixedFrame& frame)
{
    const std::int32_t* columns[4] = {frame.x_axis, frame.y_axis, frame.z_axis, frame.origin};
    Mat4 m = kMat4Identity;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r)
            m[std::size_t(4 * c + r)] = fixed::to_float(columns[c][r]);
    }
    return mat4_mirror_z(m);
}
