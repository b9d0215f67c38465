/*
 * Checks the helpers that read layout tables and those that queue sprites. The table tests load
 * one small layout text through LayoutPacks and look at truncation, short or missing tables and
 * runs of adjoining tables. The drawing tests use a Ui with four equal images and compare the
 * queued quads with positions worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layouts/ui_table_helpers.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/support/ui_test_packs.h"

namespace {

using ui_test::LayoutPacks;

// The va values make run1 and run2 adjoin: two rows take 56 bytes, 28 each, and 0x1000 + 56 is
// 0x1038. run2 ends at 0x1054, so run3 at 0x1060 stands apart. The tables short and words declare
// more entries than they hold.
const char* const kHelperLayout =
    "(table numbers (layout float) (count 4) (values 2.9 -2.9 7 1e12))"
    "(table short (layout float) (count 9) (values 1 2))"
    "(table words (layout string) (count 3) (values \"a\" \"b\"))"
    "(table run1 (va 0x1000) (layout SpriteSlot) (count 2) (row (sprite 1)) (row (sprite 2)))"
    "(table run2 (va 0x1038) (layout SpriteSlot) (count 1) (row (sprite 3)))"
    "(table run3 (va 0x1060) (layout SpriteSlot) (count 1) (row (sprite 4)))"
    "(table plain (va 0x2000) (layout int) (count 1) (values 5))";

TEST(UiTableHelpers, NumbersTruncateTowardZero)
{
    LayoutPacks packs({{"h", kHelperLayout}});
    Ui& ui = packs.ui();
    struct Case {
        const char* table;
        std::int32_t n;
        std::int32_t want;
    };
    // The last column is the fallback -1 wherever there is no usable value. -2.9 must give -2,
    // which neither rounding down, -3, nor the fallback would produce.
    const Case cases[] = {
        {"numbers", 0, 2},  {"numbers", 1, -2},  {"numbers", 2, 7},
        {"numbers", 4, -1}, {"numbers", -1, -1}, {"numbers", 3, -1}, // past int32
        {"short", 1, 2},    {"short", 2, -1},                        // the count says 9, two values were read
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui_table_number(ui, "h", c.table, c.n, -1), c.want) << c.table << " " << c.n;
    testing::internal::CaptureStderr();
    // A missing table returns the fallback and is reported on stderr, so the output is captured to
    // check the message.
    EXPECT_EQ(ui_table_number(ui, "h", "none", 0, 42), 42);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no table none in layouts/h.sexp\n");
}

TEST(UiTableHelpers, TextsAndSpriteRows)
{
    LayoutPacks packs({{"h", kHelperLayout}});
    Ui& ui = packs.ui();
    // Starts with old text to show that a failed lookup empties the string rather than leaving it
    // alone.
    std::string text = "old";
    ui_table_text(text, ui, "h", "words", 1);
    EXPECT_EQ(text, "b");
    ui_table_text(text, ui, "h", "words", 2);
    EXPECT_EQ(text, "") << "a short table";
    ui_table_text(text, ui, "h", "words", -1);
    EXPECT_EQ(text, "");
    LayoutSprite row;
    ui_table_sprite(row, ui, "h", "run1", 1);
    EXPECT_EQ(row.sprite, 2);
    // The row still holds sprite 2 from the call before, so the checks below prove that it is
    // reset. A single lookup doesn't run on into run2, although that table adjoins.
    ui_table_sprite(row, ui, "h", "run1", 2);
    EXPECT_EQ(row.sprite, -1);
    EXPECT_EQ(row.x, 0.0f);
    EXPECT_EQ(row.flags, 0u);
}

TEST(UiTableHelpers, SpriteRowsOfTablesBackToBack)
{
    LayoutPacks packs({{"h", kHelperLayout}});
    Ui& ui = packs.ui();
    std::vector<LayoutSprite> rows;
    ui_layout_sprite_rows(rows, ui, "h", "run1");
    ASSERT_EQ(rows.size(), 3u) << "0x1000 + 56 is 0x1038; 0x1060 is not 0x1054";
    EXPECT_EQ(rows[2].sprite, 3);
    // The vector still has three rows from run1. Getting one shows that the helper replaces its
    // contents.
    ui_layout_sprite_rows(rows, ui, "h", "run3");
    EXPECT_EQ(rows.size(), 1u);
    // This table has ints instead of sprite slots, so it yields no rows.
    ui_layout_sprite_rows(rows, ui, "h", "plain");
    EXPECT_TRUE(rows.empty());
    testing::internal::CaptureStderr();
    ui_layout_sprite_rows(rows, ui, "h", "none");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no message";
    EXPECT_TRUE(rows.empty());
}

Ui helper_ui()
{
    Ui ui;
    SheetImage image;
    image.rect = {0.0f, 0.0f, 100.0f, 40.0f};
    // Valid images are 0 to 3, each 100 x 40, the size behind the expected positions below.
    ui.sheets.images.assign(4, image);
    return ui;
}

TEST(UiDrawHelpers, PlacesScalesAndLooks)
{
    Ui ui = helper_ui();
    TextureAt at;
    at.texture = 2;
    at.x = 10.0f;
    at.y = 10.0f;
    at.blend = 9;
    at.colour = 0x80FFFFFFu;
    at.alpha = 0.5f;
    at.flags = 0x10;
    ui_draw_texture_scaled(ui, 0.5f, 0.5f, at);
    ui_draw_texture_at(ui, 2.0f, 1.0f, at);
    ui_draw_sprite_at(ui, 1, 7, 0xFF000000u, 0x8, 50.0f, 60.0f, 0.25f);
    // From here the calls use texture or sprite -1, which must queue nothing, so six calls leave
    // three quads.
    at.texture = -1;
    ui_draw_texture_at(ui, 1.0f, 1.0f, at);
    ui_draw_texture_scaled(ui, 1.0f, 1.0f, at);
    ui_draw_sprite_at(ui, -1, 7, 0, 0, 0, 0, 1);
    ASSERT_EQ(ui.draw_list.size(), 3u);
    const SpriteQuad& scaled = ui.draw_list[0];
    // Shrinking keeps the image's centre: half of 100 x 40 is 50 x 20, so x is 10 + 25 and y is 10
    // + 10. The helper also adds bit 0x4 to the caller's 0x10.
    EXPECT_FLOAT_EQ(scaled.x, 35.0f);
    EXPECT_FLOAT_EQ(scaled.y, 20.0f);
    EXPECT_FLOAT_EQ(scaled.w, 50.0f);
    EXPECT_EQ(scaled.flags, 0x14u);
    EXPECT_EQ(scaled.blend, 9);
    EXPECT_FLOAT_EQ(scaled.alpha, 0.5f);
    // ui_draw_texture_at scales from the top left corner instead, so x stays 10 while the width
    // doubles.
    EXPECT_FLOAT_EQ(ui.draw_list[1].x, 10.0f);
    EXPECT_FLOAT_EQ(ui.draw_list[1].w, 200.0f);
    const SpriteQuad& at_point = ui.draw_list[2];
    EXPECT_FLOAT_EQ(at_point.x, 0.0f) << "centred on 50";
    EXPECT_EQ(at_point.color, 0xFF000000u);
    EXPECT_EQ(at_point.flags, 0xCu);

    ui.draw_list.clear();
    ui_draw_layout_sprite_offset(ui, 5.0f, -5.0f, LayoutSprite{3, 10.0f, 10.0f, 1, 0xFFFFFFFFu, 1.0f, 0});
    ASSERT_EQ(ui.draw_list.size(), 1u);
    EXPECT_FLOAT_EQ(ui.draw_list[0].x, 15.0f);
    EXPECT_FLOAT_EQ(ui.draw_list[0].y, 5.0f);
}

// Lying over an item isn't enough: -1 comes back until the pointer has moved or clicked in this
// update. A resting pointer thus doesn't take the selection back from the keys.
TEST(UiDrawHelpers, PointerItemOnlyWhenThePointerActed)
{
    Ui ui;
    ui.pointer.present = true;
    ui.pointer.x = 5.0f;
    ui.pointer.y = 5.0f;
    const SpriteRect rects[] = {{0, 0, 10, 10, -1}};
    EXPECT_EQ(ui_pointer_item_if_active(ui, rects, 1), -1);
    ui.pointer.moved = true;
    EXPECT_EQ(ui_pointer_item_if_active(ui, rects, 1), 0);
    ui.pointer.moved = false;
    ui.pointer.clicked = true;
    EXPECT_EQ(ui_pointer_item_if_active(ui, rects, 1), 0);
}

} // namespace
