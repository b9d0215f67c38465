/*
 * Checks which sprites options_pages_draw submits for a given options state. Each test fills in
 * page, focus, cursor or scroll on a fresh OptionsHarness, draws, and reads the result back by
 * texture number through sprites_of, or from the draw list itself. No input is stepped, so fields
 * a test leaves alone keep the harness's defaults. Expected positions follow one grid: item rows
 * start at y 98 and are 26 apart, and tabs start at 98 and are 43 apart.
 */
#include "frontend/pc_config/options_pages_draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/options_harness.h"
#include "ui/text/ui_glyph_codes.h"

namespace {

using frontend_test::OptionsHarness;

// The first piece of each sliced bar of a texture (its left cap), by its y.
std::vector<float> bar_rows(const OptionsHarness& h, int texture)
{
    // One y is kept per bar, in the order sprites_of gives them. Callers compare whole vectors, so
    // an extra bar, a missing one or a changed order fails the test.
    std::vector<float> ys;
    for (const ui_test::SeenSprite& s : h.sprites_of(texture)) {
        if (s.x == 252.0f && s.src_x0 == 0.0f)
            ys.push_back(s.y);
    }
    return ys;
}

TEST(OptionsPagesDraw, RowsBarsArrowsAndTheCursorRow)
{
    OptionsHarness h;
    h.front_end.options.page = 2; // SOUND: 6 items, three bars
    h.front_end.options.items_focus = true;
    h.front_end.options.cursor = 1;
    options_pages_draw(h.front_end, h.ui, true);
    // Row n sits at 98 + 26 * n, so six items end at 98 + 26 * 5 = 228.
    EXPECT_EQ(bar_rows(h, 1597), (std::vector<float>{98, 124, 150, 176, 202, 228}));
    EXPECT_EQ(bar_rows(h, 1598), (std::vector<float>{124})) << "the cursor row only";
    const std::vector<ui_test::SeenSprite> lit_left = h.sprites_of(1589);
    ASSERT_EQ(lit_left.size(), 1u);
    EXPECT_EQ(lit_left[0].x, 448.0f);
    // Arrows sit 8 below the top of their row, here row 1 at 124.
    EXPECT_EQ(lit_left[0].y, 124.0f + 8.0f);
    EXPECT_EQ(lit_left[0].blend, 261);
    EXPECT_NE(lit_left[0].flags & 0x2000u, 0u);
    // The three volume bars fill to their values: 100 of 100 at 8.5.
    const std::vector<ui_test::SeenSprite> fills = h.sprites_of(2523);
    // ASSERT rather than EXPECT, because the lines below index into the vector and an empty one
    // would be read out of bounds.
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].x, 510.0f);
    EXPECT_EQ(fills[0].y, 98.0f + 12.0f);
    EXPECT_FLOAT_EQ(fills[0].scale_x, 8.5f);
    EXPECT_EQ(fills[0].blend, 260);
}

// music_volume is the stored number, not the percentage shown: 128 has to come out as 50 and 383
// as 150, which fits 256 standing for 100. fills counts the fill sprites of the whole page, so a
// hidden music bar lowers it from 2 to 1. scale is compared only when fills is 2, so the negative
// case's 0.0f is not read.
struct BarCase {
    const char* name;
    int music_volume;
    int fills;
    float scale;
};

TEST(OptionsPagesDraw, BarsClampAtAHundredAndNegativeValuesAreText)
{
    const std::vector<BarCase> cases = {
        {"150 draws a full bar", 383, 2, 8.5f},
        {"half", 128, 2, 50.0f * 8.5f / 100.0f},
        {"negative: no bar", -30, 1, 0.0f},
    };
    for (const BarCase& c : cases) {
        OptionsHarness h;
        h.front_end.options.in_fight = true;
        h.front_end.options.page = 7;
        // The volumes of page 7 are set in h.options, which is a different object from the screen
        // state in h.front_end.options.
        h.options.music_volume = c.music_volume;
        h.options.effects_volume = 0;
        options_pages_draw(h.front_end, h.ui, true);
        const std::vector<ui_test::SeenSprite> fills = h.sprites_of(2523);
        ASSERT_EQ(int(fills.size()), c.fills) << c.name;
        if (c.fills == 2) {
            // The music bar is on row 1: 98 + 26 = 124, with the fill 12 below the row's top.
            EXPECT_EQ(fills[0].y, 124.0f + 12.0f) << c.name;
            // Full scale is 8.5 for 100, so half gives 50 * 8.5 / 100 = 4.25, while 150 is held at
            // 8.5 instead of growing to 12.75.
            EXPECT_FLOAT_EQ(fills[0].scale_x, c.scale) << c.name;
        }
    }
}

