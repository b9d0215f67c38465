/*
 * Draws ticker boxes into a Ui that has no window and checks the quads they leave in its draw list
 * and the scroll they leave in the box. A test fills a TickerBox through ui_help_line or
 * ui_text_box, which set text, place and clip, and then calls ui_draw_text_box, which queues the
 * glyphs and moves the scroll on. That order matters, because setting a help line puts the scroll
 * back to 0. The later tests compare whole draw lists, against glyph requests clipped one by one
 * and against a box whose kept glyphs were thrown away.
 */
#include "ui/text/ui_ticker_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "render/renderer.h"
#include "ui/anchors/anchor_screen.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ticker_box.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"

namespace {

// Ten glyphs "A".."J" of advance 10: "ABCDEFGHIJ" is 100 wide.
constexpr const char* kTickerText = "ABCDEFGHIJ";

// Codes 0..9 stand for the ten letters, so an expected code list can be read straight off the
// text. Tests that need uneven glyphs replace advance and left afterwards.
Ui ticker_ui()
{
    Ui ui;
    for (std::int32_t g = 0; g < 10; ++g)
        ui.font.glyphs[std::uint32_t('A' + g)] = g;
    ui.font.advance.assign(10, 10);
    ui.font.left.assign(10, 0);
    return ui;
}

// Sorting by x lets front() and back() be the leftmost and rightmost glyph whatever order the
// copies were queued in. It takes a copy, so the draw list keeps its own order.
std::vector<SpriteQuad> ticker_glyphs(const Ui& ui)
{
    std::vector<SpriteQuad> out;
    for (const SpriteQuad& q : ui.draw_list) {
        if (q.key == kGlyphFontKey)
            out.push_back(q);
    }
    std::sort(out.begin(), out.end(), [](const SpriteQuad& a, const SpriteQuad& b) { return a.x < b.x; });
    return out;
}

TEST(UiTickerBox, HelpLineGeometry)
{
    Ui ui = ticker_ui();
    TickerBox box;
    // A stale scroll, so the 0 expected below can only come from ui_help_line.
    box.scroll = 40;
    ui_help_line(ui, box, "ABC");
    EXPECT_EQ(box.codes, (std::vector<std::int16_t>{0, 1, 2}));
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 72);
    EXPECT_EQ(box.scroll, 0);
    EXPECT_EQ(box.clip_left, 0);
    EXPECT_EQ(box.clip_top, 0);
    EXPECT_EQ(box.clip_right, 640);
    EXPECT_EQ(box.clip_bottom, 480);
}

TEST(UiTickerBox, ScrollWrapsPastTheWidthAtCadenceThirty)
{
    Ui ui = ticker_ui();
    // A draw moves the text by 60 / cadence units, here 2.
    ui.cadence = 30;
    TickerBox box;
    ui_help_line(ui, box, kTickerText);
    std::vector<std::int32_t> seen;
    // The scroll is noted before each draw, which gives 0, 2, .. 100 in 51 rounds. The value after
    // the last draw, noted behind the loop, is the wrapped one: 100 + 2 - 100 = 2.
    for (int update = 0; update < 51; ++update) {
        seen.push_back(box.scroll);
        ui_draw_text_box(ui, box, 0xFFFFFFFFu, 263);
    }
    seen.push_back(box.scroll);
    std::vector<std::int32_t> expected;
    for (std::int32_t s = 0; s <= 100; s += 2)
        expected.push_back(s);
    expected.push_back(2); // 100 stays, 102 wraps
    EXPECT_EQ(seen, expected);

    ui.cadence = 0; // taken as 1: 60 a draw, wrapping
    box.scroll = 50;
    // 50 + 60 = 110 is past the width of 100, so 10 is left.
    ui_draw_text_box(ui, box, 0xFFFFFFFFu, 263);
    EXPECT_EQ(box.scroll, 10);
}

