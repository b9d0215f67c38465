/*
 * Checks how a keyed curve is evaluated at a fixed-point time, for ordinary motion curves and for
 * camera curves, whose keys may be negative. The curve kind decides both the interpolation and how
 * many values belong to a key. Tables of curves and times are run through track_sample: first
 * simple shapes, then extreme inputs where clamping decides the result, then linear rows with
 * tabulated answers. The lookup of a fighter model by id is checked along the way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "world/data/battle_data.h"
#include "world/data/motion_curve.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"

namespace {

using fixed::kOne;

// Keys are whole time units while sample times are 16.16, so key 10 is reached at 10 x 65536. The
// values begin with a block for time 0, so a linear curve has one value more than it has keys.
MotionCurve curve(std::int32_t kind, std::vector<std::uint16_t> keys, std::vector<std::int32_t> values)
{
    MotionCurve c;
    c.kind = kind;
    c.keys = std::move(keys);
    c.values = std::move(values);
    // Without this mark the curve samples as 0 whatever it holds.
    c.present = 1;
    return c;
}

TEST(TrackSample, KindsAndSegments)
{
    struct Case {
        const char* what;
        MotionCurve c;
        std::int32_t t;
        std::int32_t value;
    };
    // Past the last key the last segment is extended: 10 to 30 over ten units, at 25, gives 10 +
    // 15 x 2 = 40. A missing end value counts as 0, so halfway down from 10 is 5. The early smooth
    // sample separates smooth from linear: 3 x 0.2^2 - 2 x 0.2^3 = 0.104 of the way, about 1.04,
    // and rounded products bring it to 68156.
    const Case cases[] = {
        {"linear mid", curve(0x4000, {10}, {0, 10 * kOne}), 5 * kOne, 5 * kOne},
        {"smooth mid", curve(0x6000, {10}, {0, 10 * kOne}), 5 * kOne, 5 * kOne},
        {"smooth early", curve(0x6000, {10}, {0, 10 * kOne}), 2 * kOne, 68156},
        {"at a key", curve(0x4000, {10, 20}, {0, 10 * kOne, 30 * kOne}), 10 * kOne, 10 * kOne},
        {"second segment", curve(0x4000, {10, 20}, {0, 10 * kOne, 30 * kOne}), 15 * kOne, 20 * kOne},
        {"after the last key", curve(0x4000, {10, 20}, {0, 10 * kOne, 30 * kOne}), 25 * kOne, 40 * kOne},
        {"end block missing", curve(0x4000, {10, 20}, {0, 10 * kOne}), 15 * kOne, 5 * kOne},
        {"step", curve(0x2000, {10, 20}, {7, 8, 9}), 15 * kOne, 8},
        {"constant", curve(0, {10, 20}, {7, 8, 9}), 15 * kOne, 7},
        {"constant of nothing", curve(0, {}, {}), 15 * kOne, 0},
        {"no keys", curve(0x4000, {}, {3 * kOne}), 15 * kOne, 3 * kOne},
        {"one tangent, flat", curve(0x8000, {10}, {0, 0, 10 * kOne, 0}), 5 * kOne, 5 * kOne},
        {"two tangents, flat", curve(0xC000, {10}, {0, 0, 0, 10 * kOne, 0, 0}), 5 * kOne, 5 * kOne},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(track_sample(c.c, c.t), c.value) << c.what;
    }
    MotionCurve absent = curve(0x4000, {10}, {0, 10 * kOne});
    absent.present = 0;
    EXPECT_EQ(track_sample(absent, 5 * kOne), 0);

    BattleData d;
    // The id 9 appears twice to fix the rule that the first match wins; an unknown id gives a null
    // pointer.
    for (const std::int32_t id : {4, 9, 9}) {
        d.fighter_models.emplace_back().id = id;
    }
    EXPECT_EQ(build_pose_find(d, 9), &d.fighter_models[1]);
    EXPECT_EQ(build_pose_find(d, 5), nullptr);
}

// Extreme key values and times far from the segment: every product is rounded and
// saturated, never wrapped through 64 bits (which flips a term's sign). Expected
// values worked out with exact integers, each product clamped to the int32 range.
TEST(TrackSample, ExtremeValuesSaturateInsteadOfWrapping)
{
    struct Case {
        const char* what;
        MotionCurve c;
        std::int32_t t;
        std::int32_t value;
    };
    // In the linear row far past the key, the climb is clamped to INT32_MAX before INT32_MIN is
    // added, leaving -1. In the smooth middle row the exact midpoint would be about zero, but
    // clamping the separate products leaves three quarters of INT32_MAX, so regrouping the terms
    // would change the result.
    const Case cases[] = {
        {"smooth far past", curve(0x6000, {1}, {INT32_MAX, INT32_MIN}), INT32_MAX, INT32_MAX},
        {"smooth far before", curve(0x6000, {1}, {INT32_MIN, INT32_MAX}), INT32_MIN, -1},
        {"smooth extreme mid", curve(0x6000, {2}, {INT32_MAX, INT32_MIN}), 65536, 1610612735},
        {"linear far past", curve(0x4000, {1}, {INT32_MIN, INT32_MAX}), INT32_MAX, -1},
        {"linear far before", curve(0x4000, {1}, {INT32_MIN, INT32_MAX}), INT32_MIN, INT32_MIN},
        {"one tangent far past", curve(0x8000, {1}, {0, INT32_MAX, INT32_MIN, 0}), INT32_MAX, INT32_MAX},
        {"one tangent b far past", curve(0xA000, {1}, {INT32_MAX, INT32_MIN, INT32_MIN, 0}), INT32_MAX,
         2147483646},
        {"two tangents far past", curve(0xC000, {1}, {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, 0, 0}),
         INT32_MAX, INT32_MAX},
        {"next-key tangent far past", curve(0xE000, {1}, {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX}),
         INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(track_sample(c.c, c.t), c.value) << c.what;
    }
}

// Linear samples against an exact model: the quotient is clamped to 32 bits before the
// start value is added, for products within 64 bits (motion curves) and beyond them
// (camera curves with negative key times).
TEST(TrackSample, LinearMatchesExactModel)
{
    struct Case {
        bool camera;
        std::vector<std::int32_t> keys;
        std::vector<std::int32_t> values;
        std::int32_t t;
        std::int32_t value;
    };
    const Case cases[] = {
#include "world/fighter/linear_sample_expected.inc"
    };
    for (const Case& c : cases) {
        // The flag picks the curve type, as motion keys are unsigned 16-bit and cannot hold a
        // negative time. Rows without it must keep their keys within 0 to 65535 or the conversion
        // would change them.
        if (c.camera) {
            SceneCameraCurve<std::int32_t> camera;
            camera.kind = 0x4000;
            camera.times.assign(c.keys.begin(), c.keys.end());
            camera.values = c.values;
            camera.present = 1;
            EXPECT_EQ(track_sample(camera, c.t), c.value) << "camera curve at " << c.t;
        } else {
            const MotionCurve motion =
                curve(0x4000, std::vector<std::uint16_t>(c.keys.begin(), c.keys.end()), c.values);
            EXPECT_EQ(track_sample(motion, c.t), c.value) << "motion curve at " << c.t;
        }
    }
}

} // namespace
