/*
 * Pokes values into a made-up executable image and compares the exact text that print_layout_value
 * and write_layout_table make of them. The first test covers single values, letter by letter, with
 * hand-written names and ranges. The others poke a table at 0x190000, describe it with layout_row
 * and a parsed type, and compare the resulting form or look for pieces of it. Several of them also
 * check the UiAssetUses record, which the writer fills with the sprites a table shows while it
 * prints the rows. Each test makes its own image and record, so nothing carries over between them.
 */
#include "extract/ui/layout_table_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// The "below the base" case relies on this: 0x5000 lies under the base, so even as a pointer it
// prints as plain decimal 20480 and not as a hex address.
constexpr std::uint32_t kLayoutImageBase = 0x10000;

XbeImage layout_xbe()
{
    XbeImage xbe = game_tables_xbe();
    xbe.base_address = kLayoutImageBase;
    return xbe;
}

// Looks the name up in the real type table, so the tests use the shipped descriptors and not
// copies of them. An unknown name is a non-fatal failure: the test goes on with an empty type, and
// the name appears in the log.
extract::LayoutType layout_type(const char* name)
{
    for (const extract::LayoutTypeRow& row : extract::layout_type_table())
        if (std::string(row.name) == name)
            return extract::parse_layout_descriptor(row);
    ADD_FAILURE() << name;
    return {};
}

// The last two columns stay empty, so the head has no decomp name and no readers line unless a
// test sets symbol and readers itself.
extract::LayoutCatalogueRow layout_row(const char* screens, const char* name, std::uint32_t address,
                                       const char* type, std::int32_t count, const char* dims = "")
{
    return {screens, name, address, type, count, dims, "menu", "readers", "", ""};
}

struct PointerCase {
    const char* what;
    char letter;
    std::uint32_t value;
    const char* expected;
};

// Each value is poked as a whole 32-bit word at one address and printed under the case's letter,
// so the letter alone decides how many bytes count and whether they are signed.
TEST(PrintLayoutValue, LettersAndPointerNamingInItsOrder)
{
    XbeImage xbe = layout_xbe();
    // 0x82 is a Shift-JIS lead byte with no second byte before the NUL, so it comes out as the
    // replacement character U+FFFD, which is EF BF BD in UTF-8.
    poke_string(xbe, 0x300000, "AB\x82");
    // An empty string at a mapped address prints as a pair of quotes, which keeps it apart from a
    // null pointer, printed as 0.
    poke_string(xbe, 0x300010, "");
    extract::LayoutLabels labels;
    labels.names = {{0x200000, "alpha"}, {0x200010, "after_alpha_gap"}, {0x500000, "far_name"}};
    // A range includes its start and excludes its end. 0x20003c is 0x1c past 0x200020 and prints
    // beta+0x1c, while 0x200040 is already outside and prints as a bare address.
    labels.ranges = {{0x200000, 0x200010, "alpha"}, {0x200020, 0x200040, "beta"}};
    // after_alpha_gap sits at alpha's end: the name list answers before the ranges do.
    extract::UiSjisMap map;
    // The narrow letters show their width through the zero upper bytes: 0xFFFF read as a signed
    // 16-bit h is -1, where a 32-bit read would give 65535.
    const PointerCase cases[] = {
        {"below the base", 'p', 0x5000, "20480"},
        {"null pointer", 'p', 0, "0"},
        {"null string", 's', 0, "0"},
        {"string mapped", 's', 0x300000, "\"AB\xEF\xBF\xBD\""},
        {"string at a NUL", 's', 0x300010, "\"\""},
        {"string unmapped, named", 's', 0x500000, "far_name"},
        {"exact name", 'p', 0x200000, "alpha"},
        {"4 bytes in", 'p', 0x200004, "alpha+0x4"},
        {"a range's end, named", 'p', 0x200010, "after_alpha_gap"},
        {"a range's end, unnamed", 'p', 0x200040, "0x200040"},
        {"inside a later range", 'p', 0x20003c, "beta+0x1c"},
        {"mapped, no name", 'p', 0x250000, "0x250000"},
        {"unmapped", 'p', 0x600000, "6291456"},
        {"unmapped all ones", 'p', 0xFFFFFFFF, "-1"},
        {"i", 'i', 0xFFFFFFFE, "-2"},
        {"other letter like i", 'z', 0xFFFFFFFE, "-2"},
        {"u", 'u', 0xFFFFFFFF, "4294967295"},
        {"x", 'x', 0xAB, "0xab"},
        {"h", 'h', 0xFFFF, "-1"},
        {"R", 'R', 0xFFFE, "-2"},
        {"H", 'H', 0xFFFF, "65535"},
        {"b", 'b', 0xFF, "-1"},
        {"B", 'B', 0xFF, "255"},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.what);
        poke_u32(xbe, 0x180000, c.value);
        EXPECT_EQ(extract::print_layout_value(xbe, labels, map, c.letter, 0x180000), c.expected);
    }
    // Nine significant digits are enough to get the same float back, so 0.1f shows its rounding as
    // 0.100000001, while a whole number such as 640 gets no decimal point.
    poke_f32(xbe, 0x180000, 0.1f);
    EXPECT_EQ(extract::print_layout_value(xbe, labels, map, 'f', 0x180000), "0.100000001");
    poke_f32(xbe, 0x180000, 640);
    EXPECT_EQ(extract::print_layout_value(xbe, labels, map, 'f', 0x180000), "640");
    // This test pokes nothing at 0x900000, and the read gives zero in the letter's own format
    // instead of failing.
    EXPECT_EQ(extract::print_layout_value(xbe, labels, map, 'x', 0x900000), "0x0");
}

