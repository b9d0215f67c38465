/*
 * Checks that float motion curves are sampled and converted to fixed point, and that slot and
 * track lookups give null instead of reading out of range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "packs/motion_set.h"
#include "world_loaders/motion_set_sampling.h"

namespace {

TEST(MotionSetSampling, FloatCurvesAndClips)
{
    MotionChannel f;
    f.kind = 0x4000;
    f.present = 1;
    f.times = {10};
    f.values = {0.0f, 10.0f};
    EXPECT_FLOAT_EQ(sample_track(f, 5.0f), 5.0f);
    f.kind = 0x6000;
    // Kind 0x6000 eases where 0x4000 is linear: at 2 of 10, u = 0.2 and 3u² - 2u³ = 0.104, times
    // 10.
    EXPECT_NEAR(sample_track(f, 2.0f), 1.04f, 1e-5);
    f.values = {1.5f, -0.00001f, 40000.0f};
    const MotionCurve fixed_curve = motion_curve_from_float(f);
    // 40000 x 65536 is beyond int32 and saturates. -0.00001 scales to -0.655 and gives -1, where
    // truncation would give 0.
    EXPECT_EQ(fixed_curve.values, (std::vector<std::int32_t>{98304, -1, 2147483647}));
    EXPECT_EQ(fixed_curve.keys, f.times);

    MotionSet set;
    set.slot_clips = {1, -1, 5};
    set.clips.resize(2);
    set.clips[1].resize(3);
    EXPECT_EQ(motion_set_clip(set, 0), &set.clips[1]);
    EXPECT_EQ(motion_set_clip(set, 1), nullptr);
    // Slot 2 names clip 5 of two; slot 3 is past the slot list.
    EXPECT_EQ(motion_set_clip(set, 2), nullptr);
    EXPECT_EQ(motion_set_clip(set, 3), nullptr);
    EXPECT_EQ(clip_track(motion_set_clip(set, 0), 2), &set.clips[1][2]);
    EXPECT_EQ(clip_track(motion_set_clip(set, 0), 3), nullptr);
    EXPECT_EQ(clip_track(nullptr, 0), nullptr);
}

} // namespace
