#include "make_sample_data/sample_garage.h"

#include <cstdio>

#include "make_sample_data/sample_text.h"
#include "sexp/sexp_quote.h"

namespace {

// Image list rows (ui/images.sexp): the cursor, the garage's back picture and the noise.
constexpr int kCursorImage = 0;
constexpr int kBackImage = 1;
constexpr int kNoiseImage = 2;

std::string quoted_full_width(const char* ascii)
{
    return bsexp::sexp_quote_string(full_width_text(ascii));
}

std::string string_table(const char* name, unsigned va, const char* const* texts, int count)
{
    char head[128];
    std::snprintf(head, sizeof head, "(table %s (va 0x%x) (layout string) (count %d)\n  (values", name, va,
                  count);
    std::string text = head;
    for (int i = 0; i < count; ++i)
        text += (i % 4 == 0 ? "\n   " : "") + std::string(" ") + quoted_full_width(texts[i]);
    return text + "))\n";
}

std::string int_table(const char* name, const int* values, int count)
{
    std::string text = std::string("(table ") + name + " (va 0x0) (layout int) (count " +
                       std::to_string(count) + ") (values";
    for (int i = 0; i < count; ++i)
        text += " " + std::to_string(values[i]);
    return text + "))\n";
}

std::string sprite_row(int sprite, int x, int y, int blend)
{
    return "\n  (row (sprite " + std::to_string(sprite) + ") (x " + std::to_string(x) + ") (y " +
           std::to_string(y) + ") (blend " + std::to_string(blend) +
           ") (color 0xffffffff) (z 1) (flags 0x0))";
}

// A plain box of one line about the middle of the screen, over the garage's panels: its
// box, buttons and lit button on layers 4 + 258..260, its text on 265.
std::string box_row(const char* text)
{
    return "\n  (row (lines " + quoted_full_width(text) +
           " \"\" \"\" \"\" \"\" \"\") (x 180) (y 250) (text_layer 264) (size 18) (step 20)\n"
           "    (color 0xfff0f0f0) (style 0) (blend 4) (cx 320) (cy 270) (sx 0.1) (sy 0.1) (done 0)\n"
           "    (pad_49 0 0 0))";
}

// The grid item shown in each cell (column c, row r): entry r + 2c of this list.
constexpr int kGridItems[12] = {0, 1, 2, 4, 3, 6, 5, 7, 8, 9, 10, 11};

} // namespace

