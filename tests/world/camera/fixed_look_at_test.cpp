#include "world/camera/fixed_look_at.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "world/camera/look_at_frame.h"
#include "world/fixed/fixed_point.h"

namespace {

std::array<std::int32_t, 12> look_at_values(const ViewFrame& f)
{
    return {f.m[0], f.m[1], f.m[2], f.m[3], f.m[4], f.m[5], f.m[6], f.m[7], f.m[8], f.t[0], f.t[1], f.t[2]};
}

TEST(FixedLookAt, WorkedExamples)
{
    struct Case {
        fixed::Vec3 eye, target, up;
        std::array<std::int32_t, 12> want;
    };
    const std::int32_t o = fixed::kOne;
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 10 * o}, {0, o, 0}, {o, 0, 0, 0, o, 0, 0, 0, o, 0, 0, 0}},
        {{o, 2 * o, 3 * o},
         {o, 2 * o, 13 * o},
         {0, o, 0},
         {o, 0, 0, 0, o, 0, 0, 0, o, -65536, -131072, -196608}},
        {{0, 0, 0}, {3 * o, 0, 4 * o}, {0, o, 0}, {52429, 0, 39322, 0, o, 0, -39322, 0, 52429, 0, 0, 0}},
        {{0, 0, 0},
         {o, o, o},
         {0, o, 0},
         {46341, -26755, 37837, 0, 53510, 37837, -46341, -26755, 37837, 0, 0, 0}},
        {{5, 6, 7}, {5, 6, 7}, {0, o, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Up along the view: no right, no up; the forward axis and its translation stay.
        {{o, 0, 3 * o}, {o, 0, 8 * o}, {0, 0, 2 * o}, {0, 0, 0, 0, 0, 0, 0, 0, o, 0, 0, -3 * o}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.z);
        EXPECT_EQ(look_at_values(fixed_look_at(c.eye, c.target, c.up)), c.want);
    }
}

TEST(FixedLookAt, NormalizeRoundsEachComponent)
{
    struct Case {
        std::int64_t v[3];
        std::int32_t want[3];
    };
    // Small vectors are scaled up before the root is taken, so the root keeps its bits.
    const Case cases[] = {
        {{fixed::kOne, 0, 0}, {fixed::kOne, 0, 0}},
        {{-3, 4, 0}, {-39322, 52429, 0}},
    };
    for (const Case& c : cases) {
        std::int32_t out[3];
        const std::uint64_t g =
            static_cast<std::uint64_t>(c.v[0] * c.v[0] + c.v[1] * c.v[1] + c.v[2] * c.v[2]);
        fixed_normalize(c.v, g, out);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(out[i], c.want[i]) << i;
    }
}

// The ends of the range: differences wrap, long up vectors' cross products wrap, the
// translations are limited; nothing here may overflow a signed value (the test build
// checks with its sanitizer).
TEST(FixedLookAt, RangeEnds)
{
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    const ViewFrame f = fixed_look_at({lo, lo, lo}, {hi, hi, hi}, {hi, lo, hi});
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(f.t[i], -hi);
        EXPECT_LE(f.t[i], hi);
    }
    const ViewFrame wrapped = fixed_look_at({hi, 0, 0}, {lo, 0, 0}, {0, fixed::kOne, 0});
    EXPECT_EQ(wrapped.m[2], fixed::kOne) << "hi to lo wraps to a step of +1";
}

// Where the two look-ats meet: a level view along an axis gives the same frame.
TEST(FixedLookAt, AgreesWithTheSimulationsFrameOnLevelViews)
{
    const fixed::Vec3 eye{fixed::kOne, 2 * fixed::kOne, -4 * fixed::kOne};
    const fixed::Vec3 target{fixed::kOne, 2 * fixed::kOne, 9 * fixed::kOne};
    const fixed::Vec3 up{0, fixed::kOne, 0};
    EXPECT_EQ(look_at_values(fixed_look_at(eye, target, up)), look_at_values(look_at_frame(eye, target, up)));
}

// A rough float check: GLM's left-handed look-at (forward = target - eye, as here) in
// double gives the same axes and translations to well within the 16.16 rounding.
TEST(FixedLookAt, CloseToAFloatLookAt)
{
    std::mt19937 rng(12113);
    std::uniform_real_distribution<double> place(-100.0, 100.0);
    std::uniform_real_distribution<double> tilt(-0.5, 0.5);
    const auto to_fixed = [](double v) { return static_cast<std::int32_t>(std::lround(v * fixed::kOne)); };
    for (int n = 0; n < 2000; ++n) {
        const fixed::Vec3 eye{to_fixed(place(rng)), to_fixed(place(rng)), to_fixed(place(rng))};
        const fixed::Vec3 target{to_fixed(place(rng)), to_fixed(place(rng)), to_fixed(place(rng))};
        const fixed::Vec3 up{to_fixed(tilt(rng)), fixed::kOne, to_fixed(tilt(rng))};
        const auto as_double = [](const fixed::Vec3& v) {
            return glm::dvec3(v.x / 65536.0, v.y / 65536.0, v.z / 65536.0);
        };
        const glm::dmat4 m = glm::lookAtLH(as_double(eye), as_double(target), as_double(up));
        const ViewFrame f = fixed_look_at(eye, target, up);
        SCOPED_TRACE(n);
        for (int axis = 0; axis < 3; ++axis) {
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(f.m[axis + 3 * i] / 65536.0, m[i][axis], 2e-4);
            EXPECT_NEAR(f.t[axis] / 65536.0, m[3][axis], 2e-2);
        }
    }
}

} // namespace
