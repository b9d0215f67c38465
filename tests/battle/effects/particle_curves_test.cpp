/*
 * Checks the particle curve evaluators, the choice of a curve's input and the axis-angle matrix
 * against values worked out by hand. A curve is a list of time and value keys, usually closed by a
 * key at time -1, and is read through a two-byte cursor that starts at zero and is handed back on
 * the following calls. The tests that reuse a cursor keep to one curve and only raise x, so a new
 * curve here gets a zeroed cursor of its own.
 */
#include "battle/effects/particle_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "battle/effects/mat4_axis_angle.h"
#include "battle/effects/particle.h"
#include "model/mat4_transform.h"

namespace {

struct CurveCase {
    const char* name;
    std::vector<CurveKey> keys;
    std::vector<float> xs; // rising, one cursor for all
    std::vector<float> expected;
};

TEST(ParticleCurves, CachedWalk)
{
    // The key at time -1 ends the curve and its value is not blended in: at 2.5 the ramp gives 1 +
    // 0.25 x 1 = 1.25, and from 10 on it stays at 2.
    const std::vector<CurveKey> ramp = {{0.0f, 1.0f}, {10.0f, 2.0f}, {-1.0f, 0.0f}};
    const CurveCase cases[] = {
        {"empty gives the fallback", {}, {0.0f, 5.0f}, {7.0f, 7.0f}},
        {"ramp", ramp, {0.0f, 2.5f, 5.0f, 10.0f, 11.0f, 1000.0f}, {1.0f, 1.25f, 1.5f, 2.0f, 2.0f, 2.0f}},
        {"before the first key", {{4.0f, 3.0f}, {8.0f, 5.0f}, {-1.0f, 0.0f}}, {0.0f, 6.0f}, {3.0f, 4.0f}},
        {"a step of two equal times",
         {{0.0f, 1.0f}, {5.0f, 1.0f}, {5.0f, 9.0f}, {-1.0f, 0.0f}},
         {5.0f, 5.5f},
         {1.0f, 9.0f}},
        {"one real key", {{0.0f, 4.0f}, {-1.0f, 0.0f}}, {0.0f, 3.0f}, {4.0f, 4.0f}},
        {"no end key holds the last value", {{0.0f, 0.0f}, {10.0f, 10.0f}}, {5.0f, 20.0f}, {5.0f, 10.0f}},
    };
    for (const CurveCase& c : cases) {
        std::uint8_t cursor[2] = {};
        for (std::size_t k = 0; k < c.xs.size(); ++k)
            EXPECT_FLOAT_EQ(curve_eval_cached(c.keys, cursor, c.xs[k], 7.0f), c.expected[k])
                << c.name << " at " << c.xs[k];
    }
}

TEST(ParticleCurves, WalkTellsWhenXRanPastTheEnd)
{
    const std::vector<CurveKey> keys = {{0.0f, 30.0f}, {2.0f, 0.0f}, {-1.0f, 0.0f}};
    std::uint8_t cursor[2] = {};
    // Reaching the last key's time exactly does not yet count as past the end.
    EXPECT_FALSE(curve_walk_cached(keys, cursor, 2.0f).past_end);
    const CurveWalk past = curve_walk_cached(keys, cursor, 3.0f);
    EXPECT_TRUE(past.past_end);
    EXPECT_EQ(past.value, 0.0f);
    // The cursor now rests on the last real key, index 1, and the end key, index 2.
    EXPECT_EQ(cursor[0], 1);
    EXPECT_EQ(cursor[1], 2);
}

TEST(ParticleCurves, ColourCurveTruncatesAndKeepsTheLowByte)
{
    const std::vector<ColorKey> ramp = {{0.0f, 0}, {10.0f, 255}, {-1.0f, 0}};
    std::uint8_t cursor[2] = {};
    // Halfway the blend is 127.5, so rounding to nearest would give 128 here.
    EXPECT_EQ(color_curve_eval_cached(ramp, cursor, 5.0f, -1), 127);
    EXPECT_EQ(color_curve_eval_cached(ramp, cursor, 10.0f, -1), 255);
    EXPECT_EQ(color_curve_eval_cached(ramp, cursor, 50.0f, -1), 255);
    // Only the keys' low bytes count: 0x1FF is 255 and 0x100 is 0.
    const std::vector<ColorKey> wide = {{0.0f, 0x1FF}, {10.0f, 0x100}, {-1.0f, 0}};
    std::uint8_t c2[2] = {};
    EXPECT_EQ(color_curve_eval_cached(wide, c2, 0.0f, -1), 255);
    EXPECT_EQ(color_curve_eval_cached(wide, c2, 5.0f, -1), 127);
    // Before the first key, the first key's level.
    const std::vector<ColorKey> low = {{0.0f, 0}, {10.0f, 10}, {-1.0f, 0}};
    std::uint8_t c3[2] = {};
    // Extending the ramp backwards would give -5, whose low byte is 251.
    EXPECT_EQ(color_curve_eval_cached(low, c3, -5.0f, -1), 0);
    std::uint8_t c4[2] = {};
    EXPECT_EQ(color_curve_eval_cached({}, c4, 5.0f, 42), 42);
}

TEST(ParticleCurves, CurveInputSources)
{
    Particle p;
    p.age = 6;
    p.clock = 40;
    p.life = 24;
    EXPECT_EQ(particle_curve_input(p, 0), 0.0f);
    EXPECT_EQ(particle_curve_input(p, 1), 6.0f);
    EXPECT_EQ(particle_curve_input(p, 2), 40.0f);
    // Source 3 is the age in percent of the life, 100 x 6 / 24 = 25, and source -1 reads the same.
    EXPECT_EQ(particle_curve_input(p, 3), 25.0f);
    EXPECT_EQ(particle_curve_input(p, -1), 25.0f);
    // A life of 0 cannot be divided by, so the particle reads as fully elapsed.
    p.life = 0;
    EXPECT_EQ(particle_curve_input(p, 3), 100.0f);
}

TEST(ParticleCurves, AxisAngleAgreesWithTheAxisRotations)
{
    const float angles[] = {0.0f, 0.3f, -1.2f, std::numbers::pi_v<float>};
    for (const float a : angles) {
        Mat4 x;
        Mat4 y;
        Mat4 z;
        mat4_rotation_x(x, a);
        mat4_rotation_y(y, a);
        mat4_rotation_z(z, a);
        // The axes have lengths 2, 0.5 and 3, so the results match the plain rotations only if the
        // axis is normalised first.
        const Mat4 got[] = {mat4_axis_angle({2, 0, 0}, a), mat4_axis_angle({0, 0.5f, 0}, a),
                            mat4_axis_angle({0, 0, 3}, a)};
        const Mat4* want[] = {&x, &y, &z};
        for (int k = 0; k < 3; ++k)
            for (std::size_t i = 0; i < 16; ++i)
                EXPECT_NEAR(got[k][i], (*want[k])[i], 1e-6f)
                    << "axis " << k << " angle " << a << " element " << i;
    }
    // About the diagonal by a third of a turn the axes cycle: x to y.
    const Vec3f turned =
        mat4_transform_vector({1, 0, 0}, mat4_axis_angle({1, 1, 1}, 2.0f * std::numbers::pi_v<float> / 3.0f));
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
}

} // namespace
