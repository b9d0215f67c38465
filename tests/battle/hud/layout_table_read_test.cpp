/*
 * Reads layout files made of (table name ...) lists and checks the placed rows, sprite slots and
 * plain values that come out. layout_read_text packs one text as ui/layouts/hud.sexp and returns
 * what the reader gave; tests that need two files or a failed read hold their own pack. Names and
 * tables are parallel lists that a read appends to, so names[i] belongs to tables[i], and
 * hud_find_table looks a table up through them. The last test holds the reader's numbers against
 * those of the C library.
 */
#include "battle/hud/layout_table_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/hud/hud_test_packs.h"
#include "support/libc_numbers.h"
#include "support/test_support.h"

namespace {

struct LayoutReadResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> names;
    std::vector<hud::HudLayoutTable> tables;
};

LayoutReadResult layout_read_text(const std::string& text)
{
    HudTestPacks packs({{"ui/layouts/hud.sexp", text}});
    EXPECT_TRUE(packs.opened()) << packs.error();
    LayoutReadResult result;
    result.ok =
        hud::layout_table_read(packs.ui(), "ui/layouts/hud.sexp", result.names, result.tables, result.error);
    return result;
}

TEST(HudLayoutTableRead, RowsBySpriteSlotOrNot)
{
    // The same row is read under two layouts, and the layout name alone decides where it lands:
    // SpriteSlot fills `sprites`, while HudRow or no layout at all fills `rows`. The other list
    // stays empty.
    const LayoutReadResult read =
        layout_read_text("(table placed (layout HudRow) (row (sprite 12) (x 10) (y 20)))\n"
                         "(table slots (layout SpriteSlot) (row (sprite 12) (x 10) (y 20)))\n"
                         "(table bare (row (y 3) (sprite 4)))\n");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.names, (std::vector<std::string>{"placed", "slots", "bare"}));
    // Keys the row leaves out take their defaults: both scales 1, blend 257 and the rest zero. A
    // sprite slot differs here, as its blend defaults to 0.
    const hud::HudLayoutRow want_row{12, 10.0f, 20.0f, 1.0f, 1.0f, 257, 0, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(read.tables[0].rows.size(), 1u);
    EXPECT_EQ(read.tables[0].rows[0], want_row);
    EXPECT_TRUE(read.tables[0].sprites.empty());
    ASSERT_EQ(read.tables[1].sprites.size(), 1u);
    const LayoutSprite& sprite = read.tables[1].sprites[0];
    EXPECT_EQ(sprite.sprite, 12);
    EXPECT_EQ(sprite.x, 10.0f);
    EXPECT_EQ(sprite.y, 20.0f);
    EXPECT_EQ(sprite.blend, 0);
    EXPECT_EQ(sprite.color, 0u);
    EXPECT_EQ(sprite.z, 0.0f);
    EXPECT_EQ(sprite.flags, 0u);
    EXPECT_TRUE(read.tables[1].rows.empty());
    // Without a layout list the rows are placed rows, their keys in any order.
    ASSERT_EQ(read.tables[2].rows.size(), 1u);
    EXPECT_EQ(read.tables[2].rows[0].sprite, 4);
    EXPECT_EQ(read.tables[2].rows[0].y, 3.0f);
}

TEST(HudLayoutTableRead, EveryKeyAndWhatIsIgnored)
{
    // Lists with another head, such as tables, image or rows, are passed over, and so are unknown
    // keys and loose words or strings inside a table. The layout name Thing is not SpriteSlot, so
    // its table gets placed rows.
    const LayoutReadResult read = layout_read_text(
        ";; a comment\n(tables x) (image 1) (table \"quoted name\" (va 0x10) (count 9) (layout Thing)\n"
        "  (row (world_yaw 1.5) (world_y -2) (world_x 3) (color 0xff00ff00) (blend 300) (scale_y 0.5)\n"
        "       (scale_x 2) (y 4) (x 5) (sprite 6) (other 7))\n"
        "  (rows (sprite 1)) (sprite 2) \"text\"\n"
        "  (row))\n"
        "(table s (layout SpriteSlot) (row (flags 0x10000000) (z 0.25) (color 0377) (blend 3) (y 2) (x 1) "
        "(sprite 9)))\n");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.names, (std::vector<std::string>{"quoted name", "s"}));
    ASSERT_EQ(read.tables[0].rows.size(), 2u);
    EXPECT_EQ(read.tables[0].rows[0],
              (hud::HudLayoutRow{6, 5.0f, 4.0f, 2.0f, 0.5f, 300, 0xff00ff00u, 3.0f, -2.0f, 1.5f}));
    // An empty (row) is not skipped; it still counts and gives a row of defaults.
    EXPECT_EQ(read.tables[0].rows[1], hud::HudLayoutRow{});
    EXPECT_TRUE(read.tables[0].values.empty());
    ASSERT_EQ(read.tables[1].sprites.size(), 1u);
    const LayoutSprite& sprite = read.tables[1].sprites[0];
    EXPECT_EQ(sprite.sprite, 9);
    EXPECT_EQ(sprite.x, 1.0f);
    EXPECT_EQ(sprite.y, 2.0f);
    EXPECT_EQ(sprite.blend, 3);
    // Colors may be written in octal: 0377 is 3 * 64 + 7 * 8 + 7 = 255.
    EXPECT_EQ(sprite.color, 255u);
    EXPECT_EQ(sprite.z, 0.25f);
    EXPECT_EQ(sprite.flags, 0x10000000u);
}

