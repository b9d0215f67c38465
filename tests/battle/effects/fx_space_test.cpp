/*
 * Checks the conversions from the simulation's 16.16 fixed-point space to the draw space, in which
 * z changes sign. The vector conversion is held against values worked by hand, the mirrored and
 * facing matrices against rows of the included tables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/effects/fx_space.h"

namespace {

#include "battle/effects/fx_space_expected.inc"

Mat4 fx_space_matrix(const float* values)
{
    Mat4 m;
    for (std::size_t i = 0; i < 16; ++i)
        m[i] = values[i];
    return m;
}

TEST(FxSpace, FixedToDrawFlipsZ)
{
    EXPECT_EQ(fixed_to_draw_vec3(65536, -32768, 131072), (Vec3f{1.0f, -0.5f, -2.0f}));
    EXPECT_EQ(fixed_to_draw_vec3(0, 1, -1), (Vec3f{0.0f, 1.0f / 65536.0f, 1.0f / 65536.0f}));
    // INT32_MIN has no positive int32 counterpart, so the z of 32768.0 comes out right only if the
    // sign flips after the conversion to float.
    EXPECT_EQ(fixed_to_draw_vec3(INT32_MIN, 0, INT32_MIN), (Vec3f{-32768.0f, 0.0f, 32768.0f}));
}

// numpy's S * m * S, S = diag(1, 1, -1, 1).
TEST(FxSpace, MirrorIsSMS)
{
    for (const auto& c : kFxMirrorCases) {
        const Mat4 got = mat4_mirror_z(fx_space_matrix(c));
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_EQ(got[i], c[16 + i]) << i;
        // Twice is the matrix again.
        EXPECT_EQ(mat4_mirror_z(got), fx_space_matrix(c));
    }
}

TEST(FxSpace, FacingMatchesNumpy)
{
    for (const auto& c : kFxFacingCases) {
        const Mat4 got = mat4_facing(Vec3f{c[0], c[1], c[2]}, Vec3f{c[3], c[4], c[5]}, c[6], c[7], c[8]);
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_NEAR(got[i], c[9 + i], 1e-5 * std::max(1.0f, std::fabs(c[9 + i])))
                << i << " for p " << c[0] << " " << c[1] << " " << c[2];
    }
}

} // namespace
