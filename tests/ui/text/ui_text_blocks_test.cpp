/*
 * Checks that a text block takes its settings from a layout row, grows its box open over several
 * draws and then shows its text and buttons. The fixture serves one layout of three rows through a
 * core pack. Tests load a row with ui_text_block and draw it repeatedly; each draw moves the
 * opening on by one step, so the number of calls matters. The confirm and choice calls draw the
 * block as well and count as steps. Sprites are picked out of the draw list by number and sounds
 * out of the cues, and both pile up until a test clears them.
 */
#include "ui/text/ui_text_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "ui/support/seen_sprite.h"
#include "ui/support/ui_test_packs.h"
#include "ui/text/text_block.h"
#include "ui/text/ui_glyph_codes.h"

namespace {

using ui_test::LayoutPacks;
using ui_test::seen_sprites_of;

// Row 0 a plain box with two lines, row 1 a style 2 box that is open from the start, row 2 a
// style 1 box whose row leaves it grown.
constexpr const char* kBlockLayout =
    "(table boxes (layout MsgBox)"
    " (row (lines \"AB\" \"\" \"B\") (x 100) (y 50) (size 12) (step 16) (text_layer 3) (color 0xFF102030)"
    "      (blend 10) (cx 300) (cy 200))"
    " (row (lines \"A\") (x 40) (y 60) (style 2) (done 1) (cx 320) (cy 240))"
    " (row (lines \"A\") (style 1) (sx 0.5) (sy 1) (cx 320) (cy 240)))";

struct BlockFixture {
    // Must be declared before ui, which is a reference into it. The name msg is the one the tests
    // hand to ui_text_block.
    LayoutPacks packs{{"msg", kBlockLayout}};
    Ui& ui = packs.ui();

    BlockFixture()
    {
        ui.font.glyphs = {{'A', 1}, {'B', 2}};
        // The button rectangles rest on this size of 40 by 20: one from x 235 ends at 275, and
        // from y 282 at 302.
        ui_test::seed_texture_sizes(ui, 4000, 40.0f, 20.0f);
    }

