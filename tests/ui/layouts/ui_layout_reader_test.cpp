/*
 * Reads layout texts into LayoutFile tables and checks each kind of table and how its numbers are
 * spelled. The layout word of a table decides where its contents go: plain values and strings,
 * sprite rows, text layers, font rows, or generic rows that keep numbers and texts side by side.
 * Texts are served from packs built in memory by LayoutPacks, so the reader takes its normal way
 * through ui_read_file. One long test compares the number fields with what libc makes of the same
 * spellings, since the fields don't share one rule: some take hexadecimal, some only decimal
 * integers.
 */
#include "ui/layouts/ui_layout_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_uint_value.h"
#include "support/libc_numbers.h"
#include "support/test_support.h"
#include "ui/layouts/ui_layout.h"
#include "ui/support/ui_test_packs.h"

namespace {

using ui_test::LayoutPacks;

// The tables of one layout file named "t" holding text.
LayoutFile layout_reader_tables(const std::string& text)
{
    // The packs last only for this call, so the strings compared later are the tables' own copies.
    LayoutPacks packs({{"t", text}});
    LayoutFile tables;
    ui_read_layout(packs.ui(), "t", tables);
    return tables;
}

TEST(UiReadLayout, ScalarTables)
{
    // The note form is no table and is skipped, which leaves four tables from five forms.
    const LayoutFile tables =
        layout_reader_tables(";; positions are 640x480 pixels\n"
                             "(note ignored)\n"
                             "(table D_0019AC18 (va 0x19ac18) (layout int) (count 3) (values 1 -2 0x10))\n"
                             "(table names (layout string) (values \"A\" 0 \"B\"))\n"
                             "(table links (layout pointer) (values D_0019AC18 0))\n"
                             "(table bare (values 2.5 \"s\"))\n");
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0].name, "D_0019AC18");
    EXPECT_EQ(tables[0].va, 0x19ac18u);
    EXPECT_EQ(tables[0].layout, "int");
    EXPECT_EQ(tables[0].count, 3);
    EXPECT_EQ(tables[0].values, (std::vector<double>{1, -2, 16}));
    EXPECT_TRUE(tables[0].strings.empty());
    EXPECT_TRUE(tables[0].row_numbers.empty());
    // In a string table a bare 0 becomes an empty string and keeps its place, so B stays at index
    // 2. A pointer table instead keeps the atom's text, giving "0".
    EXPECT_EQ(tables[1].strings, (std::vector<std::string>{"A", "", "B"}));
    EXPECT_TRUE(tables[1].values.empty());
    EXPECT_EQ(tables[2].strings, (std::vector<std::string>{"D_0019AC18", "0"}));
    // Without a layout: numbers are values, quoted text is a string.
    EXPECT_EQ(tables[3].layout, "");
    EXPECT_EQ(tables[3].va, 0u);
    EXPECT_EQ(tables[3].values, (std::vector<double>{2.5}));
    EXPECT_EQ(tables[3].strings, (std::vector<std::string>{"s"}));
}

TEST(UiReadLayout, SpriteRows)
{
    const LayoutFile tables = layout_reader_tables(
        "(table s (layout SpriteSlot) (count 5)"
        " (row (sprite 12) (x 100.5))"
        " (row (flags 0x4008) (z 0.5) (color 0xff00ff00) (blend 7) (y -3) (sprite 12.0) (other 1))"
        " (row (sprite 0x3) (color -1) (x 1e2))"
        " (row (sprite 4) (sprite 5) (\"x\" 9) (x) (x 3)))"); // the first list of a key counts
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].sprites.size(), 4u); // count 5 is not checked against the rows
    // The first row names only sprite and x; the fields it leaves out come out as 0.
    const LayoutSprite& a = tables[0].sprites[0];
    EXPECT_EQ(a.sprite, 12);
    EXPECT_EQ(a.x, 100.5f);
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(a.blend, 0);
    EXPECT_EQ(a.color, 0u);
    EXPECT_EQ(a.z, 0.0f);
    EXPECT_EQ(a.flags, 0u);
    const LayoutSprite& b = tables[0].sprites[1];
    EXPECT_EQ(b.sprite, -1); // 12.0 is not a decimal integer
    EXPECT_EQ(b.y, -3.0f);
    EXPECT_EQ(b.blend, 7);
    // Colors and flags take hexadecimal, unlike the sprite number.
    EXPECT_EQ(b.color, 0xff00ff00u);
    EXPECT_EQ(b.z, 0.5f);
    EXPECT_EQ(b.flags, 0x4008u);
    const LayoutSprite& c = tables[0].sprites[2];
    // 0x3 is not a decimal integer either, so the sprite is -1 here, the same as for 12.0.
    EXPECT_EQ(c.sprite, -1);
    // -1 wraps to the largest unsigned 32-bit value.
    EXPECT_EQ(c.color, 0xffffffffu);
    EXPECT_EQ(c.x, 100.0f);
    // Two sprite lists in one row: the first gives 4 and the second is not looked at.
    const LayoutSprite& d = tables[0].sprites[3];
    EXPECT_EQ(d.sprite, 4);
    EXPECT_EQ(d.x, 0.0f); // (x) without a value; a quoted key is no key
    EXPECT_TRUE(tables[0].row_numbers.empty());
}

