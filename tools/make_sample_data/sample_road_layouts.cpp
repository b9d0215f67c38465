/*
 * Produces the made-up screen layouts as s-expression text, one function a layout, plus a palette
 * that gives an image id a flat colour. Each layout function builds its tables in one string and
 * returns it, with no state shared between calls. Rows go through the small table writers, and
 * visible words pass through full_width_text and then sexp_quote_string. Table rows carry no
 * names, so their order is their meaning, and the counts typed into table heads have to be kept
 * equal to the rows that follow. Picture numbers, whether literals or kSample constants, have to
 * agree with the image list.
 */
#include "make_sample_data/sample_road_layouts.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "make_sample_data/sample_text.h"
#include "sexp/sexp_quote.h"

namespace {

// The sample font's glyphs 1..10 are the digits, 11..36 the capitals.
constexpr int kFirstDigitGlyph = 1;
constexpr int kFirstCapitalGlyph = 11;
// Ten digits and 26 capitals, which are the cells filled on each page of the name entry grid.
constexpr int kLetters = 36;

// Writes one MsgBox row with the line first and five empty lines after it. The line is quoted here
// but not widened, so callers pass it through full_width_text first.
std::string message_box_row(const std::string& line)
{
    return "\n  (row (lines " + bsexp::sexp_quote_string(line) +
           " \"\" \"\" \"\" \"\" \"\") (x 120) (y 220) (text_layer 258) (size 18) (step 20)\n"
           "    (color 0xffffffff) (style 0) (blend 3) (cx 320) (cy 240) (sx 0.1) (sy 0.1) (done 0)\n"
           "    (pad_49 0 0 0))";
}

} // namespace

// Builds the name entry screen: the letter grid, the cursor and target layout, one sprite, the
// help lines and the message boxes. The grid is filled by index, so kSampleNameEntryCells has to
// be at least 126 (90 + 36) for both pages to fit.
std::string name_entry_layout_text()
{
    std::vector<std::string> cells(kSampleNameEntryCells);
    // Page 0: the digits, then the capitals (the font's own order); page 1 the capitals first.
    for (int k = 0; k < kLetters; ++k)
        cells[std::size_t(k)] = font_glyph_text(kFirstDigitGlyph + k);
    // Page 1 starts at cell 90. Its first 26 cells take glyphs 11 to 36, then the digits follow: k
    // = 26 puts glyph 1 in cell 116.
    for (int k = 0; k < kLetters; ++k)
        cells[std::size_t(90 + k)] =
            font_glyph_text(k < 26 ? kFirstCapitalGlyph + k : kFirstDigitGlyph + k - 26);
    std::string text = ";; made-up sample name entry layout: positions are 640x480 pixels, sprite ids are\n"
                       ";; global texture numbers of the image list (ui/images.sexp).\n"
                       "(table name_entry_grid (va 0x0) (layout string) (count " +
                       std::to_string(kSampleNameEntryCells) + ") (values";
    // Cells that were not filled are written as empty strings as well, so that a cell's place in
    // the table stays its index and the count in the head holds.
    for (const std::string& cell : cells)
        text += " " + bsexp::sexp_quote_string(cell);
    text += "))\n";
    // Row 2: the grid, tab and letter cursors (texture, x, y, layer), their flags, the four
    // targets' titles (texture, x, y, layer), and the steps of column, row, tab, tab row and letter.
    const int values[] = {0,
                          2089,
                          70,
                          178,
                          6,
                          2090,
                          72,
                          331,
                          6,
                          2091,
                          95,
                          150,
                          6,
                          0,
                          0,
                          0,
                          2095,
                          92,
                          100,
                          6,
                          2096,
                          92,
                          100,
                          6,
                          2097,
                          92,
                          100,
                          6,
                          2097,
                          92,
                          100,
                          6,
                          kSampleNameEntryColumnStep,
                          kSampleNameEntryRowStep,
                          150,
                          0,
                          kSampleNameEntryLetterStep};
    // Rows 0 and 1 are stubs of a single 0 that keep the full row at index 2.
    text += "(table name_entry_layout (va 0x0) (layout NameEntryLayout) (count 3)\n"
            "  (row (values 0))\n  (row (values 0))\n  (row (values";
    // The row is 37 bare numbers: a leading 0, twelve for the cursors (1 to 12), three flags (13
    // to 15), sixteen for the titles (16 to 31) and five steps (32 to 36). Adding or dropping one
    // shifts the meaning of everything after it.
    for (const int value : values)
        text += " " + std::to_string(value);
    text += ")))\n"
            "(table name_entry_sprites (va 0x0) (layout SpriteSlot) (count 1)\n"
            "  (row (sprite 2101) (x 0) (y 0) (blend 0) (color 0xffffffff) (z 1) (flags 0x0)))\n";
    text += "(table name_entry_help_lines (va 0x0) (layout string) (count 3) (values " +
            bsexp::sexp_quote_string(full_width_text("PICK A LETTER")) + " " +
            bsexp::sexp_quote_string(full_width_text("MORE LETTERS")) + " " +
            bsexp::sexp_quote_string(full_width_text("DONE")) + "))\n";
    // The head's count of 3 is typed by hand, so a box added here needs the count raised too.
    text += "(table name_entry_message_boxes (va 0x0) (layout MsgBox) (count 3)" +
            message_box_row(full_width_text("NO NAME")) +
            message_box_row(full_width_text("NO MACHINE NAME")) +
            message_box_row(full_width_text("NO NAME GIVEN")) + ")\n";
    return text;
}