TEST(OptionsPagesDraw, ButtonConfigIsGreyedWithoutArrows)
{
    OptionsHarness h;
    h.front_end.options.in_fight = true;
    h.front_end.options.page = 7;
    options_pages_draw(h.front_end, h.ui, true);
    std::vector<float> arrow_rows;
    for (const ui_test::SeenSprite& s : h.sprites_of(1588))
        arrow_rows.push_back(s.y - 8.0f);
    // Taking the 8 off again turns arrow positions into row tops. The list stops at 202, so the
    // row at 228 has to be drawn without a left arrow.
    EXPECT_EQ(arrow_rows, (std::vector<float>{98, 124, 150, 176, 202})) << "no arrows on row 5";
    // The backdrop over the fight.
    const std::vector<ui_test::SeenSprite> sheet = h.sprites_of(3708);
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0].x, -32.0f);
    EXPECT_EQ(sheet[0].scale_x, 22.0f);
    EXPECT_EQ(sheet[0].scale_y, 17.0f);
    EXPECT_EQ(sheet[0].blend, 0);
    EXPECT_EQ(sheet[0].color, 0xa0000000u);
    EXPECT_NE(sheet[0].flags & 0x10000000u, 0u);
    EXPECT_TRUE(h.sprites_of(2514).empty());
}

// Ten rows fit on the screen, so a lower mark is expected while scroll + 10 is less than the item
// count. Page 1 shows it at scroll 0 and loses it at 1, which means 11 items; page 4 has nothing
// left below at 26, so at most 36.
struct ScrollMarkCase {
    int page;
    int scroll;
    bool upper;
    bool lower;
};

TEST(OptionsPagesDraw, ScrollMarksPastTenItems)
{
    const std::vector<ScrollMarkCase> cases = {
        {1, 0, false, true}, {1, 1, true, false},  {3, 0, false, false},
        {4, 20, true, true}, {4, 26, true, false},
    };
    for (const ScrollMarkCase& c : cases) {
        OptionsHarness h;
        h.front_end.options.page = c.page;
        h.front_end.options.scroll = c.scroll;
        options_pages_draw(h.front_end, h.ui, false);
        const std::vector<ui_test::SeenSprite> up = h.sprites_of(3171);
        const std::vector<ui_test::SeenSprite> down = h.sprites_of(3170);
        EXPECT_EQ(!up.empty(), c.upper) << c.page << " " << c.scroll;
        EXPECT_EQ(!down.empty(), c.lower) << c.page << " " << c.scroll;
        // A wrong presence is already reported above; the check here only keeps up[0] from reading
        // an empty vector.
        if (!up.empty()) {
            EXPECT_EQ(up[0].y, 84.0f);
        }
        if (!down.empty()) {
            EXPECT_EQ(down[0].y, 358.0f);
        }
    }
}

TEST(OptionsPagesDraw, CalibratingDrawsTheDialsInsteadOfRows)
{
    OptionsHarness h;
    h.front_end.options.page = 1;
    h.front_end.options.items_focus = true;
    h.front_end.options.calibrating = true;
    options_pages_draw(h.front_end, h.ui, true);
    EXPECT_TRUE(h.sprites_of(1597).empty());
    // The same page shows this mark at scroll 0 when it is not calibrating, so its absence here
    // comes from the calibration view.
    EXPECT_TRUE(h.sprites_of(3170).empty());
    EXPECT_TRUE(h.sprites_of(1588).empty());
    EXPECT_EQ(h.sprites_of(1392).size(), 2u);
    EXPECT_EQ(
        h.front_end.options.help_cache,
        "Let go of both sticks and triggers, then press A. B goes back, Y or Delete puts this pad back as it "
        "came.");
}

