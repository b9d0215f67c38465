#include "battle/scene/model/mat4_inverse.h"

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