TEST(UiReadLayout, MessageBoxRows)
{
    LayoutPacks packs(
        {{"t", "(table m (layout MsgBox)"
               " (row (lines \"A\" \"B\" x \"\" \"AB\" \"A\" \"B\" \"A\") (text_layer 2) (columns 5)"
               "      (done 0) (x 10) (y 0x20) (cx 1.5) (size 24) (step 20) (style 3) (blend 9)))"
               "(table n (layout MsgBox~1) (row (lines D_0 D_1) (columns 5) (color 0x80ffffff)"
               " (done 2) (sx 1) (sy 0.5) (cy 100)))"
               "(table o (layout MsgBoxes) (row))"}});
    // Set before the layout is read, because the reader turns the lines into glyph codes as it
    // goes: with these two glyphs "AB" becomes 1, 2.
    packs.ui().font.glyphs = {{'A', 1}, {'B', 2}};
    LayoutFile tables;
    ui_read_layout(packs.ui(), "t", tables);
    ASSERT_EQ(tables.size(), 3u);
    ASSERT_EQ(tables[0].text_layers.size(), 1u);
    const TextLayer& m = tables[0].text_layers[0];
    // Seven strings: the first six count, the bare atom x is skipped.
    using Codes = std::vector<std::uint16_t>;
    EXPECT_EQ(m.lines[0], Codes{1});
    EXPECT_EQ(m.lines[1], Codes{2});
    // The quoted empty string takes a line of its own, whereas the bare x before it takes none.
    EXPECT_EQ(m.lines[2], Codes{});
    EXPECT_EQ(m.lines[3], (Codes{1, 2}));
    EXPECT_EQ(m.lines[4], Codes{1});
    EXPECT_EQ(m.lines[5], Codes{2});
    // The row has both text_layer 2 and columns 5, and text_layer wins. In the next table columns
    // stands alone and supplies the 5.
    EXPECT_EQ(m.text_layer, 2);
    EXPECT_FALSE(m.done);
    EXPECT_EQ(m.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.x, 10);
    EXPECT_EQ(m.y, 0); // 0x20 is not a decimal integer
    EXPECT_EQ(m.cx, 1.5f);
    // Not in the row, so this is the default, as are sx 0.1 here and cx 320 in the next table.
    EXPECT_EQ(m.cy, 240.0f);
    EXPECT_EQ(m.sx, 0.1f);
    EXPECT_EQ(m.size, 24);
    EXPECT_EQ(m.step, 20);
    EXPECT_EQ(m.style, 3);
    EXPECT_EQ(m.blend, 9);
    // The layout MsgBox~1 is read as a text layer like MsgBox itself.
    ASSERT_EQ(tables[1].text_layers.size(), 1u);
    const TextLayer& n = tables[1].text_layers[0];
    for (const auto& line : n.lines) {
        EXPECT_TRUE(line.empty()); // labels, not texts
    }
    EXPECT_EQ(n.text_layer, 5);
    EXPECT_EQ(n.color, 0x80ffffffu);
    // done is 2 in the text: any number tried here other than 0 counts as true.
    EXPECT_TRUE(n.done);
    // Neither size nor step is given, and both default to 18.
    EXPECT_EQ(n.size, 18);
    EXPECT_EQ(n.step, 18);
    EXPECT_EQ(n.sx, 1.0f);
    EXPECT_EQ(n.sy, 0.5f);
    EXPECT_EQ(n.cy, 100.0f);
    EXPECT_EQ(n.cx, 320.0f);
    // MsgBoxes begins with MsgBox: a text layer with every default.
    ASSERT_EQ(tables[2].text_layers.size(), 1u);
    EXPECT_EQ(tables[2].text_layers[0].x, 0);
    EXPECT_EQ(tables[2].text_layers[0].text_layer, 0);
}

