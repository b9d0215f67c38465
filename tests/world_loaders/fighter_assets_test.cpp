/*
 * Feeds a hand-written fighter_assets.sexp through a temporary core pack and checks the leg class
 * records and the motion list the loader fills from it. The first part covers conversion to fixed
 * point, limits, and which old values are cleared or kept. The second part covers incomplete
 * tables and a pack without the file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world_loaders/core_pack_fixture.h"
#include "world_loaders/fighter_assets.h"

namespace {

using fixed::kOne;

TEST(FighterAssets, TableForms)
{
    // The list needs 21 motions, numbered 100 to 120 here so that legs[20] must be 120; the table
    // with twenty is refused below.
    std::string motions = "(leg-motions";
    for (int i = 0; i < 21; ++i) {
        motions += " " + std::to_string(100 + i);
    }
    motions += ")";
    const std::string text =
        motions + "\n(motion-timing (leg 2 (1 1.0 2.0 3.0) (0 4 5 6) (2 0.5 1.5 2.5) (0 0 0 0) (0 0 0 0)"
                  " (0 0 0 0) (0 0 0 0) (0 0 0 0) (0 0 0 0) (7 7 7 7)) (leg 21 (9 9 9 9)))\n"
                  "(leg-radius (0 9 3.5) (1 9 -1) (2 9 0.5) (0x14 9 1.25) (-1 9 1))\n"
                  "(leg-root-motion (2 1.5 2.5))\n"
                  "(leg-attachments (leg 2 77 (1 2 3 4 5 6 7) (0.5 0 0 1 0 0 0)))\n"
                  "(model-list (whatever))\n";
    CorePackFixture fx;
    std::string error;
    ASSERT_TRUE(fx.write({{"fighter_assets.sexp", text}}, error)) << error;
    BattleData d;
    // Old values set before the load show the difference between the two tables: timing slots
    // without a row are cleared, attachments without a row are kept.
    d.leg_classes[2].timing[20].phase_end = 99;
    d.leg_classes[2].attachments[5].selector = 42;
    std::vector<std::int32_t> legs;
    ASSERT_TRUE(load_fighter_assets(d, fx.pack, legs, error)) << error;
    EXPECT_EQ(legs.size(), 21u);
    EXPECT_EQ(legs[20], 120);
    const LegClassRecord& c = d.leg_classes[2];
    EXPECT_EQ(c.timing[0].enabled, 1);
    EXPECT_EQ(c.timing[0].phase_b, 2 * kOne);
    EXPECT_EQ(c.timing[2].phase_a, kOne / 2);
    EXPECT_EQ(c.timing[9].enabled, 7);
    EXPECT_EQ(c.timing[20].phase_end, 0); // slots past the row's end become zero
    // Radii are held between 0 and 2.0: 3.5 becomes 0x20000 and -1 becomes 0, while 0.5 and 1.25
    // pass through. The row for class 0x14 lands in class 20, and the row for class -1 does not
    // fail the load.
    EXPECT_EQ(d.leg_classes[0].radius, 0x20000);
    EXPECT_EQ(d.leg_classes[1].radius, 0);
    EXPECT_EQ(c.radius, 0x8000);
    EXPECT_EQ(d.leg_classes[20].radius, 81920);
    EXPECT_EQ(c.root_walk, 98304);
    EXPECT_EQ(c.root_run, 163840);
    // The seven numbers of an attachment split into a = 1, 2, 3, selector = 4 and b = 5, 6, 7; the
    // selector stays a plain integer while the others become fixed point.
    EXPECT_EQ(c.attachments[0].a[2], 3 * kOne);
    EXPECT_EQ(c.attachments[0].selector, 4);
    EXPECT_EQ(c.attachments[0].b[2], 7 * kOne);
    EXPECT_EQ(c.attachments[1].a[0], kOne / 2);
    EXPECT_EQ(c.attachments[5].selector, 42); // untouched

    struct Bad {
        const char* what;
        std::string text;
    };
    std::string short_motions = "(leg-motions";
    for (int i = 0; i < 20; ++i) {
        short_motions += " 1";
    }
    short_motions += ")";
    // All three tables give the same message, even the one whose only fault is its motion count.
    const Bad bad[] = {
        {"no radius", motions + "(leg-root-motion)"},
        {"no root motion", motions + "(leg-radius)"},
        {"twenty motions", short_motions + "(leg-radius)(leg-root-motion)"},
    };
    for (const Bad& b : bad) {
        CorePackFixture bfx;
        ASSERT_TRUE(bfx.write({{"fighter_assets.sexp", b.text}}, error)) << error;
        std::vector<std::int32_t> l;
        EXPECT_FALSE(load_fighter_assets(d, bfx.pack, l, error)) << b.what;
        EXPECT_EQ(error, "tables/fighter_assets.sexp has no leg-radius or leg-root-motion: run gs_extract "
                         "--only fighters");
    }
    CorePackFixture empty;
    ASSERT_TRUE(empty.write({{"other.sexp", "(x)"}}, error)) << error;
    EXPECT_FALSE(load_fighter_assets(d, empty.pack, legs, error));
    EXPECT_NE(error.find("fighter_assets.sexp"), std::string::npos);
}

} // namespace