TEST(UiTickerBox, AnEmptyOrZeroWidthTextDrawsNothingAndKeepsItsScroll)
{
    Ui ui = ticker_ui();
    TickerBox box;
    ui_help_line(ui, box, "");
    // Set after ui_help_line, which would put it back to 0.
    box.scroll = 7;
    ui_draw_text_box(ui, box, 0xFFFFFFFFu, 263);
    EXPECT_TRUE(ui.draw_list.empty());
    EXPECT_EQ(box.scroll, 7);
    // The text now has two codes but no width. A width of 0 can neither space the copies nor wrap
    // the scroll, so the draw has to leave before using it. The scroll stays at the 0 the new help
    // line gave it.
    ui.font.advance.assign(10, 0);
    ui_help_line(ui, box, "AB");
    ui_draw_text_box(ui, box, 0xFFFFFFFFu, 263);
    EXPECT_TRUE(ui.draw_list.empty());
    EXPECT_EQ(box.scroll, 0);
}

// On 1280 x 720 the window reaches 106.67 units past each side of the 640 base: the help line's
// clip grows by ceil(106.67 + 32) = 139 on both sides and its copies run unbroken across it.
TEST(UiTickerBox, TheHelpLineCrossesASixteenByNineWindow)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    // 0 and 100 are the two ends of the scroll range and must give the same picture, since the
    // text is 100 wide. 37 starts the window inside another glyph.
    for (const std::int32_t scroll : {0, 37, 100}) {
        SCOPED_TRACE(scroll);
        Ui ui = ticker_ui();
        ui.renderer = &renderer;
        TickerBox box;
        ui_help_line(ui, box, kTickerText);
        box.scroll = scroll;
        ui_draw_text_box(ui, box, 0xFFF0F0F0u, 263);
        const std::vector<SpriteQuad> glyphs = ticker_glyphs(ui);
        ASSERT_FALSE(glyphs.empty());
        // The grown clip runs from 0 - 139 to 640 + 139 = 779. The first and last glyph are cut
        // exactly there, and the loop below shows there is no gap or overlap between them.
        EXPECT_EQ(glyphs.front().x, -139.0f);
        EXPECT_EQ(glyphs.back().x + glyphs.back().w, 779.0f);
        for (std::size_t i = 1; i < glyphs.size(); ++i)
            EXPECT_EQ(glyphs[i].x, glyphs[i - 1].x + glyphs[i - 1].w) << i;
        for (const SpriteQuad& q : glyphs) {
            EXPECT_EQ(q.y, 72.0f);
            EXPECT_EQ(q.blend, 263);
            EXPECT_EQ(q.color, 0xFFF0F0F0u);
            EXPECT_EQ(q.flags, 0u);
        }
        // The glyph at the left edge is the one the scroll puts there: (scroll - 139) mod 100
        // into the text, cut at the edge.
        const std::int32_t into = ((scroll - 139) % 100 + 100) % 100;
        // The glyphs' source cells are 18 apart although the advance is 10. Scroll 0 gives into =
        // 61: glyph 6, one unit in, so 6 * 18 + 1 = 109. Scroll 37 gives 98, so 9 * 18 + 8 = 170.
        // The extra + 100 above is needed because % keeps the sign of a negative left side.
        EXPECT_EQ(glyphs.front().src_x0, float((into / 10) * 18 + into % 10));
    }
}