    // Keeps the order of drawing, so tests can pick a glyph by its place in the text.
    std::vector<SpriteQuad> glyphs() const
    {
        std::vector<SpriteQuad> out;
        for (const SpriteQuad& q : ui.draw_list) {
            if (q.key == kGlyphFontKey)
                out.push_back(q);
        }
        return out;
    }
};

TEST(UiTextBlocks, CopiesItsLayoutRow)
{
    BlockFixture f;
    TextBlock block;
    ui_text_block(block, f.ui, "msg", "boxes", 0);
    using Lines = std::vector<std::int16_t>;
    EXPECT_TRUE(block.active);
    EXPECT_EQ(block.lines[0], (Lines{1, 2}));
    EXPECT_TRUE(block.lines[1].empty());
    EXPECT_EQ(block.lines[2], Lines{2});
    EXPECT_EQ(block.x, 100);
    EXPECT_EQ(block.y, 50);
    EXPECT_EQ(block.text_layer, 3);
    EXPECT_EQ(block.size, 12);
    EXPECT_EQ(block.step, 16);
    EXPECT_EQ(block.color, 0xFF102030u);
    EXPECT_EQ(block.style, 0);
    EXPECT_EQ(block.blend, 10);
    EXPECT_EQ(block.cx, 300.0f);
    EXPECT_EQ(block.cy, 200.0f);
    // The row gives no scale, so the block starts at 0.1, the closed size.
    EXPECT_EQ(block.sx, 0.1f);
    EXPECT_EQ(block.sy, 0.1f);
    EXPECT_FALSE(block.done);
}

// Draw by draw from closed: the box grows by 0.15 and 0.3, is open after six draws, its text
// shows from the seventh, and the opening sound plays once.
TEST(UiTextBlocks, OpensDrawByDraw)
{
    BlockFixture f;
    TextBlock block;
    ui_text_block(block, f.ui, "msg", "boxes", 0);
    // Each draw shows the scale as it was before that draw's own growth. The first shows 0.1 and
    // leaves 0.25; the sixth shows 0.85 and leaves 1, which sets done. Text needs a box that was
    // already open, so it waits for the seventh.
    const float sx[] = {0.1f, 0.25f, 0.4f, 0.55f, 0.7f, 0.85f, 1.0f, 1.0f};
    const float sy[] = {0.1f, 0.4f, 0.7f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int draw = 0; draw < 8; ++draw) {
        SCOPED_TRACE(draw + 1);
        // Both lists are emptied so that each pass sees the sprites and cues of one draw.
        f.ui.draw_list.clear();
        f.ui.cues.clear();
        text_block_draw(f.ui, block);
        const std::vector<ui_test::SeenSprite> box = seen_sprites_of(f.ui, 3725);
        ASSERT_EQ(box.size(), 1u);
        EXPECT_FLOAT_EQ(box[0].scale_x, sx[draw]);
        EXPECT_FLOAT_EQ(box[0].scale_y, sy[draw]);
        EXPECT_EQ(box[0].x, 300.0f) << "centred";
        EXPECT_EQ(box[0].y, 200.0f);
        // This is 258 plus the row's blend of 10. The buttons of the same row lie just above, at
        // 269 and 270.
        EXPECT_EQ(box[0].blend, 268);
        const std::vector<UiCue> opening = {{0, 12}};
        EXPECT_EQ(f.ui.cues, draw == 0 ? opening : std::vector<UiCue>());
        EXPECT_EQ(block.done, draw >= 5);
        const std::vector<SpriteQuad> glyphs = f.glyphs();
        if (draw < 6) {
            EXPECT_TRUE(glyphs.empty());
            continue;
        }
        // "AB" on line 0 and "B" on line 2, 12 x 16 cells on layer 3 + 1.
        ASSERT_EQ(glyphs.size(), 3u);
        EXPECT_EQ(glyphs[0].x, 100.0f);
        EXPECT_EQ(glyphs[0].y, 50.0f);
        EXPECT_EQ(glyphs[1].x, 112.0f);
        EXPECT_EQ(glyphs[2].x, 100.0f);
        // The empty line still takes up its step, so the third line starts at 50 + 32 = 82.
        EXPECT_EQ(glyphs[2].y, 50.0f + 2 * 16);
        EXPECT_FLOAT_EQ(glyphs[0].h, 16.0f);
        EXPECT_EQ(glyphs[0].blend, 261);
        EXPECT_EQ(glyphs[0].color, 0xFF102030u);
    }

    // Hidden, it opens again, with its sound.
    ui_hide_text_block(block);
    // Hiding clears done, and the cue that follows shows the opening starting over.
    EXPECT_FALSE(block.done);
    f.ui.cues.clear();
    ui_draw_text_block(f.ui, block);
    EXPECT_EQ(f.ui.cues, (std::vector<UiCue>{{0, 12}}));
}

TEST(UiTextBlocks, AMissingRowIsNeverDrawnNorItsButtons)
{
    BlockFixture f;
    TextBlock block;
    // Stale content, so that the test can tell a cleared block from one that was left untouched.
    block.lines[0] = {5};
    testing::internal::CaptureStderr();
    // The table ends at row 2, so this is one past the last; the next call names a table that the
    // layout doesn't have.
    ui_text_block(block, f.ui, "msg", "boxes", 3);
    ui_text_block(block, f.ui, "msg", "no_box", 0);
    // Captured only to keep the messages out of the test's output; their text isn't checked.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(block.active);
    for (const auto& line : block.lines)
        EXPECT_TRUE(line.empty());
    EXPECT_EQ(block.size, 18);
    EXPECT_EQ(block.step, 18);
    EXPECT_EQ(block.color, 0xFFFFFFFFu);
    EXPECT_EQ(block.cx, 320.0f);
    EXPECT_EQ(block.cy, 240.0f);
    // Ten rounds of three calls are far more than the six draws that open a box, so a block that
    // was merely still opening would show up.
    for (int draw = 0; draw < 10; ++draw) {
        ui_draw_text_block(f.ui, block);
        ui_draw_text_block_confirm(f.ui, block);
        ui_draw_text_block_choice(f.ui, block, true);
    }
    EXPECT_TRUE(f.ui.draw_list.empty());
    EXPECT_TRUE(f.ui.cues.empty());
    // Not even the opening moves on while the block is inactive.
    EXPECT_FALSE(block.done);
}

// A row with done 1 shows its text from the first draw; its box still grows from 0.1, with
// the sound. Style 2 takes box 3726, the extras 3159 and 1225 and the lower button places.
TEST(UiTextBlocks, StyleTwoOpenFromItsRow)
{
    BlockFixture f;
    TextBlock block;
    ui_text_block(block, f.ui, "msg", "boxes", 1);
    ASSERT_TRUE(block.done);
    // This single call draws the box, the text, the extras and the button, because done is already
    // set by the row.
    ui_draw_text_block_confirm(f.ui, block);
    EXPECT_EQ(f.glyphs().size(), 1u);
    EXPECT_EQ(f.ui.cues, (std::vector<UiCue>{{0, 12}}));
    EXPECT_TRUE(seen_sprites_of(f.ui, 3725).empty());
    ASSERT_EQ(seen_sprites_of(f.ui, 3726).size(), 1u);
    const auto extra_a = seen_sprites_of(f.ui, 3159);
    const auto extra_b = seen_sprites_of(f.ui, 1225);
    ASSERT_EQ(extra_a.size(), 1u);
    ASSERT_EQ(extra_b.size(), 1u);
    EXPECT_EQ(extra_a[0].x, 120.0f);
    EXPECT_EQ(extra_a[0].y, 174.0f);
    EXPECT_EQ(extra_b[0].x, 444.0f);
    EXPECT_EQ(extra_b[0].y, 213.0f);
    EXPECT_EQ(extra_a[0].blend, 259);
    const auto confirm = seen_sprites_of(f.ui, 3099);
    const auto pulse = seen_sprites_of(f.ui, 3100);
    ASSERT_EQ(confirm.size(), 1u);
    ASSERT_EQ(pulse.size(), 1u);
    EXPECT_EQ(confirm[0].x, 235.0f);
    EXPECT_EQ(confirm[0].y, 282.0f);
    EXPECT_EQ(confirm[0].blend, 259);
    // The pulse sprite sits on the button, one blend step higher.
    EXPECT_EQ(pulse[0].x, 235.0f);
    EXPECT_EQ(pulse[0].blend, 260);
    EXPECT_NE(pulse[0].flags & 0x2000u, 0u);
    // The rectangle is the button's position plus the seeded size, with the sprite number last.
    EXPECT_EQ(ui_text_block_confirm_rect(f.ui, block), (SpriteRect{235.0f, 282.0f, 275.0f, 302.0f, 3099}));

    f.ui.draw_list.clear();
    // The last argument chooses the lit side: false adds 3718 over the left button 3717, true adds
    // 3716 over the right button 3715.
    ui_draw_text_block_choice(f.ui, block, false);
    const auto left = seen_sprites_of(f.ui, 3717);
    const auto right = seen_sprites_of(f.ui, 3715);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(left[0].x, 186.0f);
    EXPECT_EQ(right[0].x, 281.0f);
    EXPECT_EQ(seen_sprites_of(f.ui, 3718).size(), 1u) << "the left one lit";
    EXPECT_TRUE(seen_sprites_of(f.ui, 3716).empty());
    std::array<SpriteRect, 2> rects;
    ui_text_block_choice_rects(f.ui, block, rects);
    EXPECT_EQ(rects[0], (SpriteRect{186.0f, 282.0f, 226.0f, 302.0f, 3717}));
    EXPECT_EQ(rects[1], (SpriteRect{281.0f, 282.0f, 321.0f, 302.0f, 3715}));
}

// Style 0: the confirm button at (273, 297), the choices at (223, 297) and (322, 297), no
// extras; the buttons wait until the box is open.
TEST(UiTextBlocks, StyleZeroButtonsOnceOpen)
{
    BlockFixture f;
    TextBlock block;
    ui_text_block(block, f.ui, "msg", "boxes", 0);
    // Five calls bring the width only to 0.85, so the box isn't open yet.
    for (int draw = 0; draw < 5; ++draw)
        ui_draw_text_block_choice(f.ui, block, true);
    EXPECT_TRUE(seen_sprites_of(f.ui, 3717).empty());
    ui_draw_text_block_choice(f.ui, block, true); // the sixth draw opens it
    const auto right = seen_sprites_of(f.ui, 3715);
    // The buttons come with the very draw that opens the box, one draw earlier than the text. The
    // list wasn't cleared, so a count of one also proves that the five calls before added none.
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].x, 322.0f);
    EXPECT_EQ(right[0].y, 297.0f);
    EXPECT_EQ(right[0].blend, 269);
    const auto lit = seen_sprites_of(f.ui, 3716);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0].x, 322.0f);
    EXPECT_EQ(lit[0].blend, 270);
    EXPECT_TRUE(seen_sprites_of(f.ui, 3718).empty());
    EXPECT_EQ(seen_sprites_of(f.ui, 3717)[0].x, 223.0f);
    f.ui.draw_list.clear();
    ui_draw_text_block_confirm(f.ui, block);
    EXPECT_EQ(seen_sprites_of(f.ui, 3099)[0].x, 273.0f);
    EXPECT_EQ(seen_sprites_of(f.ui, 3099)[0].y, 297.0f);
    // Includes the pairs that the other tests expect: 3155 and 1224 for style 1, 3159 and 1225 for
    // style 2.
    for (const std::int32_t extra : {3155, 1224, 3159, 1225, 3168, 1226})
        EXPECT_TRUE(seen_sprites_of(f.ui, extra).empty()) << extra;
}

