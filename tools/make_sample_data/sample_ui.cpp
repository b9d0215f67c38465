/*
 * Builds the text of the sample's layout, timeline and portrait files as S-expressions, handing
 * each back as one string and leaving the writing to the caller. Tables share one shape, a name, a
 * layout, a count and then values or rows, so a change to the rows must keep the count in step.
 * The two table helpers take the count from the vector, while literal tables and loops state it by
 * hand. Picture ids, places and the stated numbers of tables come from sample_ui.h, which has to
 * change together with the tables written here. No function keeps state between calls.
 */
#include "make_sample_data/sample_ui.h"

#include <vector>

#include "make_sample_data/sample_text.h"
#include "sexp/sexp_quote.h"

namespace {

// The title screen's own tables: each item's highlighted and plain pictures, its place, and the
// backdrop's sprite row.
std::string title_menu_tables_text()
{
    // Both counts are 10 because five items give two numbers each: a picture pair here, an x and y
    // pair in the places. Item 0 gives pictures 2510 and 2511 at 240, 190; item 4 gives 2518 and
    // 2519 at 240, 350. One loop fills both strings, so the item order stays the same in both
    // tables.
    std::string sprites = "(table title_menu_sprites (va 0x0) (layout int) (count 10) (values";
    std::string places = "(table title_menu_at (va 0x0) (layout int) (count 10) (values";
    for (int item = 0; item < 5; ++item) {
        sprites += " " + std::to_string(kSampleTitleItems + 2 * item) + " " +
                   std::to_string(kSampleTitleItems + 2 * item + 1);
        places += " " + std::to_string(kSampleTitleItemX) + " " +
                  std::to_string(kSampleTitleItemY + kSampleTitleItemStep * item);
    }
    // Each table is closed only here, after the loop. The backdrop is id 2520, the first one after
    // the items' last picture, so a sixth item would collide with it.
    return sprites + "))\n" + places +
           "))\n"
           "(table title_backdrop_sprites (va 0x0) (layout SpriteSlot) (count 1)\n"
           "  (row (sprite " +
           std::to_string(kSampleTitleBackdrop) +
           ") (x 0) (y 60) (blend 1) (color 0xffffffff) (z 1) (flags 0x0)))\n";
}

} // namespace

// Three tables are written out here and title_menu_tables_text adds three more, which makes the
// six of kSampleTitleTables. The box row holds six line strings, of which only the first has text,
// and that line is quoted by the sexp helper because it comes from the font rather than from a
// literal.
std::string title_layout_text()
{
    // Glyph 29 is the letter S, 11 the letter A.
    const std::string line = font_glyph_text(29) + font_glyph_text(11);
    return ";; made-up sample layout: positions are 640x480 pixels, colours are ARGB words and\n"
           ";; sprite ids are rows of the image list (ui/images.sexp).\n"
           "(table title_sprites (va 0x0) (layout SpriteSlot) (count 2)\n"
           "  (row (sprite 0) (x 32) (y 400) (blend 0) (color 0xffffffff) (z 1) (flags 0x0))\n"
           "  (row (sprite 1) (x 320) (y 240) (blend 1) (color 0xff80c0ff) (z 0.5) (flags 0x8)))\n"
           "(table title_numbers (va 0x0) (layout int) (count 3) (values 1 2 3))\n"
           "(table title_box (va 0x0) (layout MsgBox) (count 1)\n"
           "  (row (lines " +
           bsexp::sexp_quote_string(line) +
           " \"\" \"\" \"\" \"\" \"\") (x 64) (y 96) (text_layer 2) (size 18) (step 20)\n"
           "    (color 0xffffffff) (style 0) (blend 3) (cx 320) (cy 240) (sx 0.1) (sy 0.1) (done 0)\n"
           "    (pad_49 0 0 0)))\n" +
           title_menu_tables_text();
}

