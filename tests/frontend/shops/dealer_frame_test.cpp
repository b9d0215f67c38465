/*
 * Checks the dealer screen's drawing by reading back the sprites left in a recording Ui: the
 * scrolling garage labels, the backdrop strips, the price plate with the logo fade, and the
 * machine menu. A test makes a DealerFrameRig, sets fields of its DealerScreen, calls a draw
 * function and compares position, colour, blend and flags. Label and strip sprites are looked up
 * in the "dealer" layout tables, so the rig fills these with keys of its own, and a seen key tells
 * which garage or strip was drawn. Some draws also move the screen's state on, so a second draw
 * does not start where the first did.
 */
#include "frontend/shops/dealer_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/shops/dealer_screen.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_file.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kDealerTestLabel = 800; // garage g's label is 800 + g
constexpr std::int32_t kDealerTestStrip = 900; // backdrop value i is 900 + i
constexpr std::int32_t kDealerTestArrow = 1207;

LayoutTable dealer_numbers(const char* name, std::vector<double> values)
{
    LayoutTable t;
    t.name = name;
    t.values = std::move(values);
    // Taken from the vector after the move into the table, so the count and the values cannot
    // disagree.
    t.count = std::int32_t(t.values.size());
    return t;
}

LayoutFile dealer_layout()
{
    // Holds just the label and the strip table; their consecutive keys let a test turn a garage or
    // strip number straight into a sprite key.
    LayoutFile layout;
    std::vector<double> labels;
    for (int g = 0; g < 10; ++g)
        labels.push_back(kDealerTestLabel + g);
    layout.push_back(dealer_numbers("dealer_garage_labels", labels));
    std::vector<double> strips;
    for (int i = 0; i < 18; ++i)
        strips.push_back(kDealerTestStrip + i);
    layout.push_back(dealer_numbers("dealer_backdrop_strips", strips));
    return layout;
}

// A dealer frame on a recording Ui with 16 x 16 textures (backdrop strips 100 wide), garages
// 0..4 owned, of which 2 holds a body.
struct DealerFrameRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();
    DealerScreen d;

    DealerFrameRig()
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        // Has to follow the general seeding, whose size it replaces. With strips 100 wide,
        // neighbours stand exactly 100 apart.
        for (int i = 0; i < 18; ++i)
            ui.sheets.images[std::size_t(kDealerTestStrip + i)].rect = {0.0f, 0.0f, 100.0f, 16.0f};
        ui.layouts["dealer"] = dealer_layout();
        // The front end gets a plain pointer; the rig's unique_ptr keeps the ownership.
        front_end.world = world.get();
        front_end.catalogue->bodies.resize(1);
        Garages& g = world->garages;
        g.owned.fill(empty_owned_part());
        g.builds.fill(empty_garage_build());
        // One bit per garage: bits 0 to 4 are set, so garage 5 is the first that is not owned.
        g.unlocked = 0x1F;
        g.owned[0] = empty_owned_part();
        // The body is recorded on both sides: the owned part names garage 2, and the build of
        // garage 2 points back to entry 0.
        g.owned[0].kind = 0;
        g.owned[0].part = 0;
        g.owned[0].garage = 2;
        g.builds[2].body = 0;
        g.selected = -1;
    }
};