std::string garage_layout_text()
{
    std::string text = ";; made-up garage layout: the garage menu and the garage; positions are 640x480\n"
                       ";; pixels and sprite ids are rows of the image list (ui/images.sexp).\n"
                       "(table garage_menu_items (va 0x0) (layout int) (count 8) (values 0 1 0 1 0 1 0 1))\n"
                       "(table garage_menu_lit (va 0x0) (layout int) (count 8) (values 1 0 1 0 1 0 1 0))\n"
                       "(table garage_hub_headers (va 0x0) (layout int) (count 8) (values 0 1 0 1 0 1 0 1))\n"
                       "(table garage_menu_sprites (va 0x0) (layout SpriteSlot) (count 2)" +
                       sprite_row(kCursorImage, 32, 32, 260) + sprite_row(-1, 0, 0, 0) + ")\n";
    static const char* const kMenuHelp[] = {"",         "HANGAR", "MEDIA",  "STOCK", "RECORDS",
                                            "SCHEDULE", "NIGHT",  "SYSTEM", "TOWN"};
    text += string_table("garage_menu_help", 0, kMenuHelp, 9);
    text += "(table garage_menu_help_at (va 0x0) (layout int) (count 2) (values 100 300))\n";

    // By item (body, legs, arm and back weapons, chip, options, colour, sticker, rename, strip,
    // specification, leave), then the arm and back weapons' sides, the list and the card.
    static const char* const kHelp[kSampleGarageHelpLines] = {
        "BODY",       "LEGS",       "ARM WEAPONS", "BACK WEAPONS", "CHIP",        "OPTIONS",
        "COLOR",      "STICKER",    "RENAME",      "STRIP",        "SPEC SHEET",  "LEAVE",
        "ARM SIDE A", "ARM SIDE B", "BACK SIDE A", "BACK SIDE B",  "PICK A PART", "PUT IT ON"};
    text += string_table("assemble_lines", 0, kHelp, kSampleGarageHelpLines);
    text += "(table garage_strip_confirm_boxes (va 0x0) (layout MsgBox) (count 2)" +
            box_row("STRIP THE MACHINE") + box_row("OPTIONS TAKEN OFF") + ")\n";
    const int plates[10] = {kBackImage, kBackImage, kBackImage, kBackImage, kBackImage,
                            kBackImage, kBackImage, kBackImage, kBackImage, kBackImage};
    text += int_table("garage_plates", plates, 10);
    // Value 2k is kind k's list header; the odd values are not read.
    int places[16];
    for (int k = 0; k < 16; ++k)
        places[k] = k % 2 == 0 ? kNoiseImage : 0;
    text += int_table("garage_category_places", places, 16);
    int rows_y[12];
    for (int& y : rows_y)
        y = 227;
    text += int_table("part_card_rows_y", rows_y, 12);
    // Values 2i + 1 and 2i + 2: where item i's disabled mark goes, over its grid cell.
    int points[26] = {12};
    for (int cell = 0; cell < 12; ++cell) {
        const int item = kGridItems[cell];
        points[2 * item + 1] = 72 + 45 * (cell / 2);
        points[2 * item + 2] = 212 + 45 * (cell % 2);
    }
    text += int_table("assemble_points", points, 26);
    text += "(table garage_sprites (va 0x0) (layout SpriteSlot) (count 2)" +
            sprite_row(kBackImage, 0, 420, 257) + sprite_row(-1, 0, 0, 0) + ")\n";
    // Name, its two arrows and the arrow mark, price likewise, and the frame around them.
    text += "(table garage_page_sort_marks_sprites (va 0x0) (layout SpriteSlot) (count 7)";
    for (int i = 0; i < 6; ++i)
        text += sprite_row(kCursorImage, 200 + 20 * i, 100, 264);
    return text + sprite_row(kBackImage, 196, 96, 263) + ")\n";
}

std::string stock_module_layout_text()
{
    std::string text =
        ";; made-up parts stock layout: the tab headers' sprites and each kind's help strings,\n"
        ";; found through the addresses of the kinds' first strings.\n"
        "(table stock_tab_header_sprites (va 0x0) (layout SpriteSlot) (count 2)" +
        sprite_row(kBackImage, 0, 420, 257) + sprite_row(-1, 0, 0, 0) + ")\n";
    int starts[8];
    for (int kind = 0; kind < 8; ++kind)
        starts[kind] = kSampleStockLinesAddress + 4 * kSampleStockLinesPerKind * kind;
    text += int_table("stock_module_kind_starts", starts, 8);
    // Body, legs, arm and back weapons and chips in the first table; options, colours and
    // stickers run on in the next one, which starts where the first ends.
    static const char* const kFirst[] = {"BODY 1",       "BODY 2",       "LEGS 1",        "LEGS 2",
                                         "ARM WEAPON 1", "ARM WEAPON 2", "BACK WEAPON 1", "BACK WEAPON 2",
                                         "CHIP 1",       "CHIP 2"};
    static const char* const kSecond[] = {"OPTION 1", "OPTION 2",  "COLOR 1",
                                          "COLOR 2",  "STICKER 1", "STICKER 2"};
    constexpr int first_count = kSampleStockFirstTableKinds * kSampleStockLinesPerKind;
    static_assert(sizeof kFirst / sizeof kFirst[0] == first_count);
    static_assert(sizeof kSecond / sizeof kSecond[0] == 8 * kSampleStockLinesPerKind - first_count);
    text += string_table("stock_module_lines", unsigned(kSampleStockLinesAddress), kFirst, first_count);
    return text + string_table("stock_module_lines_more",
                               unsigned(kSampleStockLinesAddress + 4 * first_count), kSecond,
                               8 * kSampleStockLinesPerKind - first_count);
}