// Builds the club screen for six items. Labels, sprites, lit sprites and headers are parallel
// tables, so entry i of each belongs to the same item and the tables have to be reordered
// together.
std::string club_layout_text()
{
    // Writes six consecutive picture numbers from first, matching the fixed count of 6 in the
    // head.
    const auto numbers = [](const char* name, int first) {
        std::string table = std::string("(table ") + name + " (va 0x0) (layout int) (count 6) (values";
        for (int item = 0; item < 6; ++item)
            table += " " + std::to_string(first + item);
        return table + "))\n";
    };
    std::string text = ";; made-up sample club layout: positions are 640x480 pixels, sprite ids are global\n"
                       ";; texture numbers of the image list (ui/images.sexp).\n"
                       "(table club_wired_label_pos (va 0x0) (layout int) (count 2) (values 240 330))\n"
                       "(table club_wired_item_lines (va 0x0) (layout string) (count 6) (values";
    for (const char* label : {"JOBS", "HELP", "RECORDS", "SCHEDULE", "NAME", "MAP"})
        text += " " + bsexp::sexp_quote_string(full_width_text(label));
    text += "))\n";
    // Three runs of six follow each other in the image list: plain pictures from kSampleClubDrum,
    // lit ones from + 6 and headers from + 12, so the block takes 18 numbers.
    text += numbers("club_wired_item_sprites", kSampleClubDrum);
    text += numbers("club_wired_item_lit_sprites", kSampleClubDrum + 6);
    text += numbers("club_wired_headers", kSampleClubDrum + 12);
    // The first row shows header 0 (kSampleClubDrum + 12) on layer 5, and the second the backdrop
    // on layer 1.
    text += "(table club_wired_sprites (va 0x0) (layout SpriteSlot) (count 2)\n"
            "  (row (sprite " +
            std::to_string(kSampleClubDrum + 12) +
            ") (x 40) (y 40) (blend 5) (color 0xffffffff) (z 1) (flags 0x0))\n"
            "  (row (sprite " +
            std::to_string(kSampleClubBackdrop) +
            ") (x 0) (y 440) (blend 1) (color 0xffffffff) (z 1) (flags 0x0)))\n";
    return text;
}

namespace {

// A SpriteSlot table of rows (sprite, x, y), each on one blend (layer) and white.
std::string sprite_table(const char* name, const std::vector<std::array<int, 3>>& rows, int blend = 2)
{
    // The count comes from the rows themselves, so a caller can add or drop rows without touching
    // a number. The one layer applies to the whole table, which is why pictures on different
    // layers need separate tables.
    std::string text = std::string("(table ") + name + " (va 0x0) (layout SpriteSlot) (count " +
                       std::to_string(rows.size()) + ")";
    for (const auto& [sprite, x, y] : rows)
        text += "\n  (row (sprite " + std::to_string(sprite) + ") (x " + std::to_string(x) + ") (y " +
                std::to_string(y) + ") (blend " + std::to_string(blend) +
                ") (color 0xffffffff) (z 1) (flags 0x0))";
    return text + ")\n";
}

// Writes a flat list of ints with its count taken from the vector. Pairs such as x and y are
// simply neighbours in the list, so the caller has to push them in that order.
std::string number_table(const char* name, const std::vector<int>& values)
{
    std::string text = std::string("(table ") + name + " (va 0x0) (layout int) (count " +
                       std::to_string(values.size()) + ") (values";
    for (const int value : values)
        text += " " + std::to_string(value);
    return text + "))\n";
}

} // namespace

