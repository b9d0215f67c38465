#include "frontend/versus/vs_entry_draw.h"

#include <gtest/gtest.h>

#include "frontend/versus/vs_harness.h"
#include "ui/layouts/layout_table.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui_frame.h"

namespace {

using vs_test::VsHarness;

constexpr std::int32_t kVsDrawFirstTexture = 100;

// Rows 0..120 of the sprite table as textures 100.. of 40 x 20 at (50, 60), and seat 0's
// list at (100, 300) clipped to 0..640.
void vs_draw_layout(VsHarness& v, std::uint32_t row_flags = 0)
{
    ui_test::seed_texture_sizes(v.ui(), 300, 40.0f, 20.0f);
    LayoutTable rows;
    rows.name = "vs_sprites_2";
    rows.va = 0x100;
    for (std::int32_t r = 0; r <= 120; ++r)
        rows.sprites.push_back(
            LayoutSprite{kVsDrawFirstTexture + r, 50.0f, 60.0f, 257, 0xFFFFFFFFu, 1.0f, row_flags});
    LayoutTable list;
    list.name = "vs_list_places";
    list.va = 0x1FFB78;
    list.values = {100, 300};
    LayoutTable clip;
    clip.name = "vs_list_clips";
    clip.va = 0x1FFB98;
    clip.values = {0, 640};
    v.ui().layouts["vs_mode"] = {rows, list, clip};
    ui_begin_frame(v.ui());
}

TEST(VsEntryDraw, AScaledRowKeepsItsAnchorInPlace)
{
    struct Case {
        std::int32_t anchor;
        float x;
        float y;
    };
    const Case cases[] = {
        {0, 60.0f, 65.0f}, {1, 70.0f, 70.0f}, {2, 50.0f, 70.0f}, {3, 70.0f, 60.0f}, {4, 50.0f, 60.0f}};
    for (const Case& c : cases) {
        VsHarness v;
        vs_draw_layout(v);
        vs_sprite_draw_scaled(v.ui(), 8, c.anchor, 0xFFFEB000u, true, 0.5f, 0.5f);
        const auto seen = ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + 8);
        ASSERT_EQ(seen.size(), 1u) << c.anchor;
        EXPECT_FLOAT_EQ(seen[0].x, c.x) << c.anchor;
        EXPECT_FLOAT_EQ(seen[0].y, c.y) << c.anchor;
        EXPECT_FLOAT_EQ(seen[0].scale_x, 0.5f);
        EXPECT_EQ(seen[0].color & 0xFFFFFFu, 0xFEB000u) << "the colour given";
    }
    VsHarness v;
    vs_draw_layout(v, kSpriteCentred);
    vs_sprite_draw_scaled(v.ui(), 8, 1, 0, false, 0.5f, 0.5f);
    vs_sprite_draw_scaled(v.ui(), 9, 1, 0, false, 0.0f, 1.0f);
    vs_sprite_draw_scaled(v.ui(), 121, 1, 0, false, 1.0f, 1.0f);
    ASSERT_EQ(ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + 8).size(), 1u);
    EXPECT_FLOAT_EQ(ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + 8)[0].x, 50.0f)
        << "a centred row stays";
    EXPECT_TRUE(ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + 9).empty())
        << "no scale, nothing drawn";
}