// Labels stand 56 apart, with the shown one at x 283 when still, and in these cases the shift is
// distance * step / 8. From 3 to 5 the distance is 112, so step 2 has moved 28 and label 3 is at
// 255. The ten garages form a ring: 9 to 0 is one label, giving 283 - 14 = 269, and not nine
// labels the other way.
TEST(DealerStrip, ScrollsTheShortWayAcrossTheEnds)
{
    struct Case {
        const char* what;
        std::int32_t shown, chosen, step;
        std::vector<std::pair<std::int32_t, float>> labels; // visible labels: garage, x
        float arrow_x;                                      // the orange arrow; 0 none
        bool arrow_mirrored;
    };
    const Case cases[] = {
        {"9 to 0 moves one label left", 9, 0, 2, {{9, 269.0f}, {0, 325.0f}, {1, 381.0f}}, 422.0f, true},
        {"0 to 9 moves one label right", 0, 9, 2, {{9, 241.0f}, {0, 297.0f}, {1, 353.0f}}, 201.0f, false},
        {"3 to 5 two labels left", 3, 5, 2, {{3, 255.0f}, {4, 311.0f}, {5, 367.0f}}, 422.0f, true},
        {"still on 4", 4, 4, 8, {{3, 227.0f}, {4, 283.0f}, {5, 339.0f}, {6, 395.0f}}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DealerFrameRig rig;
        rig.d.strip_shown = c.shown;
        rig.d.strip_garage = c.chosen;
        rig.d.strip_step = c.step;
        dealer_garage_labels_draw(rig.front_end, rig.ui, rig.d, 0);
        for (const auto& [g, x] : c.labels) {
            // The chosen label is also drawn as a highlight on blend 259, so only a copy on blend
            // 258 at the exact place counts.
            bool found = false;
            for (const ui_test::SeenSprite& s : ui_test::seen_sprites_of(rig.ui, kDealerTestLabel + g))
                found = found || (s.blend == 258 && s.x == x && s.y == 218.0f);
            EXPECT_TRUE(found) << "garage " << g << " at " << x;
        }
        // Narrowed by colour, so an arrow drawn with the same sprite in another colour does not
        // disturb the count.
        std::vector<ui_test::SeenSprite> orange;
        for (const ui_test::SeenSprite& s : ui_test::seen_sprites_of(rig.ui, kDealerTestArrow))
            if (s.color == 0xFFFF9400u)
                orange.push_back(s);
        if (c.arrow_x == 0.0f) {
            EXPECT_TRUE(orange.empty());
        } else {
            ASSERT_EQ(orange.size(), 1u);
            EXPECT_EQ(orange[0].x, c.arrow_x);
            // The lit arrow shows the way of travel: at 422 and mirrored when the labels move
            // left, at 201 and unmirrored when they move right.
            EXPECT_EQ((orange[0].flags & kSpriteMirrorX) != 0, c.arrow_mirrored);
            EXPECT_EQ(orange[0].blend, 261);
        }
    }
}

// White needs both the garage's unlocked bit and a build without a body. A garage failing either
// stays dark even when chosen, because its highlight takes the dark colour too.
TEST(DealerStrip, OnlyOwnedEmptyGaragesAreWhiteAndTheChosenOneIsLit)
{
    struct Case {
        std::int32_t garage;
        std::uint32_t colour;
        std::uint32_t lit; // the highlight's colour when chosen
    };
    // 1 owned and empty; 2 owned with a body; 5 not owned.
    const Case cases[] = {
        {1, 0xFFFFFFFFu, 0xFFFF9400u}, {2, 0xFF333333u, 0xFF333333u}, {5, 0xFF333333u, 0xFF333333u}};
    for (const Case& c : cases) {
        for (const std::int32_t flash : {0, 1}) {
            DealerFrameRig rig;
            rig.d.strip_shown = rig.d.strip_garage = c.garage;
            rig.d.strip_step = DealerScreen::kStripStill;
            dealer_garage_labels_draw(rig.front_end, rig.ui, rig.d, flash);
            const std::vector<ui_test::SeenSprite> seen =
                ui_test::seen_sprites_of(rig.ui, kDealerTestLabel + c.garage);
            // The order matters as well as the number: the highlight comes first in the list, then
            // the label itself.
            ASSERT_EQ(seen.size(), 2u) << c.garage;
            EXPECT_EQ(seen[0].blend, 259);
            EXPECT_EQ(seen[0].color, c.lit) << c.garage;
            // The flash argument reaches the highlight alone, as flag 0x2000; the label is drawn
            // without that flag in both rounds.
            EXPECT_EQ((seen[0].flags & 0x2000u) != 0, flash == 1);
            EXPECT_EQ(seen[1].blend, 258);
            EXPECT_EQ(seen[1].color, c.colour) << c.garage;
            EXPECT_EQ(seen[1].flags & 0x2000u, 0u);
        }
    }
}

// Strips run from backdrop_x to both sides until the view is filled. With margin 80 the view goes
// from -80 to 720, so the strip at -30 needs a neighbour at -130, and the one at 570 ends at 670
// and needs one more after it.
TEST(DealerBackdrop, StripsCoverTheViewMargins)
{
    struct Case {
        float margin;
        std::vector<float> xs; // left to right
    };
    const Case cases[] = {
        {0.0f, {-30.0f, 70.0f, 170.0f, 270.0f, 370.0f, 470.0f, 570.0f}},
        {80.0f, {-130.0f, -30.0f, 70.0f, 170.0f, 270.0f, 370.0f, 470.0f, 570.0f, 670.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        DealerFrameRig rig;
        rig.d.dealer = 1;
        rig.d.backdrop_x = -30.0f;
        rig.d.backdrop_phase = 1;
        dealer_backdrop_draw(rig.ui, rig.d, c.margin);
        std::vector<std::pair<float, std::int32_t>> drawn;
        for (int i = 0; i < 18; ++i)
            for (const ui_test::SeenSprite& s : ui_test::seen_sprites_of(rig.ui, kDealerTestStrip + i)) {
                drawn.emplace_back(s.x, i);
                EXPECT_EQ(s.blend, 1);
                EXPECT_EQ(s.color, 0xFF808080u);
                EXPECT_EQ(s.y, 0.0f);
            }
        // The sprites were collected in key order, so they are sorted by x to be compared from
        // left to right. A strip drawn twice or left out shows in the count.
        std::sort(drawn.begin(), drawn.end());
        ASSERT_EQ(drawn.size(), c.xs.size());
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k].first, c.xs[k]) << k;
            // Dealer 1's values 6..9 by position mod 4; position 1 is at -30.
            const std::int32_t position = std::int32_t(std::lround((drawn[k].first + 30.0f) / 100.0f)) + 1;
            // The strip at -130 has position 0 and value 6, the one at -30 has value 7, and at 270
            // position 4 comes back to value 6. Adding 4 before the second remainder keeps a
            // negative position from giving a negative index.
            EXPECT_EQ(drawn[k].second, 6 + ((position % 4) + 4) % 4) << k;
        }
        // The run covers the frame and the margins beside it.
        EXPECT_LE(drawn.front().first, -c.margin);
        EXPECT_GE(drawn.back().first + 100.0f, 640.0f + c.margin);
        // The draw uses the position it finds and moves it half a unit afterwards; the phase stays
        // until a whole strip has gone by.
        EXPECT_EQ(rig.d.backdrop_x, -30.5f);
        EXPECT_EQ(rig.d.backdrop_phase, 1);
    }
}

