#pragma once

#include "model/mat4.h"

// The inverse of m, by Gauss-Jordan elimination in double; the identity when a pivot falls
// below 1e-20 (a singular matrix). out may be m.
Mat4& mat4_inverse(Mat4& out, const Mat4& m);
// The inverse of an affine m (last row 0, 0, 0, 1): the inverted 3 x 3 part and the
// translation taken back through it. A singular 3 x 3 part gives the identity. out may be m.
Mat4& mat4_affine_inverse(Mat4& out, const Mat4& m);