// Without a renderer the clip is the box's own: a caption of ten cells at x 100 shows 100..262.
TEST(UiTickerBox, GlyphsAreCutToTheClipRectangle)
{
    Ui ui = ticker_ui();
    TickerBox box;
    ui_text_box(ui, box, 100, 30, kTickerText, 100, 30, 262, 48);
    for (int update = 0; update < 130; ++update) {
        // Drawing appends to the list, so without this the glyphs of earlier updates would be
        // mixed in.
        ui.draw_list.clear();
        ui_draw_text_box(ui, box, 0xFFFFFFFFu, 263);
        const std::vector<SpriteQuad> glyphs = ticker_glyphs(ui);
        ASSERT_FALSE(glyphs.empty());
        // The clip is 162 wide and the text 100, so one copy can't fill it. Both edges being met
        // at every scroll shows that the copies follow on from each other.
        EXPECT_EQ(glyphs.front().x, 100.0f) << update;
        EXPECT_EQ(glyphs.back().x + glyphs.back().w, 262.0f) << update;
        for (const SpriteQuad& q : glyphs) {
            EXPECT_GE(q.x, 100.0f);
            EXPECT_LE(q.x + q.w, 262.0f);
            // The clip's rows 30..48 are just the 18 units of a glyph, so nothing is cut in
            // height.
            EXPECT_EQ(q.h, 18.0f);
        }
    }
}

// A ticker end inside the screen follows a ticker-end rule: right by the edge shift.
TEST(UiTickerBox, EndsInsideTheScreenFollowTickerEndRules)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    renderer.settings.hud_width = 100;
    AnchorScreen screen;
    AnchorRule rule;
    // Marks the rule as one for ticker ends. It has no area, so it is this mark and not a position
    // that ties it to the box.
    rule.ticker_end = true;
    rule.kind = kAnchorRight;
    screen.rules.push_back(rule);
    Ui ui = ticker_ui();
    ui.renderer = &renderer;
    // The Ui only points at the screen, which therefore has to outlive the draws.
    ui.anchor_screen = &screen;
    TickerBox box;
    ui_text_box(ui, box, 100, 30, kTickerText, 100, 30, 262, 48);
    ui_draw_text_box(ui, box, 0xFFFFFFFFu, 263);
    const std::vector<SpriteQuad> glyphs = ticker_glyphs(ui);
    ASSERT_FALSE(glyphs.empty());
    // Shift 106.67: the left end floor()s to 206, the right ceil()s to 369.
    EXPECT_EQ(glyphs.front().x, 206.0f);
    // 262 + 106.67 = 368.67 and 100 + 106.67 = 206.67. Rounding the left end down and the right
    // end up widens the window, so no partly covered column is lost.
    EXPECT_EQ(glyphs.back().x + glyphs.back().w, 369.0f);
}