// Builds the schedule screen from five sprite tables on the default layer 2, then the digit and
// mark pictures as plain numbers.
std::string schedule_layout_text()
{
    std::string text =
        ";; made-up sample schedule layout: positions are 640x480 pixels, sprite ids are global\n"
        ";; texture numbers of the image list (ui/images.sexp).\n";
    text += sprite_table("schedule_sprites", {{2360, 0, 100},
                                              {2361, 20, 110},
                                              {2362, 60, 110},
                                              {2363, 100, 110},
                                              {2364, 150, 125},
                                              {2365, 580, 110},
                                              {2366, 4, 214},
                                              {2367, 588, 214}});
    // Picture 2372 stands in rows 2 and 4 on purpose of position: removing the repeat would move
    // the rows after it.
    text += sprite_table(
        "schedule_sprites_2",
        {{2370, 4, 214}, {2371, 588, 214}, {2372, 0, 0}, {2356, 0, 0}, {2372, 0, 0}, {2373, 50, 30}});
    // The last two rows both name the picture of digit 0, the first of the digit run written
    // further down.
    text += sprite_table("schedule_sprites_3", {{2374, 0, 0},
                                                {2375, 0, 56},
                                                {2376, 0, 340},
                                                {2377, 0, 0},
                                                {kSampleDigitImages, 0, 0},
                                                {kSampleDigitImages, 0, 0}});
    text += sprite_table("schedule_sprites_4",
                         {{2378, 261, 349}, {2379, 261, 349}, {2380, 0, 0}, {2381, 170, 110}});
    text += sprite_table("schedule_sprites_5",
                         {{2382, 180, 150}, {2383, 180, 185}, {2384, 180, 220}, {2385, 62, 42}});
    // Entry 0 is not a digit: the digits 0..9 are entries 1..10.
    text += "(table schedule_day_digits (va 0x0) (layout int) (count 11) (values -1";
    // The -1 already in the text is entry 0, so digit d lands in entry d + 1: digit 7 is entry 8.
    // With it the table has the 11 values its head states.
    for (int digit = 0; digit < 10; ++digit)
        text += " " + std::to_string(kSampleDigitImages + digit);
    text += "))\n(table schedule_marks (va 0x0) (layout int) (count 9) (values";
    // Nine consecutive pictures, one for each value promised by the head.
    for (int mark = 0; mark < 9; ++mark)
        text += " " + std::to_string(kSampleScheduleMarks + mark);
    return text + "))\n";
}

// Writes eight consecutive picture numbers from kSampleAreaTabs. The order in the image list is
// thus the order on the screen's side, and the head's count of 8 goes with the loop bound.
std::string area_select_layout_text()
{
    std::string text = ";; made-up sample area select layout: the slot tabs' global texture numbers, then\n"
                       ";; their lit pictures\n"
                       "(table area_tab_sprites (va 0x0) (layout int) (count 8) (values";
    for (int k = 0; k < 8; ++k)
        text += " " + std::to_string(kSampleAreaTabs + k);
    return text + "))\n";
}