TEST(VsEntryDraw, TheListSlotsSlideAndTheHighlightPulsesUntilReady)
{
    struct Case {
        std::int32_t slide;
        float slide_time;
        std::uint8_t ready;
        float offset;
        bool highlight;
        bool pulse;
    };
    const Case cases[] = {{0, 0.0f, 0, 0.0f, true, true},
                          {0, 0.0f, 1, 0.0f, true, false},
                          {1, 2.0f, 0, 23.75f, false, false},
                          {4, 1.0f, 0, 11.875f, false, false}};
    for (const Case& c : cases) {
        VsHarness v;
        vs_draw_layout(v);
        VsSeatPanel& panel = v.vs().panels[0];
        panel.cursor = 1;
        panel.slide = c.slide;
        panel.slide_time = c.slide_time;
        panel.ready = c.ready;
        vs_panel_machine_draw(v.fe(), v.ui(), 0, 1.0f);
        // Stock choices 0..2 in slots 1..3.
        for (std::int32_t choice = 0; choice < 3; ++choice) {
            const auto seen = ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + 98 + 2 * choice);
            ASSERT_EQ(seen.size(), 1u) << choice;
            EXPECT_FLOAT_EQ(seen[0].x, 100.0f + 60.0f * float(choice + 1) + c.offset)
                << choice << " " << c.slide;
            EXPECT_FLOAT_EQ(seen[0].y, 300.0f);
        }
        const auto lit = ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + 101);
        ASSERT_EQ(lit.size(), c.highlight ? 1u : 0u) << c.slide;
        if (c.highlight) {
            EXPECT_EQ((lit[0].flags & kSpritePulseHigh) != 0, c.pulse) << int(c.ready);
        }
        const std::uint32_t right_tint = ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + 52)[0].color;
        EXPECT_EQ(right_tint & 0xFFFFFFu, c.slide == 3 || c.slide == 4 ? 0xFEB000u : 0xFFFFFFu);
    }
}

TEST(VsEntryDraw, TheArrowsGrowAndTheSlotsFadeWithTheStatusAlpha)
{
    VsHarness v;
    vs_draw_layout(v);
    vs_panel_machine_draw(v.fe(), v.ui(), 0, 0.5f);
    for (const std::int32_t arrow : {48, 52}) {
        const auto seen = ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + arrow);
        ASSERT_EQ(seen.size(), 1u) << arrow;
        EXPECT_FLOAT_EQ(seen[0].scale_y, 0.5f) << arrow;
    }
    for (const std::int32_t slot : {98, 99, 100, 102}) {
        const auto seen = ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + slot);
        ASSERT_EQ(seen.size(), 1u) << slot;
        EXPECT_FLOAT_EQ(seen[0].scale_y, 1.0f) << "a list slot keeps its size, " << slot;
    }
    // The slots fade in with the status instead.
    for (const SpriteQuad& quad : v.ui().draw_list) {
        if (quad.key == kSpriteKeyBase + kVsDrawFirstTexture + 98) {
            EXPECT_FLOAT_EQ(quad.alpha, 0.5f);
        }
    }
}

// The notice is drawn in its seat's turn of the choosing: also on the update whose accept
// closes it, and not while the quit box is up.
TEST(VsEntryDraw, TheNoticeIsDrawnInItsSeatsTurnOfTheChoosing)
{
    VsHarness v;
    v.keep_machine("a", false);
    vs_draw_layout(v);
    v.run_to_joining();
    v.join_pads({0, 1});
    v.run_to_machine_choice();
    ASSERT_EQ(v.vs().panels[0].notice, 1);
    ASSERT_EQ(v.vs().panels[1].notice, 1);
    v.updates(10);
    ASSERT_FLOAT_EQ(v.vs().panels[0].notice_time, 10.0f);
    ui_begin_frame(v.ui());
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.vs().panels[0].notice, 0);
    const auto closing = ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + 64);
    ASSERT_EQ(closing.size(), 1u) << "drawn before the accept closes it";
    EXPECT_FLOAT_EQ(closing[0].scale_y, 1.0f);
    v.press(0, kPadB);
    v.update();
    ASSERT_EQ(v.vs().vs_sub_step, 6) << "the quit box";
    ui_begin_frame(v.ui());
    v.update();
    EXPECT_EQ(v.vs().panels[1].notice, 1);
    EXPECT_TRUE(ui_test::seen_sprites_of(v.ui(), kVsDrawFirstTexture + 65).empty())
        << "no notice over the quit box";
}

} // namespace