// The box builds its glyph quads from one pattern; each must equal the quad of the glyph's own
// request cut by ui_draw_sprite_clipped, field for field, across clips reaching past the
// glyphs on every side, empty and inverted clips, zero-width glyphs, the overlay and a view.
TEST(UiTickerBox, GlyphQuadsEqualTheirClippedRequests)
{
    struct Case {
        std::int32_t x, y, clip_left, clip_top, clip_right, clip_bottom, scroll;
    };
    // The glyph row is 18 high. At y 100 the clip 90..130 holds all of it, 105..112 cuts it above
    // and below, and 120..130 misses it. The clip 0..0 is empty, and the one from 300 to 100 is
    // inverted. The last case has a scroll of 150, more than the width of the text.
    std::vector<Case> cases = {{0, 72, 0, 0, 640, 480, 0},      {5, 72, 0, 0, 640, 480, 37},
                               {30, 100, 40, 90, 300, 130, 3},  {30, 100, 40, 105, 300, 112, 9},
                               {30, 100, 40, 120, 300, 130, 0}, {0, 0, 0, 0, 0, 0, 11},
                               {200, 50, 300, 0, 100, 480, 2},  {-17, 300, 33, 299, 606, 319, 150}};
    // A fixed seed, and % in place of a standard distribution, whose results may differ between
    // libraries: the same 200 cases come up everywhere.
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        // Both ends are included: r(-10, 300) can give -10 and 300.
        const auto r = [&random](int lo, int hi) { return lo + int(random() % std::uint32_t(hi - lo + 1)); };
        // Left and top are drawn first because right and bottom are offsets from them. An offset
        // down to -10 makes some clips inverted.
        const std::int32_t left = r(-20, 400);
        const std::int32_t top = r(-20, 400);
        cases.push_back(
            {r(-50, 600), r(-30, 480), left, top, left + r(-10, 300), top + r(-10, 40), r(0, 200)});
    }
    for (const bool overlay : {false, true}) {
        for (const Case& c : cases) {
            Ui ui = ticker_ui();
            // B has no advance and D fills the whole 18 of a cell. The advances of the 13 letters
            // drawn below add up to 103.
            ui.font.advance = {10, 0, 7, 18, 3, 12, 9, 1, 16, 10};
            ui.font.left = {0, 2, 1, 0, 5, 3, 0, 1, 2, 4};
            ui.overlay = overlay;
            ui.view = overlay ? 1 : -1;
            TickerBox box;
            ui_text_box(ui, box, c.x, c.y, "ABCDEFGHIJCAB", c.clip_left, c.clip_top, c.clip_right,
                        c.clip_bottom);
            box.scroll = c.scroll;
            // The draw moves box.scroll, so the expected quads have to be worked out from the
            // state before it.
            const TickerBox before = box;
            ui_draw_text_box(ui, box, 0xFF102030u, 300);

            // The requests one by one, as the box walks its copies.
            Ui expected = ticker_ui();
            // Font, overlay and view are carried over, so that any difference left comes from how
            // the box builds its quads.
            expected.font = ui.font;
            expected.overlay = ui.overlay;
            expected.view = ui.view;
            const std::int32_t width = text_codes_width(ui, before.codes);
            // Worked out in 64 bits, so neither the subtraction nor the steps of the copies can
            // overflow.
            std::int64_t start = std::int64_t(before.x) - before.scroll;
            // Steps back by whole widths until the copy begins at or left of the clip. With width
            // 103, clip_left 20 and start 600, (600 - 20 + 102) / 103 = 6 widths go, leaving -18.
            // The condition keeps the dividend from being negative, so the division rounds down as
            // meant. A start a full width or more to the left goes one width right instead.
            if (start > std::int64_t(before.clip_left) - width)
                start -= (start - before.clip_left + width - 1) / width * width;
            else
                start += width;
            for (std::int64_t copy = start; copy < before.clip_right; copy += width) {
                std::int64_t pen = copy;
                for (const std::int16_t code : before.codes) {
                    if (pen >= before.clip_right)
                        break;
                    // With the widest advance of 18, a pen 17 left of the clip still shows one
                    // column, while one 18 left ends on the edge.
                    if (pen >= std::int64_t(before.clip_left) - 17) {
                        SpriteDraw sprite = glyph_sprite(ui.font, code, float(pen), float(before.y));
                        sprite.blend = 300;
                        sprite.color = 0xFF102030u;
                        ui_draw_sprite_clipped(expected, sprite, float(before.clip_left),
                                               float(before.clip_top), float(before.clip_right),
                                               float(before.clip_bottom));
                    }
                    // Moves on for skipped glyphs too, or the rest of the copy would slide left.
                    pen += glyph_advance(ui.font, code);
                }
            }
            // Stops here on a difference in length, since the loop below indexes both lists by the
            // same q.
            ASSERT_EQ(ui.draw_list.size(), expected.draw_list.size())
                << c.x << " " << c.y << " " << c.clip_left << " " << c.clip_top << " " << c.clip_right << " "
                << c.clip_bottom << " " << c.scroll;
            for (std::size_t q = 0; q < ui.draw_list.size(); ++q)
                EXPECT_EQ(ui.draw_list[q], expected.draw_list[q]) << q;
        }
    }
}