// Builds the job screen: area and item pictures, item positions, map overlays, refusal boxes, and
// the points and icons of the map. The literal picture runs are 2450 to 2465, 2470 to 2481 and
// 2490 to 2501, so they do not overlap.
std::string job_layout_text()
{
    // Per slot: the day picture, the night picture and the two plates.
    std::string text = ";; made-up sample job layout: global texture numbers of the image list\n"
                       "(table area_ids (va 0x0) (layout int) (count 16) (values";
    for (int k = 0; k < 16; ++k)
        text += " " + std::to_string(2450 + k);
    text += "))\n(table job_item_sprites (va 0x0) (layout int) (count 12) (values";
    for (int k = 0; k < 12; ++k)
        text += " " + std::to_string(2470 + k);
    // The six job items down the left, 36 pixels apart; each area's four map overlays.
    text += "))\n(table job_item_positions (va 0x0) (layout int) (count 12) (values";
    // Six x and y pairs make the 12 values of the head; x stays the same, and item 2 sits two
    // steps below item 0.
    for (int item = 0; item < 6; ++item)
        text += " " + std::to_string(kSampleJobItemX) + " " +
                std::to_string(kSampleJobItemY + kSampleJobItemStep * item);
    text += "))\n(table job_map_overlays (va 0x0) (layout int) (count 12) (values";
    for (int k = 0; k < 12; ++k)
        text += " " + std::to_string(2490 + k);
    text += "))\n(table job_refusal_boxes (va 0x0) (layout MsgBox) (count 7)";
    // A refusal is known by its place in this list, so the order matters as much as the words, and
    // the head's count of 7 has to follow the list.
    for (const char* refusal :
         {"NO MONEY", "NO GARAGE", "NOT IN RULE", "RENTAL ONLY", "NO RENTAL", "NO RANKER", "NO FIRST RANKER"})
        text += message_box_row(full_width_text(refusal));
    text += ")\n";
    // Gate g of area a at (x + step g, y + step a); the route marks beside them, 20 lower.
    std::vector<int> gates, marks(8, 0);
    // Three areas of three gates give 9 points, or 18 values, in gates. The marks begin with 8
    // zeros, so they hold 26: gate 2 of area 1 is point 5, at values 10 and 11 of gates but 18 and
    // 19 of marks.
    for (int area = 0; area < 3; ++area) {
        for (int gate = 0; gate < 3; ++gate) {
            gates.push_back(kSampleJobGateX + kSampleJobGateStep * gate);
            gates.push_back(kSampleJobGateY + kSampleJobGateStep * area);
            marks.push_back(kSampleJobGateX + kSampleJobGateStep * gate);
            marks.push_back(kSampleJobGateY + kSampleJobGateStep * area + 20);
        }
    }
    // The 72 map icons all name the same picture.
    return text + number_table("job_gate_points", gates) + number_table("job_route_mark_points", marks) +
           number_table("job_map_icon_sprites", std::vector<int>(72, kSampleJobMapIcon));
}

// Builds the battle result screen: the sheet's rows, the grade pictures, the two-button menu in
// two versions, and the trophy tables.
std::string result_layout_text()
{
    std::vector<std::array<int, 3>> rows, captions;
    // Rows 0 to 11 step down by 20, from y 96 to y 316. Rows 12 and 13 reuse the height of row 2,
    // which is 136, while their pictures still count on from the rest.
    for (int row = 0; row < 14; ++row)
        rows.push_back({kSampleResultRows + row, 40, 96 + 20 * (row < 12 ? row : 2)});
    // The eight captions share one place and differ in picture alone, 2580 to 2587.
    for (int trophy = 0; trophy < 8; ++trophy)
        captions.push_back({2580 + trophy, 170, 60});
    std::vector<int> grades;
    for (int grade = 0; grade < 7; ++grade)
        grades.push_back(kSampleResultGrades + grade);
    // The menu sits over the sheet's bottom band (layer 258).
    const auto menu = [](int first) {
        // Two pictures side by side. Calling this for kSampleResultMenu and again for + 2 gives
        // the same two places with other pictures, on layers 261 and 262, so the second pair lies
        // exactly where the first does.
        return std::vector<std::array<int, 3>>{
            {first, kSampleResultMenuX, kSampleResultMenuY},
            {first + 1, kSampleResultMenuX + kSampleResultMenuStep, kSampleResultMenuY}};
    };
    // The eight trophy models are written as -1, and the slots table holds a single 0.
    return ";; made-up sample result layout: global texture numbers of the image list\n" +
           sprite_table("result_header_sprites", rows) + number_table("battle_result_sprites", grades) +
           sprite_table("result_menu_sprites", menu(kSampleResultMenu), 261) +
           sprite_table("result_menu_sprites_2", menu(kSampleResultMenu + 2), 262) +
           number_table("battle_trophy_models", std::vector<int>(8, -1)) +
           number_table("battle_trophy_model_slots", {0}) +
           sprite_table("result_trophy_captions", captions, 266);
}

