#pragma once

#include "model/mat4.h"
#include "world/fixed/fixed_frame.h"

// A 16.16 transform of the World as a drawing-space matrix: every value / 65536, the fourth
// row (0, 0, 0, 1), then mirrored in z.
Mat4 fixed_frame_to_draw(const FixedFrame& frame);