TEST(HudLayoutTableRead, ValuesDropStringsAndKeepNonNumbersAsZero)
{
    const LayoutReadResult read = layout_read_text("(table v (layout float) (values 1 \"two\" 2.5 abc (3)))");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.tables.size(), 1u);
    // Five items give four values: the string is dropped, while the word abc and the list (3) each
    // keep their place as 0.
    EXPECT_EQ(read.tables[0].values, (std::vector<double>{1.0, 2.5, 0.0, 0.0}));
    EXPECT_TRUE(read.tables[0].rows.empty());
}

// The reader keeps every table, doubles included, and it is the lookup that takes the first match.
// The order in which files are read therefore decides which table of a name is used.
TEST(HudLayoutTableRead, FirstTableOfANameWinsAcrossFiles)
{
    HudTestPacks packs({{"ui/layouts/hud.sexp", "(table a (values 1)) (table a (values 2))"},
                        {"ui/layouts/battle.sexp", "(table a (values 3)) (table b (values 4))"}});
    ASSERT_TRUE(packs.opened()) << packs.error();
    std::vector<std::string> names;
    std::vector<hud::HudLayoutTable> tables;
    std::string error;
    ASSERT_TRUE(hud::layout_table_read(packs.ui(), "ui/layouts/hud.sexp", names, tables, error)) << error;
    ASSERT_TRUE(hud::layout_table_read(packs.ui(), "ui/layouts/battle.sexp", names, tables, error)) << error;
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a", "a", "b"}));
    const hud::HudLayoutTable* a = hud::hud_find_table(names, tables, "a");
    ASSERT_NE(a, nullptr);
    // Addresses are compared because three tables share this name. Such a pointer holds only until
    // another read makes the vector grow.
    EXPECT_EQ(a, &tables[0]);
    EXPECT_EQ(hud::hud_find_table(names, tables, "b"), &tables[3]);

    testing::internal::CaptureStderr();
    // A name has to match in full, so "ab" does not find "a". A failed lookup returns null and
    // prints a line.
    EXPECT_EQ(hud::hud_find_table(names, tables, "ab"), nullptr);
    EXPECT_EQ(hud::hud_find_table(names, tables, ""), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "hud: no table ab\nhud: no table \n");
}

TEST(HudLayoutTableRead, FilesWithoutTablesOrUnreadable)
{
    // A file without any table is still a successful read, with nothing added.
    const LayoutReadResult empty = layout_read_text(";; nothing\n(tables x) (t) word \"s\"");
    EXPECT_TRUE(empty.ok) << empty.error;
    EXPECT_TRUE(empty.names.empty());
    EXPECT_TRUE(empty.tables.empty());

    HudTestPacks packs({{"ui/layouts/broken.sexp", "(table a (values 1)"}});
    ASSERT_TRUE(packs.opened()) << packs.error();
    // The lists start with one entry each to show that a failed read leaves earlier results alone.
    // The broken file lacks just its last parenthesis, and not even its table a is added.
    std::vector<std::string> names = {"kept"};
    std::vector<hud::HudLayoutTable> tables(1);
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(hud::layout_table_read(packs.ui(), "ui/layouts/missing.sexp", names, tables, error));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "no pack holds ui/layouts/missing.sexp");
    error.clear();
    EXPECT_FALSE(hud::layout_table_read(packs.ui(), "ui/layouts/broken.sexp", names, tables, error));
    EXPECT_NE(error.find("ui/layouts/broken.sexp"), std::string::npos) << error;
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
    EXPECT_EQ(tables.size(), 1u);
}

