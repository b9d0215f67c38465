/*
 * Loads the camera rail of one stage and checks its points, in 16.16, and its zones. The loader
 * picks the forms whose number equals the requested stage, appends their points and writes their
 * zones from slot 0. It returns no status, so a missing table shows as an empty record with the
 * stage number set.
 */
#include "world_loaders/stage_camera_rails.h"

#include <gtest/gtest.h>

#include <string>

#include "world/data/camera_rails.h"
#include "world_loaders/core_pack_fixture.h"

namespace {

// ASSERT leaves just this helper, so after a failed write the calling test goes on with a record
// that was never loaded.
void load_rails_text(const std::string& text, std::int32_t stage, CameraRails& rails)
{
    CorePackFixture fx;
    std::string error;
    ASSERT_TRUE(fx.write({{"camera_rails.sexp", text}}, error)) << error;
    load_stage_camera_rails(rails, fx.pack, stage);
}

TEST(StageCameraRails, OnlyTheStagesFormIsRead)
{
    CameraRails rails;
    load_rails_text("; (rails MODE (points (x y z) ...) (zones (first end) x5)), port frame\n"
                    "(rails 0 (points (9 9 9)) (zones (0 1)))\n"
                    "(rails 3 (points (1.5 -2 0.25) (4 5 6)) (zones (0 1) (1 2)))\n",
                    3, rails);
    EXPECT_EQ(rails.stage, 3);
    ASSERT_EQ(rails.points.size(), 2u);
    // 1.5, -2 and 0.25 times 65536. The form for stage 0 comes first in the text, so taking the
    // first form would give 9s.
    EXPECT_EQ(rails.points[0], (fixed::Vec3{98304, -131072, 16384}));
    EXPECT_EQ(rails.points[1], (fixed::Vec3{4 << 16, 5 << 16, 6 << 16}));
    EXPECT_EQ(rails.zones[0].first, 0);
    EXPECT_EQ(rails.zones[0].end, 1);
    EXPECT_EQ(rails.zones[1].first, 1);
    EXPECT_EQ(rails.zones[1].end, 2);
    // Zones the form doesn't list are zero.
    EXPECT_EQ(rails.zones[2].end, 0);
}

TEST(StageCameraRails, StageNumbersTakeTheirBasePrefix)
{
    const struct {
        const char* number;
        std::int32_t stage;
        bool matches;
    } cases[] = {
        {"0x3", 3, true}, {"0b11", 3, true},  {"03", 3, true}, {"3", 3, true},
        {"011", 9, true}, {"011", 11, false}, {"4", 3, false},
    };
    for (const auto& c : cases) {
        CameraRails rails;
        load_rails_text(std::string("(rails ") + c.number + " (points (1 2 3)))", c.stage, rails);
        // A leading zero means octal: 011 is 8 + 1 = 9, so it matches stage 9 and not stage 11.
        EXPECT_EQ(rails.points.size(), c.matches ? 1u : 0u) << c.number;
    }
    CameraRails rails;
    load_rails_text("(rails (points (1 2 3)))", 0, rails);
    EXPECT_EQ(rails.points.size(), 1u) << "a missing stage number reads 0";
}

TEST(StageCameraRails, FiveZonesAtMostAndLaterFormsRestartThem)
{
    CameraRails rails;
    load_rails_text("(rails 1 (points (1 1 1)) (zones (0 1) (1 2) (2 3) (3 4) (4 5) (5 6)))\n"
                    "(rails 1 (points (2 2 2) oops) (zones (7 8)))\n",
                    1, rails);
    // One point from each form; the atom oops is skipped.
    ASSERT_EQ(rails.points.size(), 2u);
    EXPECT_EQ(rails.points[1], (fixed::Vec3{2 << 16, 2 << 16, 2 << 16}));
    EXPECT_EQ(rails.zones[0].first, 7) << "the second form's zones replace from zone 0";
    EXPECT_EQ(rails.zones[0].end, 8);
    // The second form lists one zone, so zones 1 to 4 keep the first form's values. The first
    // form's sixth zone, (5 6), has no slot and is dropped.
    EXPECT_EQ(rails.zones[1].first, 1);
    EXPECT_EQ(rails.zones[4].first, 4);
    EXPECT_EQ(rails.zones[4].end, 5);
}

TEST(StageCameraRails, MissingTableLeavesAnEmptyRecord)
{
    CorePackFixture fx;
    std::string error;
    ASSERT_TRUE(fx.write({{"other.sexp", "(x)"}}, error)) << error;
    CameraRails rails;
    // Old contents that the call must clear although there is no table to read.
    rails.points.push_back({1, 2, 3});
    rails.zones[2] = {4, 5};
    load_stage_camera_rails(rails, fx.pack, 6);
    EXPECT_EQ(rails.stage, 6);
    EXPECT_TRUE(rails.points.empty());
    for (const CameraRails::Zone& z : rails.zones) {
        EXPECT_EQ(z.first, 0);
        EXPECT_EQ(z.end, 0);
    }
}

} // namespace