TEST(WriteLayoutTable, SpriteRowsWithHeadAndReaders)
{
    XbeImage xbe = layout_xbe();
    const std::int32_t sprites[] = {5, -1, 7};
    // A SpriteSlot row is 28 bytes, so row 2 starts at 0x190038.
    for (std::uint32_t i = 0; i < 3; ++i)
        poke_i32(xbe, 0x190000 + 28 * i, sprites[i]);
    // Offset 4 of row 0 is x and offset 0x10 is color; fields left unpoked print as zero in their
    // own format, so flags give 0x0 and blend gives 0.
    poke_f32(xbe, 0x190004, 1.5f);
    poke_u32(xbe, 0x190010, 0xFF8000);
    // With readers and symbol set, this row shows the two optional parts of the head: the decomp
    // name inside it and the readers line below it.
    extract::LayoutCatalogueRow row = layout_row("adjust", "slots", 0x190000, "SpriteSlot", 3);
    row.readers = "slots_draw other_draw";
    row.symbol = "D_00190000";
    extract::UiAssetUses uses;
    extract::UiSjisMap map;
    EXPECT_EQ(
        extract::write_layout_table(xbe, {}, map, row, layout_type("SpriteSlot"), uses),
        "(table slots (decomp D_00190000) (va 0x190000) (layout SpriteSlot) (count 3) (decomp-file menu) "
        "(screen-by readers)\n"
        "  (readers slots_draw other_draw)\n"
        "  (row 0 (sprite 5) (x 1.5) (y 0) (blend 0) (color 0xff8000) (z 0) (flags 0x0))\n"
        "  (row 1 (sprite -1) (x 0) (y 0) (blend 0) (color 0x0) (z 0) (flags 0x0))\n"
        "  (row 2 (sprite 7) (x 0) (y 0) (blend 0) (color 0x0) (z 0) (flags 0x0)))\n");
    ASSERT_EQ(uses.sprite_uses.size(), 2u); // -1 is printed, not recorded
    ASSERT_EQ(uses.sprite_uses[5].size(), 1u);
    EXPECT_EQ(uses.sprite_uses[5][0].screen, "adjust");
    EXPECT_EQ(uses.sprite_uses[5][0].user, "slots");
    EXPECT_TRUE(uses.set_loaders.empty());
}