// Builds the hangar screen: message boxes, list lines and the card panel. The eight boxes are
// known by position, so the UNUSED entry at index 6 has to stay for NO WEAPON to remain at 7.
std::string hangar_layout_text()
{
    std::string text =
        ";; made-up sample hangar layout: the sample font's letters, global texture numbers of\n"
        ";; the image list\n(table hangar_boxes (va 0x0) (layout MsgBox) (count 8)";
    for (const char* box : {"YOUR MACHINE NOW", "NOT READY", "BUY THIS GARAGE", "BOUGHT", "NO MONEY",
                            "ALREADY YOURS", "UNUSED", "NO WEAPON"})
        text += message_box_row(full_width_text(box));
    text += ")\n(table hangar_list_lines (va 0x0) (layout string) (count 26)\n  (values";
    // The lines are numbered HANGAR 0 to HANGAR 25, so a line on screen shows its own index. The
    // joined string is a temporary that lives until the end of the full statement, which keeps the
    // c_str() pointer valid during the call.
    for (int line = 0; line < 26; ++line)
        text += " " + bsexp::sexp_quote_string(full_width_text(("HANGAR " + std::to_string(line)).c_str()));
    text += "))\n";
    // Rows 0..4 the panel's items, 6..8 the keep panel's, 10..14 the items' highlights (rows
    // 5 and 9 name no picture).
    std::vector<std::array<int, 3>> rows;
    for (int row = 0; row < 15; ++row) {
        // Turns a row into its place down the panel: row 7 becomes item 1, and row 12 becomes item
        // 2, at the same spot as row 2. Unused rows 5 and 9 come out as -1 and 3, but carry no
        // picture.
        const int item = row < 5 ? row : row < 10 ? row - 6 : row - 10;
        const bool used = row != 5 && row != 9;
        // The picture number is offset by the row and not by the item, so the numbers at + 5 and +
        // 9 are skipped and row 10 still uses + 10.
        rows.push_back({used ? kSampleHangarPanelItems + row : -1, 274,
                        kSampleHangarPanelY + kSampleHangarPanelStep * item});
    }
    std::vector<std::array<int, 3>> keep;
    // These pictures carry on at + 15, right after the last row's + 14. They take the places of
    // items 0 to 2 again, on layer 262 where the rows above are on 261.
    for (int item = 0; item < 3; ++item)
        keep.push_back(
            {kSampleHangarPanelItems + 15 + item, 274, kSampleHangarPanelY + kSampleHangarPanelStep * item});
    return text + sprite_table("hangar_garage_card_sprites", rows, 261) +
           sprite_table("hangar_garage_card_sprites_2", keep, 262);
}

// Builds the replay screen: one overlay on layer 261 and six view pictures, numbered from + 1 to +
// 6 after it, which share a single place on layer 262.
std::string replay_layout_text()
{
    std::vector<std::array<int, 3>> views;
    for (int view = 0; view < 6; ++view)
        views.push_back({kSampleReplayOverlay + 1 + view, 500, 40});
    return ";; made-up sample replay layout: global texture numbers of the image list\n" +
           sprite_table("replay_sprites", {{kSampleReplayOverlay, 0, 40}}, 261) +
           sprite_table("replay_sprites_2", views, 262);
}

// Builds the load and save screens. They share one run of six pictures from kSampleSavePictures: p
// appears in both the load and the save table, and + 1 to + 5 are used by the slot and detail
// tables.
std::string save_layout_text()
{
    const int p = kSampleSavePictures;
    std::string text =
        ";; made-up sample load and save layout: the sample font's letters, global texture\n"
        ";; numbers of the image list\n" +
        sprite_table("save_load_sprites", {{p, 20, 40}}, 261) +
        sprite_table("save_menu_sprites", {{p, 20, 40}}, 261) +
        sprite_table("save_menu_slot_sprites",
                     {{p + 1, 190, 100}, {p + 2, 170, 100}, {p + 3, 150, 420}, {p + 4, 20, 420}}, 262) +
        sprite_table("save_slot_draw_details_sprites", {{p + 5, 440, 300}}, 262);
    // Appends straight to text, as boxes does below, so the order of the calls is the order of the
    // tables in the file.
    const auto lines = [&](const char* name, const char* line) {
        text += std::string("(table ") + name + " (va 0x0) (layout string) (count 1)\n  (values " +
                bsexp::sexp_quote_string(full_width_text(line)) + "))\n";
    };
    lines("save_load_help_lines", "LOAD A GAME");
    lines("save_menu_help_lines", "SAVE THE GAME");
    // Takes the count from the list, so a box can be added at the call without changing a number.
    const auto boxes = [&](const char* name, std::initializer_list<const char*> rows) {
        text += std::string("(table ") + name + " (va 0x0) (layout MsgBox) (count " +
                std::to_string(rows.size()) + ")";
        for (const char* row : rows)
            text += message_box_row(full_width_text(row));
        text += ")\n";
    };
    // The UNUSED entries hold an index: without the one here, NO SAVED GAME would move from 2 to
    // 1. In save_dialogs the same word keeps entry 0 filled.
    boxes("save_load_boxes", {"LOADED", "UNUSED", "NO SAVED GAME", "LOAD THIS GAME"});
    boxes("save_dialogs", {"UNUSED", "A SAVE IS DAMAGED", "ONLY DAMAGED SAVES", "ONLY DAMAGED SAVES"});
    boxes("save_menu_boxes", {"OVERWRITE", "SAVE FAILED", "SAVED"});
    return text;
}

