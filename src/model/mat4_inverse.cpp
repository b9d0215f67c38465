#include "model/mat4_inverse.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kSingularPivot = 1e-20;

} // namespace

Mat4& mat4_inverse(Mat4& out, const Mat4& m)
{
    // Row i: column i of m, then row i of the identity. Eliminating on the transpose leaves
    // the transposed inverse in the right half, which reads back column by column.
    double rows[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            rows[i][j] = m[4 * i + j];
            rows[i][4 + j] = i == j ? 1.0 : 0.0;
        }
    }
    for (int i = 0; i < 4; ++i) {
        int pivot = i;
        for (int r = i + 1; r < 4; ++r) {
            if (std::fabs(rows[r][i]) > std::fabs(rows[pivot][i]))
                pivot = r;
        }
        if (!(std::fabs(rows[pivot][i]) >= kSingularPivot))
            return mat4_identity(out);
        if (pivot != i)
            std::swap(rows[pivot], rows[i]);
        // Columns left of i are unit columns already: only i + 1 on change.
        const double scale = 1.0 / rows[i][i];
        rows[i][i] = 1.0;
        for (int j = i + 1; j < 8; ++j)
            rows[i][j] *= scale;
        for (int r = 0; r < 4; ++r) {
            const double factor = rows[r][i];
            if (r == i || factor == 0.0)
                continue;
            rows[r][i] = 0.0;
            for (int j = i + 1; j < 8; ++j)
                rows[r][j] -= factor * rows[i][j];
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            out[4 * i + j] = float(rows[i][4 + j]);
    }
    return out;
}

Mat4& mat4_affine_inverse(Mat4& out, const Mat4& m)
{
    // The 3 x 3 part by its adjugate, in double; the translation goes back through it.
    const double a = m[0], b = m[4], c = m[8];
    const double d = m[1], e = m[5], f = m[9];
    const double g = m[2], h = m[6], i = m[10];
    const double co00 = e * i - f * h, co01 = f * g - d * i, co02 = d * h - e * g;
    const double det = a * co00 + b * co01 + c * co02;
    if (!(std::fabs(det) >= kSingularPivot))
        return mat4_identity(out);
    const double s = 1.0 / det;
    double r[9] = {co00 * s, (c * h - b * i) * s, (b * f - c * e) * s,
                   co01 * s, (a * i - c * g) * s, (c * d - a * f) * s,
                   co02 * s, (b * g - a * h) * s, (a * e - b * d) * s};
    const double t[3] = {m[12], m[13], m[14]};
    Mat4 result{};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            result[4 * col + row] = static_cast<float>(r[3 * row + col]);
        result[12 + row] =
            static_cast<float>(-(r[3 * row] * t[0] + r[3 * row + 1] * t[1] + r[3 * row + 2] * t[2]));
    }
    result[15] = 1.0f;
    out = result;
    return out;
}