// A style-0 block asked for the alternative placement puts its buttons where the styled
// boxes do, keeps its plain box and no extras, and a move keeps the placement.
TEST(UiTextBlocks, TheAlternativePlacementMovesOnlyTheButtons)
{
    BlockFixture f;
    TextBlock loaded;
    ui_text_block(loaded, f.ui, "msg", "boxes", 0);
    loaded.alternative_placement = true;
    TextBlock block = std::move(loaded);
    EXPECT_TRUE(block.alternative_placement);
    // Six draws open the box, and only the last of them adds the button.
    for (int draw = 0; draw < 6; ++draw)
        ui_draw_text_block_confirm(f.ui, block);
    const auto ok = seen_sprites_of(f.ui, 3099);
    ASSERT_EQ(ok.size(), 1u);
    // The same place as for the style 2 row, although this row is centred on (300, 200) and that
    // one on (320, 240): the buttons don't follow the box's centre.
    EXPECT_EQ(ok[0].x, 235.0f);
    EXPECT_EQ(ok[0].y, 282.0f);
    std::array<SpriteRect, 2> rects{};
    ui_text_block_choice_rects(f.ui, block, rects);
    EXPECT_EQ(rects[0].x0, 186.0f);
    EXPECT_EQ(rects[1].x0, 281.0f);
    EXPECT_EQ(rects[0].y0, 282.0f);
    for (const std::int32_t extra : {3155, 1224, 3159, 1225, 3168, 1226})
        EXPECT_TRUE(seen_sprites_of(f.ui, extra).empty()) << extra;
}

// A grown row (scale not 0.1) opens without the sound; the extras of style 1.
TEST(UiTextBlocks, AGrownRowOpensSilently)
{
    BlockFixture f;
    TextBlock block;
    // The row starts at full height and half width, so only the width grows: 0.5, 0.65, 0.8, 0.95,
    // then held at 1.
    ui_text_block(block, f.ui, "msg", "boxes", 2);
    ui_draw_text_block(f.ui, block);
    EXPECT_TRUE(f.ui.cues.empty());
    EXPECT_FALSE(block.done);
    for (int draw = 0; draw < 3; ++draw)
        ui_draw_text_block(f.ui, block);
    EXPECT_TRUE(block.done) << "0.5 grows to 1 in four draws";
    // Like the text, and unlike the buttons, the extras need a box that was open before the draw
    // began.
    EXPECT_TRUE(seen_sprites_of(f.ui, 3155).empty()) << "the extras come with the next";
    ui_draw_text_block(f.ui, block);
    EXPECT_EQ(seen_sprites_of(f.ui, 3155).size(), 1u);
    EXPECT_EQ(seen_sprites_of(f.ui, 1224).size(), 1u);
}

} // namespace