// The box keeps its glyphs' quads between updates: whatever changes between two drawings,
// the second is the drawing of a box that kept nothing.
TEST(UiTickerBox, KeptGlyphsFollowTheCodesColourBlendRowOverlayAndView)
{
    using Change = void (*)(Ui&, TickerBox&, std::uint32_t&, std::int32_t&);
    struct Case {
        const char* what;
        Change change;
    };
    // Each change is made straight on the box, the Ui or the draw's arguments, without telling the
    // kept glyphs. They must notice it themselves. "nothing" is the control: plain reuse has to
    // give the right picture too.
    const Case cases[] = {
        {"nothing", [](Ui&, TickerBox&, std::uint32_t&, std::int32_t&) {}},
        {"the text",
         [](Ui& ui, TickerBox& box, std::uint32_t&, std::int32_t&) {
             // Setting a help line resets the scroll, so it is put back to leave the text as the
             // only change. The new text has the same 13 letters' count and the same width of 103,
             // so comparing length or width would not tell the two apart.
             const std::int32_t scroll = box.scroll;
             ui_help_line(ui, box, "JIHGFEDCBACBA");
             box.scroll = scroll;
         }},
        {"a code in place", [](Ui&, TickerBox& box, std::uint32_t&, std::int32_t&) { box.codes[3] = 7; }},
        {"a shorter text", [](Ui&, TickerBox& box, std::uint32_t&, std::int32_t&) { box.codes.resize(4); }},
        {"a colour code",
         [](Ui&, TickerBox& box, std::uint32_t&, std::int32_t&) { box.codes[2] = kGlyphFirstColour; }},
        {"the colour", [](Ui&, TickerBox&, std::uint32_t& colour, std::int32_t&) { colour = 0xFF00FF00u; }},
        {"the blend", [](Ui&, TickerBox&, std::uint32_t&, std::int32_t& blend) { blend = 0x0FFF; }},
        {"the row", [](Ui&, TickerBox& box, std::uint32_t&, std::int32_t&) { box.y = 90; }},
        {"the place", [](Ui&, TickerBox& box, std::uint32_t&, std::int32_t&) { box.x = 33; }},
        {"the clip", [](Ui&, TickerBox& box, std::uint32_t&, std::int32_t&) { box.clip_right = 301; }},
        {"the overlay", [](Ui& ui, TickerBox&, std::uint32_t&, std::int32_t&) { ui.overlay = true; }},
        {"the view", [](Ui& ui, TickerBox&, std::uint32_t&, std::int32_t&) { ui.view = 1; }},
    };
    for (const Case& c : cases) {
        Ui ui = ticker_ui();
        ui.font.advance = {10, 0, 7, 18, 3, 12, 9, 1, 16, 10};
        ui.font.left = {0, 2, 1, 0, 5, 3, 0, 1, 2, 4};
        TickerBox box;
        ui_help_line(ui, box, "ABCDEFGHIJCAB");
        std::uint32_t colour = 0xFF102030u;
        std::int32_t blend = 300;
        for (int update = 0; update < 3; ++update) {
            ui.draw_list.clear();
            ui_draw_text_box(ui, box, colour, blend);
        }
        // Makes sure there are kept glyphs to go stale. Without them the comparison would prove
        // nothing.
        ASSERT_TRUE(box.glyphs.valid) << c.what;
        c.change(ui, box, colour, blend);
        // Three updates, because the first may rebuild the glyphs and the later ones draw from
        // what it kept.
        for (int update = 0; update < 3; ++update) {
            // Copied before either box draws, so both start from the same scroll. Only the kept
            // glyphs are dropped from the copy.
            TickerBox fresh = box;
            fresh.glyphs = TickerGlyphs{};
            Ui fresh_ui = ui;
            fresh_ui.draw_list.clear();
            ui_draw_text_box(fresh_ui, fresh, colour, blend);
            ui.draw_list.clear();
            ui_draw_text_box(ui, box, colour, blend);
            EXPECT_EQ(ui.draw_list, fresh_ui.draw_list) << c.what << " " << update;
            EXPECT_EQ(box.scroll, fresh.scroll) << c.what << " " << update;
        }
    }
}

} // namespace