// The layout changes as a whole at 17 values: 16 follow "(values" on the same line, but with 17
// the list starts on a new line and breaks after each 16.
TEST(WriteLayoutTable, ValuesStayOnTheLineUpTo16ThenBreakEvery16)
{
    XbeImage xbe = layout_xbe();
    // Values run from -1 to 15, so the seventeenth, 15, stands alone on the last line.
    for (std::uint32_t i = 0; i < 17; ++i)
        poke_i32(xbe, 0x190000 + 4 * i, static_cast<std::int32_t>(i) - 1);
    extract::UiAssetUses uses;
    extract::UiSjisMap map;
    // The percent sign is a placeholder for the count, replaced in each copy so that both
    // expectations share one head.
    const std::string head =
        "(table v (va 0x190000) (layout int) (count %) (decomp-file menu) (screen-by readers)\n  (values";
    std::string sixteen = head;
    sixteen.replace(sixteen.find('%'), 1, "16");
    for (int i = 0; i < 16; ++i)
        sixteen += " " + std::to_string(i - 1);
    EXPECT_EQ(extract::write_layout_table(xbe, {}, map, layout_row("a", "v", 0x190000, "int", 16),
                                          layout_type("int"), uses),
              sixteen + "))\n");
    std::string seventeen = head;
    seventeen.replace(seventeen.find('%'), 1, "17");
    // Two spaces here and the space put before each value make the three-space indent of the value
    // lines.
    seventeen += "\n  ";
    for (int i = 0; i < 16; ++i)
        seventeen += " " + std::to_string(i - 1);
    seventeen += "\n   15))\n";
    EXPECT_EQ(extract::write_layout_table(xbe, {}, map, layout_row("a", "v", 0x190000, "int", 17),
                                          layout_type("int"), uses),
              seventeen);
}

TEST(WriteLayoutTable, FixedTextStopsAtItsCount)
{
    XbeImage xbe = layout_xbe();
    // The 70 bytes hold no NUL, so only the 68 in the type's count can end the text; a read that
    // looked for a terminator would print the two extra letters.
    const std::string bytes(70, 'q');
    poke_bytes(xbe, 0x190000, bytes.data(), bytes.size());
    extract::UiAssetUses uses;
    extract::UiSjisMap map;
    EXPECT_EQ(extract::write_layout_table(xbe, {}, map, layout_row("pause", "t", 0x190000, "char[68]", 1),
                                          layout_type("char[68]"), uses),
              "(table t (va 0x190000) (layout char[68]) (count 1) (decomp-file menu) (screen-by readers)\n  "
              "(text \"" +
                  std::string(68, 'q') + "\"))\n");
}

TEST(WriteLayoutTable, GridRowsAreLabelledRowAndColumn)
{
    XbeImage xbe = layout_xbe();
    extract::UiAssetUses uses;
    extract::UiSjisMap map;
    // The dims split the flat index by 22 columns: index 23 is labelled 1 1, and the last, 109, is
    // 4 21 because 4 * 22 + 21 = 109. No row 5 may appear.
    const std::string form = extract::write_layout_table(
        xbe, {}, map, layout_row("hud", "grid", 0x190000, "HudElemRow", 110, "5 22"),
        layout_type("HudElemRow"), uses);
    EXPECT_NE(form.find(" (dims 5 22)\n  (row 0 0 (sprite 0)"), std::string::npos);
    EXPECT_NE(form.find("\n  (row 1 1 (sprite 0)"), std::string::npos);
    EXPECT_NE(form.find("\n  (row 4 21 (sprite 0)"), std::string::npos);
    EXPECT_EQ(form.find("(row 5 "), std::string::npos);
    // All 110 rows show the same sprite for the same screen and table, and each adds its own
    // entry: the record does not merge repeats.
    EXPECT_EQ(uses.sprite_uses[0].size(), 110u); // sprite 0 is a use
}