namespace {

// The count comes from the vector, so adding or dropping a string can't leave it stale. Each value
// is quoted and keeps its place, since a reader has only the position to tell one entry from
// another. An empty vector gives count 0 and an empty values form.
std::string sample_strings_table(const char* name, const std::vector<std::string>& values)
{
    std::string text = std::string("(table ") + name + " (va 0x0) (layout string) (count " +
                       std::to_string(values.size()) + ") (values";
    for (const std::string& value : values)
        text += " " + bsexp::sexp_quote_string(value);
    return text + "))\n";
}

// The same shape for whole numbers, which go in unquoted; a negative one such as -1 is written
// with its sign.
std::string sample_numbers_table(const char* name, const std::vector<int>& values)
{
    std::string text = std::string("(table ") + name + " (va 0x0) (layout int) (count " +
                       std::to_string(values.size()) + ") (values";
    for (const int value : values)
        text += " " + std::to_string(value);
    return text + "))\n";
}

// One view layout's gauge rows 0 to 3 (energy bar and frame, durability bar and frame): the
// durability frame at x, y in the view's HUD coordinates, and each further row a line lower,
// apart from the others so that a capture tells them apart.
std::string hud_gauge_rows(const char* name, int x, int y)
{
    // The colour is passed as ready text, so it reaches the file in the hexadecimal form given
    // below, while the numbers are turned into decimal.
    const auto row = [](int sprite, int rx, int ry, const char* color) {
        return "\n  (row (sprite " + std::to_string(sprite) + ") (x " + std::to_string(rx) + ") (y " +
               std::to_string(ry) + ") (scale_x 1) (scale_y 1) (blend 257) (color " + color + "))";
    };
    // The gauge height of 12 plus a gap of 4 makes a step of 16. With y at 360 the rows land at
    // 408, 392, 376 and 360, so row 0 is the lowest on the screen and row 3 the highest.
    const int step = kSampleHudGaugeHeight + 4;
    // Rows are found by their position, so bar and frame must keep alternating in this order. The
    // bars share one colour; the two frames differ, which separates energy from durability.
    return std::string("(table ") + name + " (va 0x0) (layout HudLayoutRow) (count 4)" +
           row(kSampleHudBarSprite, x, y + 3 * step, "0xffffffff") +
           row(kSampleHudFrameSprite, x, y + 2 * step, "0xff80ffff") +
           row(kSampleHudBarSprite, x, y + step, "0xffffffff") +
           row(kSampleHudFrameSprite, x, y, "0xffffc0c0") + ")\n";
}

} // namespace

// With that inset the one-view durability frame comes out at 80, 376 from the view's corner, and
// the energy bar, 48 lower, at 80, 424.
std::string hud_layout_text()
{
    // The HUD draws a view's sprites from the view's corner plus the safe area's inset (32, 16).
    std::string text = ";; made-up sample HUD layout: the view layouts' gauges; the other tables are\n"
                       ";; there, without rows or values.\n" +
                       hud_gauge_rows("hud_layout_1p", 48, 360) + hud_gauge_rows("hud_layout_2p", 48, 24) +
                       hud_gauge_rows("hud_layout_4p", 40, 24);
    // These fifteen empty tables and the three gauge tables above make up the 18 of
    // kSampleHudTables. A name added to or taken from this list changes that constant too.
    for (const char* name :
         {"hud_weapon_layouts", "hud_vs_marks_1view", "hud_vs_marks_2view", "hud_ammo_digits_1view_left",
          "hud_ammo_digits_1view_right", "hud_ammo_digits_left", "hud_ammo_digits_4view_right",
          "hud_ammo_digits_2view_right", "hud_meter_walk_cells", "hud_meter_bar_cells",
          "hud_meter_speed_cells", "hud_meter_jump_cells", "hud_cloak_arrows", "hud_view_switch_dx",
          "hud_view_switch_dworld"})
        text += std::string("(table ") + name + " (va 0x0) (layout float) (count 0) (values))\n";
    return text;
}