TEST(HudLayoutTableRead, NumberSpellingsAgreeWithLibc)
{
    const std::vector<std::string> spellings = {
        "0",           "1",           "-2",
        "+7",          "0x10",        "0X1f",
        "010",         "0377",        "0x80ff",
        "09",          "1.5",         "-.5",
        "5.",          "1e3",         "1E-3",
        "-0x1p4",      "0x1.8p1",     "3abc",
        "abc",         "0x",          "1e",
        "-1",          "-0",          "0b11",
        "1e400",       "1e-400",      "4294967295",
        "4294967297",  "2147483647",  "2147483648",
        "-2147483648", "-2147483649", "99999999999999999999",
        "0xFFFFFFFFF", "inf",         "nan",
        "12.5x",       "0x1g",        "+",
        "-",           "1.2.3",       "7e+2",
        "0xff00ff00",  "1234567890",  "000",
        "+0x10",       "1e38",        "1e39",
    };
    // The answers come back in the order of the spellings, so libc[i] belongs to spellings[i].
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(spellings);
    ASSERT_EQ(libc.size(), spellings.size());
    std::string text;
    for (const std::string& s : spellings) {
        // Each spelling is written into two tables, one of placed rows and one of sprite slots,
        // which puts spelling i at tables 2 * i and 2 * i + 1.
        text += "(table p (layout HudRow) (values " + s + ") (row (sprite " + s + ") (blend " + s +
                ") (color " + s + ") (x " + s + ") (scale_x " + s + ") (world_yaw " + s + ")))\n";
        text += "(table s (layout SpriteSlot) (row (sprite " + s + ") (blend " + s + ") (color " + s +
                ") (flags " + s + ") (z " + s + ")))\n";
    }
    const LayoutReadResult read = layout_read_text(text);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.tables.size(), spellings.size() * 2);
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        const std::string& s = spellings[i];
        const qt_test::LibcNumber& want = libc[i];
        const hud::HudLayoutTable& placed = read.tables[i * 2];
        ASSERT_EQ(placed.values.size(), 1u) << s;
        // A plain equality check would not do here, since strtod reads the spelling nan as NaN,
        // which is not equal to itself.
        qt_test::expect_same_number(placed.values[0], want.strtod, s, "value");
        ASSERT_EQ(placed.rows.size(), 1u) << s;
        const hud::HudLayoutRow& row = placed.rows[0];
        // `decimal` and `float_rule` are empty when a spelling does not count as such a number,
        // and the field then keeps its default. That is why the fallback differs by field: -1 for
        // a sprite, 257 for a placed row's blend, 0 for a slot's, 1 for a scale.
        EXPECT_EQ(row.sprite, want.decimal.value_or(-1)) << s;
        EXPECT_EQ(row.blend, want.decimal.value_or(257)) << s;
        // Colors and flags follow strtoul with no default of their own, so a word such as abc
        // gives 0.
        EXPECT_EQ(row.color, want.strtoul) << s;
        EXPECT_EQ(row.x, want.float_rule.value_or(0.0f)) << s;
        EXPECT_EQ(row.scale_x, want.float_rule.value_or(1.0f)) << s;
        EXPECT_EQ(row.world_yaw, want.float_rule.value_or(0.0f)) << s;
        ASSERT_EQ(read.tables[i * 2 + 1].sprites.size(), 1u) << s;
        const LayoutSprite& sprite = read.tables[i * 2 + 1].sprites[0];
        EXPECT_EQ(sprite.sprite, want.decimal.value_or(-1)) << s;
        EXPECT_EQ(sprite.blend, want.decimal.value_or(0)) << s;
        EXPECT_EQ(sprite.color, want.strtoul) << s;
        EXPECT_EQ(sprite.flags, want.strtoul) << s;
        EXPECT_EQ(sprite.z, want.float_rule.value_or(0.0f)) << s;
    }
    // The spellings named for the reader, beside libc.
    EXPECT_EQ(read.tables[8 * 2].rows[0].color, 33023u); // 0x80ff
    EXPECT_EQ(read.tables[7 * 2].rows[0].color, 255u);   // 0377
    EXPECT_EQ(read.tables[4 * 2].rows[0].sprite, -1);    // 0x10
}

} // namespace
