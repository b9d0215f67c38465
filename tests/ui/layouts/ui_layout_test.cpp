/*
 * Checks the lookups on layouts that have been read: a table by name or address, one row or text
 * layer of it, and runs of strings or numbers that go on into the next table. A layout is read on
 * first use and kept in ui.layouts, even if its file is missing. Runs treat the tables as pieces
 * of one memory image: where a table's va plus its size in bytes equals the va of a following
 * table of a fitting type, the run continues there. Whatever can't be found is filled up with
 * empty strings or zeros, so callers get the count they asked for. The last test covers turning
 * text into glyph codes.
 */
#include "ui/layouts/ui_layout.h"

#include <gtest/gtest.h>

#include "ui/support/ui_test_packs.h"
#include "ui/text/ui_text.h"

namespace {

using ui_test::LayoutPacks;

// Names and addresses are set against each other on purpose: D_0012ABCD and other share an
// address, and the table called D_1234 lies at 0x99 while named lies at 0x1234.
const char* const kLookupLayout = "(table D_0012ABCD (va 0x0012ABCD) (layout int) (values 1))"
                                  "(table other (va 0x0012ABCD) (layout int) (values 2))"
                                  "(table named (va 0x1234) (layout int) (values 3))"
                                  "(table D_1234 (va 0x99) (layout int) (values 4))"
                                  "(table sprites (layout SpriteSlot) (row (sprite 1)) (row (sprite 2)))"
                                  "(table boxes (layout MsgBox) (row (x 5)))";

TEST(UiFindTable, ByNameThenByAddress)
{
    LayoutPacks packs({{"l", kLookupLayout}});
    Ui& ui = packs.ui();
    // A table named D_0012ABCD is found by name before the address rule.
    EXPECT_EQ(ui_find_table(ui, "l", "D_0012ABCD")->values[0], 1);
    // No table has this name, so the eight digits are read as address 0x1234, where named lies.
    EXPECT_EQ(ui_find_table(ui, "l", "D_00001234")->name, "named");
    // The name matches, so its digits don't matter, although they are the address of named.
    EXPECT_EQ(ui_find_table(ui, "l", "D_1234")->name, "D_1234");
    testing::internal::CaptureStderr();
    // The address rule needs a capital D; with a small one this is just an unknown name.
    EXPECT_EQ(ui_find_table(ui, "l", "d_00001234"), nullptr);
    EXPECT_EQ(ui_find_table(ui, "l", "D_0099"), nullptr); // four digits: by name only
    // Nine characters follow D_ here, so it isn't read as address 0x99, where a table does lie.
    EXPECT_EQ(ui_find_table(ui, "l", "D_00000099x"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ui: no table d_00001234 in layouts/l.sexp\nui: no table D_0099 in layouts/l.sexp\n"
              "ui: no table D_00000099x in layouts/l.sexp\n");
    // The address reading stops at the first character that is not a hexadecimal digit.
    LayoutPacks short_address({{"m", "(table a (va 0x12) (layout int) (values 7))"}});
    // Exactly eight characters follow D_, which is enough for the address rule; 000012 is read and
    // zz is left, giving 0x12.
    EXPECT_EQ(ui_find_table(short_address.ui(), "m", "D_000012zz")->name, "a");
}

TEST(UiFindTable, RowsAndTextLayers)
{
    LayoutPacks packs({{"l", kLookupLayout}});
    Ui& ui = packs.ui();
    ASSERT_NE(ui_table_row(ui, "l", "sprites", 1), nullptr);
    EXPECT_EQ(ui_table_row(ui, "l", "sprites", 1)->sprite, 2);
    // Rows count from 0, and an index below 0 or past the last row gives null, not a neighbouring
    // row.
    EXPECT_EQ(ui_table_row(ui, "l", "sprites", -1), nullptr);
    EXPECT_EQ(ui_table_row(ui, "l", "sprites", 2), nullptr);
    // boxes exists and has a row, but it is a text layer, not a sprite row; the two kinds are
    // asked for separately.
    EXPECT_EQ(ui_table_row(ui, "l", "boxes", 0), nullptr);
    EXPECT_EQ(ui_table_text_layer(ui, "l", "boxes", 0)->x, 5);
    EXPECT_EQ(ui_table_text_layer(ui, "l", "boxes", 1), nullptr);
    EXPECT_EQ(ui_table_text_layer(ui, "l", "boxes", -1), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui_table_row(ui, "l", "none", 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no table none in layouts/l.sexp\n");
}

TEST(UiFindTable, MissingFileIsReadOnce)
{
    LayoutPacks packs({});
    Ui& ui = packs.ui();
    testing::internal::CaptureStderr();
    // The first lookup tries to read the file and stores an empty layout. The second finds that
    // and complains only about its table, so the missing file is printed once.
    EXPECT_EQ(ui_find_table(ui, "gone", "a"), nullptr);
    EXPECT_EQ(ui_find_table(ui, "gone", "b"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no pack holds ui/layouts/gone.sexp\n"
                                                      "ui: no table a in layouts/gone.sexp\n"
                                                      "ui: no table b in layouts/gone.sexp\n");
    EXPECT_TRUE(ui_layout(ui, "gone").empty());
    EXPECT_EQ(ui.layouts.count("gone"), 1u);
}

TEST(UiTableStrings, RunOnOverTablesThatContinue)
{
    LayoutPacks packs(
        {{"s", "(table a (va 0x100) (layout string) (count 4) (values \"s0\" \"s1\" \"s2\" \"s3\"))"
               "(table b (va 0x110) (layout string) (count 2) (values \"t0\" \"t1\"))"
               "(table c (va 0x200) (layout string) (count 1) (values \"u0\"))"
               "(table d (va 0x204) (layout int) (count 1) (values 1))"}});
    Ui& ui = packs.ui();
    using Strings = std::vector<std::string>;
    // A string entry takes 4 bytes, so a with 4 entries ends at 0x100 + 16 = 0x110, exactly where
    // b begins. Positions 2, 3 and 4 are therefore s2, s3 and the first string of b.
    EXPECT_EQ(ui_table_strings(ui, "s", "a", 2, 3), (Strings{"s2", "s3", "t0"}));
    // b ends at 0x118, so c does not continue it.
    EXPECT_EQ(ui_table_strings(ui, "s", "a", 4, 4), (Strings{"t0", "t1", "", ""}));
    // c is followed by an int table, which ends the run.
    EXPECT_EQ(ui_table_strings(ui, "s", "c", 0, 2), (Strings{"u0", ""}));
    // d is an int table, so it has no strings even when it is the starting table.
    EXPECT_EQ(ui_table_strings(ui, "s", "d", 0, 1), (Strings{""}));
    // Below position 0 there are only empty strings; a count of 0 or less gives none.
    EXPECT_EQ(ui_table_strings(ui, "s", "a", -2, 3), (Strings{"", "", "s0"}));
    EXPECT_EQ(ui_table_strings(ui, "s", "a", -5, 2), (Strings{"", ""}));
    EXPECT_TRUE(ui_table_strings(ui, "s", "a", 0, 0).empty());
    EXPECT_TRUE(ui_table_strings(ui, "s", "a", 0, -1).empty());
    testing::internal::CaptureStderr();
    // An unknown table prints a line and still gives as many empty strings as were asked for.
    EXPECT_EQ(ui_table_strings(ui, "s", "zz", 0, 2), (Strings{"", ""}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no table zz in layouts/s.sexp\n");
}

TEST(UiTableNumbers, RunOnByBytesPerRow)
{
    std::string text;
    // A short table of 10 rows at 0x1000 ends at 0x1014.
    text += "(table sh (va 0x1000) (layout short) (count 10) (values 1 2 3 4 5 6 7 8 9 10))";
    // Ends at 0x1014 + 2 = 0x1016, where sh3 begins. The run goes from short to unsigned short to
    // float, so the number types may differ along the way.
    text += "(table sh2 (va 0x1014) (layout \"unsigned short\") (count 1) (values 11))";
    text += "(table sh3 (va 0x1016) (layout float) (count 1) (values 12))";
    text += "(table far (va 0x2000) (layout short) (count 10) (values 1 2 3 4 5 6 7 8 9 10))";
    // far ends at 0x2000 + 20 = 0x2014, two bytes short of this table, so the 99 must not appear
    // in its run.
    text += "(table off (va 0x2016) (layout short) (count 1) (values 99))";
    // Words_: 6 values over 2 rows is 12 bytes a row, so the next starts 24 bytes on.
    text += "(table w (va 0x3000) (layout Words_ii) (count 2) (row (f_00 1) (f_04 2)) (row (f_00 3) (f_04 4))"
            " (values 0 0))";
    text += "(table w2 (va 0x3018) (layout Words_i) (count 0) (values 5))";
    // Shares its address with w2. A table of count 0 takes no bytes, and so the run passes through
    // w2 and reaches this one.
    text += "(table w3 (va 0x3018) (layout int) (count 1) (values 6))";
    text += "(table other (va 0x4000) (layout Thing) (count 3) (values 1))";
    text += "(table other2 (va 0x4000) (layout int) (count 1) (values 2))";
    text += "(table five (va 0x5000) (layout int) (count 5) (values 1 2 3 4 5))";
    LayoutPacks packs({{"n", text}});
    Ui& ui = packs.ui();
    using Numbers = std::vector<double>;
    // Ten numbers from sh and one each from sh2 and sh3 make twelve; the thirteenth is filled with
    // 0.
    EXPECT_EQ(ui_table_numbers(ui, "n", "sh", 13), (Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}));
    EXPECT_EQ(ui_table_numbers(ui, "n", "far", 12), (Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}));
    // values first, then the rows' words; w2 has count 0, so it ends where it starts.
    EXPECT_EQ(ui_table_numbers(ui, "n", "w", 9), (Numbers{0, 0, 1, 2, 3, 4, 5, 6, 0}));
    // An unknown row type takes no bytes: the next table continues only at the same address.
    EXPECT_EQ(ui_table_numbers(ui, "n", "other", 3), (Numbers{1, 2, 0}));
    EXPECT_EQ(ui_table_numbers(ui, "n", "five", 8), (Numbers{1, 2, 3, 4, 5, 0, 0, 0}));
    // A count below the table's length cuts the run short inside the table.
    EXPECT_EQ(ui_table_numbers(ui, "n", "five", 3), (Numbers{1, 2, 3}));
    EXPECT_TRUE(ui_table_numbers(ui, "n", "five", 0).empty());
    EXPECT_TRUE(ui_table_numbers(ui, "n", "five", -4).empty());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui_table_numbers(ui, "n", "none", 2), (Numbers{0, 0}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ui: no table none in layouts/n.sexp\n");
}

TEST(UiTextCodes, TrailingEndCodesDropped)
{
    Ui ui;
    // Z has glyph code 0xFFFF, which is -1 as a signed 16-bit number, the end code.
    ui.font.glyphs = {{'A', 1}, {'Z', 0xFFFF}};
    using Codes = std::vector<std::int16_t>;
    // The end code comes in three spellings here, as a control, as a glyph number and as the
    // letter Z. All three stand at the end and are dropped, leaving the code of A.
    EXPECT_EQ(ui_text_codes(ui, "A{ctl:-1}{glyph:65535}Z"), Codes{1});
    // An end code in front of other codes stays; only those at the end go.
    EXPECT_EQ(ui_text_codes(ui, "ZA"), (Codes{-1, 1}));
    // The line break gives -2 and the press mark -4. They are negative too but are kept at the
    // end, so the trimming looks for -1 alone.
    EXPECT_EQ(ui_text_codes(ui, "A\n{press}"), (Codes{1, -2, -4}));
    EXPECT_TRUE(ui_text_codes(ui, "").empty());
}

} // namespace