// Seven string tables, the box table and ten number tables give the 18 of
// kSampleWildMachinesTables. The entries carry no keys, so their order within a table is what
// gives them meaning.
std::string wild_machines_layout_text()
{
    std::string text = ";; made-up sample parts shop layout: texts of the dial, the help lines and the\n"
                       ";; message boxes; numbers are global texture numbers and 640x480 positions.\n";
    // Six dial lines, matching the six numbers in each of the two runs of wild_machines_menu_rows
    // and the six menu icons further down.
    text += sample_strings_table("wild_machines_menu_lines", {"Buy parts", "Buy chips", "Used machines",
                                                              "Sell parts", "Sell chips", "Leave"});
    text += sample_strings_table("wild_machines_buy_help",
                                 {"Bodies on sale", "Legs on sale", "Arm weapons on sale",
                                  "Back weapons on sale", "Options on sale", "Colours on sale",
                                  "Stickers on sale", "Back to the counter"});
    text +=
        sample_strings_table("wild_machines_sell_help",
                             {"Sell a body", "Sell legs", "Sell an arm weapon", "Sell a back weapon",
                              "Sell an option", "Sell a colour", "Sell a sticker", "Back to the counter"});
    text += sample_strings_table("wild_machines_chip_help", {"A steady chip", "A quick chip"});
    text += sample_strings_table("wild_machines_chip_leave_help", {"Back to the counter"});
    text += sample_strings_table("wild_machines_used_help", {"Machines on sale today"});
    text += sample_strings_table("D_001DCE0C", {"Look at its figures", "Buy it", "Back to the list"});
    // Glyph 29 is the letter S, 11 the letter A: every box says the same.
    const std::string line = font_glyph_text(29) + font_glyph_text(11);
    // The count of 31 and the loop's bound are separate literals and have to change together. Each
    // row is a full MsgBox with six line strings, the same fields as the title's box.
    text += "(table wild_machines_boxes (va 0x0) (layout MsgBox) (count 31)";
    for (int box = 0; box < 31; ++box)
        text += "\n  (row (lines " + bsexp::sexp_quote_string(line) +
                " \"\" \"\" \"\" \"\" \"\") (x 64) (y 96) (text_layer 2) (size 18) (step 20)\n"
                "    (color 0xffffffff) (style 0) (blend 3) (cx 320) (cy 240) (sx 0.1) (sy 0.1) (done 0)\n"
                "    (pad_49 0 0 0))";
    text += ")\n";
    text += sample_numbers_table("wild_machines_box_places", {7, 7, 8, 9, 10, 11, 12, 7, 8});
    // Seven x, y pairs in one flat list: x stays at 380 while y goes from 90 to 250 and on to 340.
    text += sample_numbers_table("wild_machines_used_places",
                                 {380, 90, 380, 130, 380, 170, 380, 210, 380, 250, 380, 290, 380, 340});
    // Starting from -1 leaves the first three entries at that value. The loop then fills indices 3
    // to 8 with 2940 to 2945 and 9 to 14 with 2950 to 2955, which uses the fifteen entries
    // exactly.
    std::vector<int> rows(15, -1);
    for (int i = 0; i < 6; ++i) {
        rows[std::size_t(3 + i)] = 2940 + i;
        rows[std::size_t(9 + i)] = 2950 + i;
    }
    text += sample_numbers_table("wild_machines_menu_rows", rows);
    text += sample_numbers_table("wild_machines_menu_icons", {2960, 2961, 2962, 2963, 2964, 2965});
    // Gives 92 ids in a row, 3001 to 3092.
    std::vector<int> part_sprites;
    for (int i = 0; i < 92; ++i)
        part_sprites.push_back(3001 + i);
    text += sample_numbers_table("wild_machines_part_sprites", part_sprites);
    text += sample_numbers_table("wild_machines_garage_marks",
                                 {2981, 2982, 2983, 2984, 2985, 2986, 2987, 2988, 2989, 2990});
    text += sample_numbers_table("wild_machines_frame_top", {2885, 2886, 2887, 2888});
    text += sample_numbers_table("wild_machines_frame_bottom", {2894, 2895, 2896, 2897});
    text += sample_numbers_table("wild_machines_frame_lit", {2898, 2899, 2900, 2901, 2902, 2903, 2904, 2908});
    text += sample_numbers_table("wild_machines_tab_pictures", {2873, 2874, 2875});
    return text;
}