TEST(DealerBackdrop, ScrollingPastTheFirstStripAdvancesThePhase)
{
    DealerFrameRig rig;
    // Half a unit more makes -100, one full strip: the position returns to 0, and the phase goes
    // from 3 to 0 because it counts modulo 4.
    rig.d.backdrop_x = -99.5f;
    rig.d.backdrop_phase = 3;
    dealer_backdrop_draw(rig.ui, rig.d, 0.0f);
    EXPECT_EQ(rig.d.backdrop_x, 0.0f);
    EXPECT_EQ(rig.d.backdrop_phase, 0);
    // No strip table: nothing drawn, no endless run.
    Ui bare;
    DealerScreen d;
    dealer_backdrop_draw(bare, d, 80.0f);
    EXPECT_TRUE(bare.draw_list.empty());
    // The scroll moves on even when there are no strips to draw.
    EXPECT_EQ(d.backdrop_x, -0.5f);
}

TEST(DealerFrame, ThePlateShowsItsPriceAndTheLogoFadeFollowsIt)
{
    DealerFrameRig rig;
    // Only plate 0 holds a machine; -1 marks the other two as empty.
    rig.d.machines = {0, -1, -1};
    rig.front_end.catalogue->bodies[0].price.mode = 2;
    rig.front_end.catalogue->bodies[0].price.base = 1000;
    rig.front_end.catalogue->bodies[0].price.negative = -1;
    ResolvedBuild build;
    build.body = 0;
    rig.front_end.catalogue->machine_builds.push_back(build);
    // A divisor of 1 keeps the full price, whereas 0 would make the machine free.
    rig.world->story.rules.shop_divisor = 1;
    rig.d.plate = -1;
    dealer_screen_draw(rig.front_end, rig.ui, rig.d, 0);
    // The fade entry is the plate number plus one: plate -1 raises entry 0, and plate 0 raises
    // entry 1 while entry 0 goes back to 0. An eighth is exact in a float, so it can be compared
    // exactly; 0.05 is not and needs the tolerant compare.
    EXPECT_EQ(rig.d.logo_fade[0], 0.125f);
    EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 3723).empty());
    EXPECT_FLOAT_EQ(rig.d.button_fade, 0.05f);
    // Emptied so that the plate found below can only come from the second draw.
    rig.ui.draw_list.clear();
    rig.d.plate = 0;
    dealer_screen_draw(rig.front_end, rig.ui, rig.d, 0);
    EXPECT_EQ(rig.d.logo_fade[0], 0.0f);
    EXPECT_EQ(rig.d.logo_fade[1], 0.125f);
    const std::vector<ui_test::SeenSprite> plate = ui_test::seen_sprites_of(rig.ui, 3723);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].x, 416.0f);
    EXPECT_EQ(plate[0].y, 330.0f);
}

TEST(DealerFrame, TheMachineMenuSprite)
{
    DealerFrameRig rig;
    // No field is set first, so this is the menu's place for a default DealerScreen.
    dealer_machine_menu_draw(rig.ui, rig.d);
    const std::vector<ui_test::SeenSprite> seen = ui_test::seen_sprites_of(rig.ui, 1194);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].x, 187.0f);
    EXPECT_EQ(seen[0].y, 220.0f);
    EXPECT_EQ(seen[0].blend, 258);
}

} // namespace