// Builds the system menu: five item positions, one sprite, and the help lines.
std::string system_layout_text()
{
    std::vector<int> places;
    // Pushes x before y for each item, ten values in all, with item 3 three steps below item 0.
    for (int item = 0; item < 5; ++item) {
        places.push_back(kSampleSystemItemX);
        places.push_back(kSampleSystemItemY + kSampleSystemItemStep * item);
    }
    std::string text = ";; made-up sample system menu layout: the sample font's letters, global texture\n"
                       ";; numbers of the image list\n" +
                       number_table("system_item_positions", places) +
                       sprite_table("system_sprites", {{kSampleSystemSprite, 400, 40}}, 261) +
                       "(table system_help_lines (va 0x0) (layout string) (count 4)\n  (values";
    // Four lines go in this table, while the line for the garage gets a table of its own after it,
    // so the count here stays 4 with five positions above.
    for (const char* line : {"SAVE", "LOAD", "KEEP", "OPTIONS"})
        text += " " + bsexp::sexp_quote_string(full_width_text(line));
    return text + "))\n(table system_help_line_garage (va 0x0) (layout string) (count 1)\n  (values " +
           bsexp::sexp_quote_string(full_width_text("TO THE GARAGE")) + "))\n";
}

// Builds the machine stand's numbers. Each table is a flat list whose row width shows only in how
// the loops below fill it, so a change to a row's length has to be made for the whole table.
std::string model_viewer_layout_text()
{
    // The layout name is a parameter because float and int tables both come through here as
    // doubles. %g drops trailing zeros, so 0.0 prints as 0 and is a valid int, while 0.8 prints as
    // 0.8.
    const auto table = [](const char* name, const char* layout, const std::vector<double>& values) {
        std::string text = std::string("(table ") + name + " (va 0x0) (layout " + layout + ") (count " +
                           std::to_string(values.size()) + ") (values";
        char number[32];
        for (const double value : values) {
            std::snprintf(number, sizeof number, " %g", value);
            text += number;
        }
        return text + "))\n";
    };
    std::vector<double> places, cameras, part_places;
    // Seven places of 5 numbers and seven cameras of 10 give 35 and 70 values. Place 6 differs
    // from the others: it uses the hangar's height, and its last number is 0 instead of 0.5.
    for (int place = 0; place < 7; ++place) {
        places.insert(places.end(), {kSampleStandX, place == 6 ? kSampleHangarStandY : kSampleStandY, 0.0,
                                     0.4, place == 6 ? 0.0 : 0.5});
        cameras.insert(cameras.end(), {0, 0, 0, 0, 0, 0, 0, 0.3, -1.0, 0.5});
    }
    // Body, legs, the two arms and the two backs, each (x, y, z, unused, yaw, unused).
    const std::vector<double> spread = {0.0, 0.8, 0, 0, 0, 0, 0.0,  -1.2, 0, 0, 0, 0, -1.4, 0.8, 0, 0, 0, 0,
                                        1.4, 0.8, 0, 0, 0, 0, -0.8, 2.0,  0, 0, 0, 0, 0.8,  2.0, 0, 0, 0, 0};
    std::vector<double> spread_a, spread_b;
    // One spread is 6 parts of 6 numbers, 36 in all, repeated whole: 8 times here for 288 values
    // and 7 times below for 252.
    for (int row = 0; row < 8; ++row)
        spread_a.insert(spread_a.end(), spread.begin(), spread.end());
    for (int row = 0; row < 7; ++row)
        spread_b.insert(spread_b.end(), spread.begin(), spread.end());
    // 53 identical rows of 6 numbers, 318 values in all.
    for (int row = 0; row < 53; ++row)
        part_places.insert(part_places.end(), {kSampleStandX, kSampleStandY, 0.0, 0.0, 0.4, 0.0});
    std::string text =
        ";; made-up sample machine stand: places in the stand's world units, light directions\n" +
        table("model_viewer_places", "float", places) + table("model_viewer_cameras", "float", cameras) +
        table("model_viewer_spread_a", "float", spread_a) +
        table("model_viewer_spread_b", "float", spread_b) +
        table("model_viewer_part_places", "float", part_places) +
        "(table model_viewer_class_points (va 0x0) (layout string) (count 8)\n  (values";
    // Eight entries, to agree with the count in the head just written.
    for (int place = 0; place < 8; ++place)
        text += " \"none\"";
    text += "))\n";
    // Each pair is a table name and its number of values; the tables are filled with zeros, so the
    // length is what matters here.
    const std::pair<const char*, int> fits[] = {{"model_viewer_fit_body", 9},
                                                {"model_viewer_fit_leg", 22},
                                                {"model_viewer_fit_arm", 34},
                                                {"model_viewer_fit_back", 37}};
    for (const auto& [name, count] : fits)
        text += table(name, "int", std::vector<double>(std::size_t(count), 0.0));
    return text;
}