TEST(WriteLayoutTable, MessageBoxStringsAndPointersIntoAnotherTable)
{
    XbeImage xbe = layout_xbe();
    const char* lines[] = {"one", "two", "", "four", "five", "six"};
    // The box starts with six string pointers of 4 bytes each, which print together as one lines
    // field; the third points at an empty string and still keeps its place.
    for (std::uint32_t k = 0; k < 6; ++k) {
        poke_string(xbe, 0x300000 + 0x10 * k, lines[k]);
        poke_u32(xbe, 0x190000 + 4 * k, 0x300000 + 0x10 * k);
    }
    // Offset 56 is cx. Offset 72 is done, a signed byte, so 0xFF prints as -1; the three bytes
    // after it print as pad_49.
    poke_f32(xbe, 0x190000 + 56, 0.5f);
    poke_u8(xbe, 0x190000 + 72, 0xFF);
    poke_u32(xbe, 0x1A0000, 0x190008); // Words_pi: a pointer two lines into the boxes
    poke_i32(xbe, 0x1A0004, -3);
    const extract::LayoutCatalogueRow rows[] = {layout_row("save", "boxes", 0x190000, "MsgBox", 1),
                                                layout_row("save", "refs", 0x1A0000, "Words_pi", 1)};
    const auto types = extract::layout_types_by_name();
    // The labels need the rows and types besides the names, because boxes+0x8 can only be named by
    // knowing how far the table reaches past its start.
    const extract::LayoutLabels labels =
        extract::make_layout_labels(rows, {{0x190000, "boxes"}, {0x1A0000, "refs"}}, types);
    extract::UiAssetUses uses;
    extract::UiSjisMap map;
    EXPECT_EQ(
        extract::write_layout_table(xbe, labels, map, rows[0], types.at("MsgBox"), uses),
        "(table boxes (va 0x190000) (layout MsgBox) (count 1) (decomp-file menu) (screen-by readers)\n"
        "  (row 0 (lines \"one\" \"two\" \"\" \"four\" \"five\" \"six\") (x 0) (y 0) (text_layer 0) (size 0) "
        "(step 0) (color 0x0) (style 0) (blend 0) (cx 0.5) (cy 0) (sx 0) (sy 0) (done -1) (pad_49 0 0 "
        "0)))\n");
    EXPECT_EQ(extract::write_layout_table(xbe, labels, map, rows[1], types.at("Words_pi"), uses),
              "(table refs (va 0x1a0000) (layout Words_pi) (count 1) (decomp-file menu) (screen-by readers)\n"
              "  (row 0 (f_00 boxes+0x8) (f_04 -3)))\n");
}

TEST(WriteLayoutTable, EverySpriteIsRecordedOncePerScreen)
{
    XbeImage xbe = layout_xbe();
    poke_u16(xbe, 0x190000, 12); // NumberFontEntry: an R sprite and its advance
    poke_u16(xbe, 0x190002, 9);
    // An R value of 0xFFFF is -1 once sign-extended, so row 1 prints -1 and leaves no use.
    poke_u16(xbe, 0x190004, 0xFFFF);
    extract::UiAssetUses uses;
    extract::UiSjisMap map;
    const std::string form = extract::write_layout_table(
        xbe, {}, map, layout_row("pause battle vs_mode", "digits", 0x190000, "NumberFontEntry", 2),
        layout_type("NumberFontEntry"), uses);
    EXPECT_EQ(form,
              "(table digits (va 0x190000) (layout NumberFontEntry) (count 2) (decomp-file menu) (screen-by "
              "readers) (also-screens battle vs_mode)\n"
              "  (row 0 (sprite 12) (advance 9))\n"
              "  (row 1 (sprite -1) (advance 0)))\n");
    // One sprite on three screens is one key with three entries, in the order of the catalogue's
    // screens column. The first screen owns the table, and only the other two are named in
    // also-screens.
    ASSERT_EQ(uses.sprite_uses.size(), 1u);
    const std::vector<extract::AssetUse>& list = uses.sprite_uses[12];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].screen, "pause");
    EXPECT_EQ(list[1].screen, "battle");
    EXPECT_EQ(list[2].screen, "vs_mode");
    EXPECT_EQ(list[2].user, "digits");
}

} // namespace