TEST(OptionsPagesDraw, TheCheatsPageLightsTheGameTab)
{
    // Page 10 has no tab of its own and borrows the one at index 5, at 98 + 43 * 5 = 313. Both
    // focus values run because the tab must stay lit either way and only the pulse flag may
    // differ.
    for (const bool tabs_focus : {true, false}) {
        OptionsHarness h;
        h.front_end.options.page = 10;
        h.front_end.options.items_focus = !tabs_focus;
        options_pages_draw(h.front_end, h.ui, true);
        std::vector<float> lit;
        bool pulsing = false;
        for (const ui_test::SeenSprite& s : h.sprites_of(2109)) {
            if (s.x == 46.0f) {
                lit.push_back(s.y);
                pulsing = (s.flags & 0x2000u) != 0;
            }
        }
        EXPECT_EQ(lit, (std::vector<float>{98.0f + 43.0f * 5.0f})) << tabs_focus;
        EXPECT_EQ(pulsing, tabs_focus) << "the tab pulses while the tabs take input";
    }
}

// The first two cases are both in a fight and differ only in music_return_to_sound, which shows
// that the return to SOUND wins over the pause text.
struct HelpCase {
    const char* name;
    bool in_fight;
    bool music_return_to_sound;
    int page;
    const char* help;
};

TEST(OptionsPagesDraw, TabHelpTexts)
{
    const std::vector<HelpCase> cases = {
        {"EXIT back to SOUND", true, true, 6, "Return to SOUND."},
        {"EXIT in the overlay", true, false, 6, "Return to the pause."},
        {"EXIT plain", false, false, 6, "Return to the options."},
        {"SOUND", false, false, 2, "Set the PC's volumes over the original's."},
    };
    for (const HelpCase& c : cases) {
        OptionsHarness h;
        h.front_end.options.in_fight = c.in_fight;
        h.front_end.options.music_return_to_sound = c.music_return_to_sound;
        h.front_end.options.page = c.page;
        options_pages_draw(h.front_end, h.ui, true);
        EXPECT_EQ(h.front_end.options.help_cache, c.help) << c.name;
    }
}

TEST(OptionsPagesDraw, TheHelpLineIsLaidOutOnlyWhenItsTextChanges)
{
    OptionsHarness h;
    // A reference, so the changes below reach the state that the next draw reads.
    OptionsScreenState& s = h.front_end.options;
    s.page = 0;
    // At cadence 60 the line scrolls one pixel a draw; setting it up again restarts it.
    options_pages_draw(h.front_end, h.ui, true);
    options_pages_draw(h.front_end, h.ui, true);
    EXPECT_EQ(s.help_box.scroll, 2);
    EXPECT_EQ(s.help_cache, "Set the window, the resolution, the frame rate and the HUD's width and size.");
    s.page = 1;
    options_pages_draw(h.front_end, h.ui, true);
    // The new text restarted the line at 0 and this draw moved it to 1; without a new layout it
    // would read 3.
    EXPECT_EQ(s.help_box.scroll, 1);
    // The bindings action rows share one help: moving between them lays nothing out again.
    s.page = 4;
    s.items_focus = true;
    s.cursor = 1;
    options_pages_draw(h.front_end, h.ui, true);
    EXPECT_EQ(s.help_box.scroll, 1);
    s.cursor = 2;
    // Draws append to the list, so it is emptied to let the glyph loop see the last draw alone.
    h.ui.draw_list.clear();
    options_pages_draw(h.front_end, h.ui, true);
    EXPECT_EQ(s.help_box.scroll, 2);
    std::size_t help_glyphs = 0;
    for (const SpriteQuad& q : h.ui.draw_list) {
        if (q.key == kGlyphFontKey && q.y == 72.0f) {
            ++help_glyphs;
            EXPECT_EQ(q.color, 0xfff0f0f0u);
            EXPECT_EQ(q.blend, 263);
        }
    }
    // Without a minimum count the colour and blend checks would pass when no glyph matched the
    // filter.
    EXPECT_GT(help_glyphs, 10u);
}

} // namespace