// Builds the attract mode's two lists. In attract_next_areas entry i holds the area after i: 0
// leads to 1, and 7 leads back to 0, so following it visits all eight and starts again.
std::string attract_layout_text()
{
    return ";; made-up sample attract layout: tournament ids and area numbers\n" +
           number_table("attract_demo_tournaments", {0, 1, 2, 0, 1, 2}) +
           number_table("attract_next_areas", {1, 2, 3, 4, 5, 6, 7, 0});
}

// Builds two tables of one message box each, kept apart because they go by different names.
std::string pause_layout_text()
{
    return ";; made-up sample pause layout: the sample font's letters\n"
           "(table vs_quit_box (va 0x0) (layout MsgBox) (count 1)" +
           message_box_row(full_width_text("QUIT THE FIGHT")) +
           ")\n(table pad_missing_boxes (va 0x0) (layout MsgBox) (count 1)" +
           message_box_row(full_width_text("CONNECT THE PAD")) + ")\n";
}

// Builds the number fonts as rows of picture and advance. All the fonts use the same ten digit
// pictures, so they look alike.
std::string font_layout_text()
{
    std::string text = ";; made-up sample number fonts: row F x 16 + k is glyph k of font F; the digits are\n"
                       ";; global texture numbers of the image list, the signs have none.\n"
                       "(table number_fonts (va 0x0) (layout NumberFontEntry) (count " +
                       std::to_string(kSampleNumberFontRows) + ")";
    for (int row = 0; row < kSampleNumberFontRows; ++row) {
        // Row 19 is glyph 3 of font 1, so it gets the picture of digit 3 and an advance of 8. Row
        // 26 is glyph 10, past the digits, and gets -1 with no advance.
        const int glyph = row % 16;
        text += glyph < 10
                    ? "\n  (row (sprite " + std::to_string(kSampleDigitImages + glyph) + ") (advance 8))"
                    : std::string("\n  (row (sprite -1) (advance 0))");
    }
    return text + ")\n";
}

// Picks one of 16 fixed colours by id, so an id has the same colour on every call, and ids 16
// apart share one.
FlatColour flat_image_colour(int id)
{
    static constexpr FlatColour kPalette[16] = {
        {230, 25, 75},  {60, 180, 75},   {255, 225, 25}, {0, 130, 200},   {245, 130, 48}, {145, 30, 180},
        {70, 240, 240}, {240, 50, 230},  {210, 245, 60}, {250, 190, 212}, {0, 128, 128},  {220, 190, 255},
        {170, 110, 40}, {255, 250, 200}, {128, 0, 0},    {170, 255, 195},
    };
    // In C++ the remainder of a negative number is negative or zero, so 16 is added and the
    // remainder taken again to stay within 0 to 15. An id of -1 becomes 15, and 37 becomes 5.
    return kPalette[((id % 16) + 16) % 16];
}
