/*
 * Checks the matrix that fx_orientation writes for a mode and a direction: a table of cases runs
 * through one loop, which compares the three axis columns within a tolerance and then spot-checks
 * the position and the corner. A last comparison holds fx_orientation_plain to the result of mode
 * 0 for a slanted direction.
 */
#include "battle/effects/fx_orientation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/vec3_ops.h"

namespace {

Vec3f fx_orientation_column(const Mat4& m, int c)
{
    return {m[std::size_t(4 * c)], m[std::size_t(4 * c + 1)], m[std::size_t(4 * c + 2)]};
}

TEST(FxOrientation, LocalYPointsAlongTheDirection)
{
    struct Case {
        std::int32_t mode;
        Vec3f direction;
        Vec3f y, z, x; // the matrix's columns 0, 1 and 2
    };
    // In mode 1 the direction (0, 10, 1) becomes (0, 1, 1), whose length is the root of 2, so both
    // parts normalise to h.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {0, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {0, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},  // vertical: the side from (0, 0, 1)
        {1, {0, 10, 1}, {0, h, -h}, {0, h, h}, {1, 0, 0}}, // the height a tenth, then normalised
        {2, {0, 0, 2}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},   // other modes: units all the same
    };
    for (const Case& c : cases) {
        Mat4 m;
        const Mat4& out = fx_orientation(m, c.mode, c.direction);
        EXPECT_EQ(&out, &m);
        const Vec3f want[3] = {c.y, c.z, c.x};
        for (int col = 0; col < 3; ++col) {
            const Vec3f got = fx_orientation_column(m, col);
            EXPECT_NEAR(got.x, want[col].x, 1e-6f) << c.mode << " column " << col;
            EXPECT_NEAR(got.y, want[col].y, 1e-6f) << c.mode << " column " << col;
            EXPECT_NEAR(got.z, want[col].z, 1e-6f) << c.mode << " column " << col;
        }
        EXPECT_EQ(m[12], 0.0f);
        EXPECT_EQ(m[15], 1.0f);
    }
    Mat4 plain;
    Mat4 zero;
    EXPECT_EQ(fx_orientation_plain(plain, {0.3f, 0.4f, 0.5f}), fx_orientation(zero, 0, {0.3f, 0.4f, 0.5f}));
}

} // namespace