// The three tables of kSampleBattleTables. The sprite table is made of rows, so when empty it has
// no values form, unlike the two float tables.
std::string battle_layout_text()
{
    return ";; made-up sample battle layout: the HUD's sprite and empty-view tables, empty.\n"
           "(table battle_sprites (va 0x0) (layout SpriteSlot) (count 0))\n"
           "(table vs_empty_view_x (va 0x0) (layout float) (count 0) (values))\n"
           "(table vs_empty_view_y (va 0x0) (layout float) (count 0) (values))\n";
}

// The name goes in unquoted as the timeline's symbol, so it has to be a single plain word: a space
// or a parenthesis would change the structure. The first frame places part 0 at depth 1 and part 1
// at depth 2. The second addresses depth 1 again with move 1, shifting it from x 320 to 330,
// halving the first matrix number and halving green and blue, and doesn't mention depth 2.
std::string timeline_text(const std::string& name)
{
    return ";; made-up sample timeline: parts are images (rows of the image list) at depths; a\n"
           ";; place puts the part of its depth at x, y (640x480) with a 2x2 matrix and colour\n"
           ";; multipliers (alpha, red, green, blue); move 1 keeps the slot's part.\n"
           "(timeline " +
           name +
           " (fps 30)\n"
           "  (parts (part (sprite 0) (depth 1)) (part (sprite 1) (depth 2)))\n"
           "  (frame (background 0xff000000)\n"
           "    (place (character 0) (depth 1) (move 0) (matrix 1 0 0 1) (x 320) (y 240) (color 1 1 1 1))\n"
           "    (place (character 1) (depth 2) (move 0) (matrix 1 0 0 1) (x 320) (y 260) (color 1 1 1 1)))\n"
           "  (frame (place (character 0) (depth 1) (move 1) (matrix 0.5 0 0 1) (x 330) (y 240)\n"
           "    (color 1 1 0.5 0.5)) (play)))\n";
}

std::string portraits_layout_text()
{
    std::string text = ";; made-up sample portraits: the talk's two actors have a picture set each, the\n"
                       ";; others none\n"
                       "(table portrait_bias_table (va 0x0) (layout s32) (count 28)\n  (values";
    // The first six entries step by kSamplePortraitBias, giving 0, 8, 16, 24, 32 and 40; the other
    // 22 are 0 so that the table still has its stated 28 values.
    for (int i = 0; i < 28; ++i) {
        text += " " + std::to_string(i < 6 ? i * kSamplePortraitBias : 0);
    }
    text += "))\n(table portrait_actor_table (va 0x0) (layout PortraitActor) (count 28)";
    // Actor 0 gets texture set 1700 and a first expression of 0, actor 1 gets 1701 and 1. That
    // expression is an index into the sprite table below, so the two loops must agree on i. The
    // other 26 rows are written with texture -1 to keep the row count at 28.
    for (int i = 0; i < 28; ++i) {
        if (i < kSamplePortraitActors) {
            text += "\n  (row (texture " + std::to_string(kSamplePortraitSets + i) + ") (expression " +
                    std::to_string(i) + " 0 0 0 0 0 0 0 0))";
        } else {
            text += "\n  (row (texture -1))";
        }
    }
    text += ")\n(table portrait_sprite_table (va 0x0) (layout PortraitSprite) (count 180)";
    // Rows 0 and 1 point at images 30 and 31, without phase pictures or an overlay. The remaining
    // 178 have base -1, so an expression beyond the cast's two rows finds no picture.
    for (int i = 0; i < 180; ++i) {
        if (i < kSamplePortraitActors) {
            text += "\n  (row (base " + std::to_string(kSamplePortraitImages + i) +
                    ") (phase -1 -1 -1) (overlay -1))";
        } else {
            text += "\n  (row (base -1) (overlay -1))";
        }
    }
    return text + ")\n";
}