TEST(UiReadLayout, FontAndGenericRows)
{
    const LayoutFile tables = layout_reader_tables(
        "(table number_fonts (layout NumberFontEntry) (row (sprite 40) (advance 12)) (row (advance 0x4)))"
        "(table g (layout DealerScreenRows) (row (a 1 2) (b \"x\") (c 3abc)) (row) (row (d (e) 1e1)))"
        "(table w (layout Words_pi) (values 5) (row (f_00 D_0019AC18) (f_04 7)) (row (f_00 D_0019AC18+0x10)"
        " (f_04 \"t\") (f_08)))"
        "(table s (layout SpriteSlots) (row (sprite 1)))");
    ASSERT_EQ(tables.size(), 4u);
    ASSERT_EQ(tables[0].font_rows.size(), 2u);
    EXPECT_EQ(tables[0].font_rows[0].sprite, 40);
    EXPECT_EQ(tables[0].font_rows[0].advance, 12);
    // Without a sprite a font row gets -1, and an advance of 0x4, not being decimal, gets 0.
    EXPECT_EQ(tables[0].font_rows[1].sprite, -1);
    EXPECT_EQ(tables[0].font_rows[1].advance, 0);

    const LayoutTable& g = tables[1];
    ASSERT_EQ(g.row_numbers.size(), 3u);
    // Every value of a row takes one place in both lists, whatever its key. From (a 1 2) (b "x")
    // (c 3abc) come four places: the numbers 1 and 2 have empty texts, and the texts x and 3abc
    // have the number 0. 3abc counts as text because it is not a number to its end.
    EXPECT_EQ(g.row_numbers[0], (std::vector<double>{1, 2, 0, 0}));
    EXPECT_EQ(g.row_texts[0], (std::vector<std::string>{"", "", "x", "3abc"}));
    // An empty row still keeps its place, so row indexes match the text.
    EXPECT_TRUE(g.row_numbers[1].empty());
    // The nested list (e) takes a place as well, with 0 and an empty text; 1e1 is 10.
    EXPECT_EQ(g.row_numbers[2], (std::vector<double>{0, 10}));
    EXPECT_EQ(g.row_texts[2], (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(g.values.empty());

    const LayoutTable& w = tables[2];
    // A Words_ layout also appends its row words to values, after the 5 given directly. A label
    // gives the hexadecimal number after D_, and the reading stops at the plus sign, so +0x10 adds
    // nothing. The quoted "t" gives 0 and (f_08), having no value, gives no word.
    EXPECT_EQ(w.values, (std::vector<double>{5, 0x0019AC18, 7, 0x0019AC18, 0}));
    ASSERT_EQ(w.row_numbers.size(), 2u);
    EXPECT_EQ(w.row_texts[0], (std::vector<std::string>{"D_0019AC18", ""}));
    // The same row seen as a generic one: here the label is a text and its number is 0, while
    // values has its address.
    EXPECT_EQ(w.row_numbers[0], (std::vector<double>{0, 7}));

    // A plural of SpriteSlot is a generic row type.
    EXPECT_TRUE(tables[3].sprites.empty());
    EXPECT_EQ(tables[3].row_numbers, (std::vector<std::vector<double>>{{1}}));
}

TEST(UiReadLayout, FilesWithoutTablesOrUnreadable)
{
    // Neither tables nor t is the head table, and a form with another head gives nothing and is no
    // error.
    EXPECT_TRUE(layout_reader_tables(";; nothing\n(tables x) (t)").empty());

    // The closing bracket of the table is missing, so the file is found but doesn't parse.
    LayoutPacks packs({{"broken", "(table a (va 1)"}});
    LayoutFile tables;
    testing::internal::CaptureStderr();
    ui_read_layout(packs.ui(), "broken", tables);
    ui_read_layout(packs.ui(), "missing", tables);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(tables.empty());
    EXPECT_EQ(printed.rfind("ui: can't parse ui/layouts/broken.sexp", 0), 0u) << printed;
    EXPECT_NE(printed.find("\nui: no pack holds ui/layouts/missing.sexp\n"), std::string::npos) << printed;
    // The first and the last place of the message are the same, so it was printed once.
    EXPECT_EQ(printed.find("ui: no pack holds ui/layouts/missing.sexp"),
              printed.rfind("ui: no pack holds ui/layouts/missing.sexp")); // once
}

// Every number field against libc's conversions, one spelling per table group.
TEST(UiReadLayout, NumberSpellingsAgreeWithLibc)
{
    // Chosen to sit on the borders between the rules: signs, octal and hexadecimal, cut-off
    // prefixes such as 0x and 1e, values beyond 32 and 64 bits, infinities, and labels with odd
    // tails.
    const std::vector<std::string> spellings = {
        "0",
        "1",
        "-2",
        "+7",
        "0x10",
        "0X1f",
        "010",
        "09",
        "1.5",
        "-.5",
        "5.",
        "1e3",
        "1E-3",
        "-0x1p4",
        "0x1.8p1",
        "3abc",
        "abc",
        "0x",
        "1e",
        "-1",
        "-0",
        "0b11",
        "1e400",
        "1e-400",
        "4294967295",
        "4294967297",
        "2147483648",
        "-2147483648",
        "99999999999999999999",
        "0xFFFFFFFFF",
        "D_0019AC18",
        "D_0019AC18+0x10",
        "inf",
        "nan",
        "12.5x",
        "0x1g",
        "+",
        "-",
        "1.2.3",
        "7e+2",
        "0xff00ff00",
        "123456789",
        "1234567890",
        "0x12345678",
        "0x123456789",
        "000",
        "-123456789012345",
        "1234567890123456",
        "D_0019ac18",
        "D_0x10",
        "D_-5",
        "D_123456789ABCDEF0",
        "D_",
        "D_FFFFFFFFFFFFFF",
        "0XAbC",
        "+0x10",
    };
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(spellings);
    ASSERT_EQ(libc.size(), spellings.size());
    std::string text;
    for (const std::string& s : spellings) {
        // Each spelling makes four tables in a fixed order, n, g, w and s, so those of spelling i
        // are at i * 4 to i * 4 + 3. A table added here must also change the factor 4 and the
        // offsets below.
        text += "(table n (va " + s + ") (layout int) (count " + s + ") (values " + s + "))";
        text += "(table g (layout Thing) (row (a " + s + ")))";
        text += "(table w (layout Words_i) (row (f_00 " + s + ")))";
        text += "(table s (layout SpriteSlot) (row (sprite " + s + ") (x " + s + ") (color " + s + ")))";
    }
    const LayoutFile tables = layout_reader_tables(text);
    // Checked before the loop, because one dropped table would shift all later indexes.
    ASSERT_EQ(tables.size(), spellings.size() * 4);
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        const std::string& s = spellings[i];
        const qt_test::LibcNumber& want = libc[i];
        const LayoutTable& n = tables[i * 4];
        EXPECT_EQ(n.va, want.strtoul) << s;
        // count and sprite both take only a decimal integer but fall back differently: for 0x10
        // count is 0 and sprite is -1.
        EXPECT_EQ(n.count, want.decimal.value_or(0)) << s;
        ASSERT_EQ(n.values.size(), 1u) << s;
        qt_test::expect_same_number(n.values[0], want.strtod, s, "value");
        const LayoutTable& g = tables[i * 4 + 1];
        // A generic row takes a number only if strtod uses the whole spelling. It uses 1 of the 4
        // characters of 3abc, so that is a text with number 0; it uses both characters of 5. and
        // gives the number 5.
        const bool whole = want.strtod_used == s.size();
        qt_test::expect_same_number(g.row_numbers[0][0], whole ? want.strtod : 0.0, s, "row number");
        EXPECT_EQ(g.row_texts[0][0], whole ? "" : s) << s;
        // Words read a label by the hexadecimal number in it and anything else by strtod, which
        // may stop early: 3abc is 3 here although the generic row above treats it as text.
        const double word = s.rfind("D_", 0) == 0 ? double(want.strtoul_hex) : want.strtod;
        qt_test::expect_same_number(tables[i * 4 + 2].values[0], word, s, "word");
        const LayoutSprite& sprite = tables[i * 4 + 3].sprites[0];
        EXPECT_EQ(sprite.sprite, want.decimal.value_or(-1)) << s;
        EXPECT_EQ(sprite.x, want.float_rule.value_or(0.0f)) << s;
        EXPECT_EQ(sprite.color, want.strtoul) << s;
    }
}

TEST(SexpUintValue, InvalidAndTexts)
{
    // A reference to nothing gives 0 instead of failing.
    EXPECT_EQ(bsexp::sexp_uint_value({}), 0u);
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text("(a \"0x20\" (b) -1 0x1FFFFFFFF 017)");
    const bsexp::SexpRef list = bsexp::sexp_top_form(doc, 0);
    // Quoted text is read like a bare atom; position 0 is the first value after the head a.
    EXPECT_EQ(bsexp::sexp_uint_value(bsexp::sexp_nth_value(list, 0)), 0x20u);
    // The list (b) is not an atom and gives 0.
    EXPECT_EQ(bsexp::sexp_uint_value(bsexp::sexp_nth_value(list, 1)), 0u);
    EXPECT_EQ(bsexp::sexp_uint_value(bsexp::sexp_nth_value(list, 2)), 0xFFFFFFFFu);
    // This number needs 33 bits, and the result has to fit in 32.
    EXPECT_EQ(bsexp::sexp_uint_value(bsexp::sexp_nth_value(list, 3)), 0xFFFFFFFFu);
    EXPECT_EQ(bsexp::sexp_uint_value(bsexp::sexp_nth_value(list, 4)), 15u);
}

} // namespace
