/*
 * These tests load the part catalogue from table texts held in memory and check its rows, lookups,
 * names, sprites and error messages. CatalogueTest::load builds packs and a Ui from a map of file
 * names to texts, gives the Ui a small font and runs load_part_catalogue into the fixture's
 * catalogue_. Most tests start from the shared fixture files and replace or erase one to reach a
 * special case. Loading adds to what catalogue_ already holds, so its state before a load matters.
 */
#include "tables/part_catalogue.h"

#include <gtest/gtest.h>

#include "frontend/part_catalogue_from_ui.h"

#include "table_pack.h"

namespace {

using table_test::SexpFiles;
using table_test::UiWithPacks;

// Glyphs of the test font: code points to glyph codes.
void add_test_glyphs(Ui& ui)
{
    // C and D lie on either side of a limit: 16384 is the last glyph code that the Shift-JIS
    // conversion looks up, 16385 the first it skips.
    ui.font.glyphs = {{'A', 1}, {'B', 2}, {'C', 16384}, {'D', 16385}};
}

// catalogue_ and error_ last from one load to the next within a test, so a test can fill rows
// beforehand or must reset them between loads. packs_ owns the Ui and is replaced by each load.
class CatalogueTest : public ::testing::Test {
protected:
    bool load(const SexpFiles& files, const std::vector<std::string>& extra_names = {})
    {
        packs_ = std::make_unique<UiWithPacks>(files, extra_names);
        EXPECT_TRUE(packs_->opened()) << packs_->error();
        // The glyphs have to be in place before the load, which turns part names into glyph codes
        // through them.
        add_test_glyphs(packs_->ui());
        return load_part_catalogue(catalogue_, packs_->ui(), error_);
    }

    PartCatalogue catalogue_;
    std::string error_;
    std::unique_ptr<UiWithPacks> packs_;
};

TEST_F(CatalogueTest, LoadsEveryTable)
{
    ASSERT_TRUE(load(table_test::catalogue_fixture_files())) << error_;
    EXPECT_TRUE(catalogue_.loaded);
    EXPECT_TRUE(error_.empty());
    // A table is as long as its highest id plus one, not its number of rows: one body with id 3
    // gives 4, and colour id 300 gives 301.
    EXPECT_EQ(catalogue_.bodies.size(), 4u);
    EXPECT_EQ(catalogue_.legs.size(), 2u);
    EXPECT_EQ(catalogue_.arm_weapons.size(), 2u);
    EXPECT_EQ(catalogue_.back_weapons.size(), 1u);
    EXPECT_EQ(catalogue_.chips.size(), 2u);
    EXPECT_EQ(catalogue_.options.size(), 3u);
    EXPECT_EQ(catalogue_.colors.size(), 301u);
    EXPECT_EQ(catalogue_.stickers.size(), 2u);
    EXPECT_EQ(catalogue_.machine_builds.size(), 5u);
}

TEST_F(CatalogueTest, IdGapsGetDefaultRowsAndBadIdsAreSkipped)
{
    ASSERT_TRUE(load(table_test::catalogue_fixture_files())) << error_;
    // Only (id 3) counts: ids -2, 1.5, 0x10, none and 2000000000 are all skipped.
    ASSERT_EQ(catalogue_.bodies.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        const BodyRow& row = catalogue_.bodies[size_t(i)];
        EXPECT_EQ(row.body_class, 0) << i;
        // A gap row has no glyphs at all, while a row with a name has at least the closing -1.
        EXPECT_TRUE(row.name_glyphs.empty()) << i;
        EXPECT_EQ(part_curve_value(row.durability, 50), 0.0f) << i;
    }
    const BodyRow& body = catalogue_.bodies[3];
    EXPECT_EQ(body.body_class, 3);
    EXPECT_EQ(body.durability.mode, 1);
    EXPECT_EQ(body.weight.mode, 0);
    EXPECT_EQ(body.sockets.mode, 2);
    EXPECT_EQ(body.price.mode, 1);
    EXPECT_EQ(part_curve_value(body.weight, 99), 300.0f);
}

TEST_F(CatalogueTest, LookupsPastTheEndGiveTheFirstRow)
{
    ASSERT_TRUE(load(table_test::catalogue_fixture_files())) << error_;
    EXPECT_EQ(catalogue_body(catalogue_, 7), &catalogue_.bodies[0]);
    // Index 4 equals the size, so it is the first one past the end. A negative index gives null
    // instead of the first row.
    EXPECT_EQ(catalogue_body(catalogue_, 4), &catalogue_.bodies[0]);
    EXPECT_EQ(catalogue_body(catalogue_, 3), &catalogue_.bodies[3]);
    EXPECT_EQ(catalogue_body(catalogue_, -1), nullptr);
    EXPECT_EQ(catalogue_weapon(catalogue_, 2, 1), &catalogue_.arm_weapons[1]);
    EXPECT_EQ(catalogue_weapon(catalogue_, 3, 0), &catalogue_.back_weapons[0]);
    // Kind 2 picks the arm weapons; 3 and the unknown kind 9 both pick the back weapons, where row
    // 5 falls back to row 0.
    EXPECT_EQ(catalogue_weapon(catalogue_, 9, 5), &catalogue_.back_weapons[0]);
    EXPECT_EQ(catalogue_paint(catalogue_, 6, 300), &catalogue_.colors[300]);
    // Kind 6 picks the colours, and kind 0 ends up at the stickers.
    EXPECT_EQ(catalogue_paint(catalogue_, 0, 1), &catalogue_.stickers[1]);
    EXPECT_EQ(catalogue_row(catalogue_, 1, 0), &catalogue_.legs[0]);
    EXPECT_EQ(catalogue_row(catalogue_, 5, 2), &catalogue_.options[2]);
    EXPECT_EQ(catalogue_row(catalogue_, 7, 9), &catalogue_.stickers[0]);
    // Unlike the two lookups above, catalogue_row gives null for a kind outside 0 to 7.
    EXPECT_EQ(catalogue_row(catalogue_, 8, 0), nullptr);
    EXPECT_EQ(catalogue_row(catalogue_, -1, 0), nullptr);

    // An empty table has no first row to fall back on, so even index 0 gives null.
    PartCatalogue empty;
    EXPECT_EQ(catalogue_body(empty, 0), nullptr);
    EXPECT_EQ(catalogue_option(empty, 5), nullptr);
}

TEST_F(CatalogueTest, FieldRulesOfEachRowKind)
{
    ASSERT_TRUE(load(table_test::catalogue_fixture_files())) << error_;
    EXPECT_EQ(catalogue_.legs[0].maker, 2);
    EXPECT_EQ(catalogue_.legs[0].geometry, 0); // a leg without geometry has 0
    EXPECT_EQ(catalogue_.legs[1].geometry, 2); // prefixed integer
    EXPECT_EQ(catalogue_.arm_weapons[0].maker, 4);
    EXPECT_EQ(catalogue_.arm_weapons[0].geometry, -1); // a weapon without geometry has -1
    EXPECT_EQ(catalogue_.arm_weapons[1].geometry, 4);
    EXPECT_EQ(catalogue_.arm_weapons[0].shots_min, 3);
    // The style keeps its default 7 here, whereas geometry above does accept a prefixed integer.
    EXPECT_EQ(catalogue_.chips[0].style, 7); // 0x3 is not a plain decimal
    EXPECT_EQ(catalogue_.chips[0].family, 2);
    EXPECT_EQ(catalogue_.chips[1].style, 2);
    EXPECT_EQ(catalogue_.chips[1].lock_range_a.mode, 2);
    // The field is one byte: 257 is 0x101 and leaves 1, and -1 leaves 0xFF.
    EXPECT_EQ(catalogue_.options[0].sockets, 1);   // 257, low 8 bits
    EXPECT_EQ(catalogue_.options[1].sockets, 255); // -1, low 8 bits
    EXPECT_EQ(catalogue_.options[0].weight, 1.5f);
    EXPECT_EQ(catalogue_.options[0].style, 7);
    // The row sets this itself, since a colour without a selector would take its id, here 0.
    EXPECT_EQ(catalogue_.colors[0].selector, 7);
    EXPECT_EQ(catalogue_.colors[300].selector, 300); // its own id
    EXPECT_EQ(catalogue_.colors[150].selector, 0);   // a gap row
    EXPECT_EQ(catalogue_.stickers[0].selector, 0);   // 0x10 is not decimal: its own id
    EXPECT_EQ(catalogue_.stickers[1].price, 20);
}

TEST_F(CatalogueTest, NamesAsGlyphsAndShiftJis)
{
    SexpFiles files = table_test::catalogue_fixture_files();
    files["tables/legs.sexp"] = R"((leg (id 0) (name "ABCDZ")) (leg (id 1) (name plain)))";
    ASSERT_TRUE(load(files)) << error_;
    // Z has no glyph in the font and gives glyph 0.
    EXPECT_EQ(catalogue_.legs[0].name_glyphs, (std::vector<int16_t>{1, 2, 16384, 16385, 0, -1}));
    EXPECT_EQ(catalogue_.bodies[3].name_glyphs, (std::vector<int16_t>{1, 2, -1}));
    // These bytes follow text/font.sexp, not the glyphs add_test_glyphs sets: glyph 1 stands for
    // the byte 0x41 and glyph 2 for the pair 0x82 0x50. The closing -1 adds no byte.
    EXPECT_EQ(catalogue_.bodies[3].name_sjis, std::string("\x41\x82\x50"));
    // A name that is not a quoted string leaves both fields empty.
    EXPECT_TRUE(catalogue_.legs[1].name_glyphs.empty());
    EXPECT_TRUE(catalogue_.legs[1].name_sjis.empty());
}

TEST_F(CatalogueTest, GlyphCodesAboveTheFontRangeAreSkipped)
{
    SexpFiles files = table_test::catalogue_fixture_files();
    files["tables/legs.sexp"] = R"((leg (id 0) (name "CDZ")))";
    ASSERT_TRUE(load(files)) << error_;
    // Name "CDZ": glyph 16384 (used, 0x8260), 16385 (skipped: past the map, the
    // full-width space), glyph 0 (in the map without a code: one byte 0).
    EXPECT_EQ(catalogue_.legs[0].name_sjis, std::string("\x82\x60\x81\x40\x00", 5));
}

TEST_F(CatalogueTest, MissingFontGivesFullWidthSpaces)
{
    SexpFiles files = table_test::catalogue_fixture_files();
    // The Ui still has its test glyphs, so the name AB keeps its two codes. Only the map to
    // Shift-JIS is gone, and each glyph becomes 0x81 0x40. The load itself succeeds without the
    // font.
    files.erase("text/font.sexp");
    ASSERT_TRUE(load(files)) << error_;
    EXPECT_EQ(catalogue_.bodies[3].name_sjis, std::string("\x81\x40\x81\x40"));
}

TEST_F(CatalogueTest, IdentitiesStockAndMachineBuilds)
{
    ASSERT_TRUE(load(table_test::catalogue_fixture_files())) << error_;
    EXPECT_EQ(catalogue_.identity_sprites, (std::vector<int32_t>{0, 0, 77, 0, -1}));
    EXPECT_EQ(identity_sprite(catalogue_, 2), 77);
    // Index 5 is one past the end. Out of range gives -1 on both sides here, not the first entry
    // as for parts.
    EXPECT_EQ(identity_sprite(catalogue_, 5), -1);
    EXPECT_EQ(identity_sprite(catalogue_, -1), -1);

    ASSERT_EQ(catalogue_.shop_parts.size(), 2u);
    // Stock lists are placed by id like the part rows, so list 0 exists but is empty.
    EXPECT_TRUE(catalogue_.shop_parts[0].empty());
    ASSERT_EQ(catalogue_.shop_parts[1].size(), 3u); // the atom 7 and the short (8) are skipped
    EXPECT_EQ(catalogue_.shop_parts[1][1].id, 16);
    EXPECT_EQ(catalogue_.shop_parts[1][1].tune, -5);
    EXPECT_EQ(catalogue_.shop_parts[1][2].id, -1); // the terminating item is kept
    ASSERT_EQ(catalogue_.shop_chips.size(), 1u);
    EXPECT_EQ(catalogue_.shop_chips[0].size(), 2u);
    ASSERT_EQ(catalogue_.shop_gantreks.size(), 1u);
    EXPECT_EQ(catalogue_.shop_gantreks[0][0].id, 0);

    // Every weapon sublist named: (arm_a ROW TUNE) ... (back_b ROW TUNE).
    const ResolvedBuild& walker = catalogue_.machine_builds[0];
    EXPECT_EQ(walker.body, 0);
    EXPECT_EQ(walker.body_tune, 10);
    // Entries run from arm_a to back_b. Entry 0 pairs row 0 with tune 5, and entry 3 pairs row 0
    // with tune 99.
    EXPECT_EQ(walker.weapon_rows, (std::array<int32_t, 4>{0, 1, 0, 0}));
    EXPECT_EQ(walker.weapon_tunes, (std::array<int32_t, 4>{5, -5, 0, 99}));
    EXPECT_EQ(walker.color, 4);
    EXPECT_EQ(walker.sticker, 5);

    // A row the file skips (id 1) is a default build.
    EXPECT_EQ(catalogue_.machine_builds[1].body, -1);

    const ResolvedBuild& first = catalogue_.machine_builds[3];
    // A sublist that is too short is ignored as a whole: the row stays -1 and the tune 0, and the
    // 5 is not used.
    EXPECT_EQ(first.body, -1); // (body 5) is too short
    EXPECT_EQ(first.body_tune, 0);
    EXPECT_EQ(first.leg, 1);
    EXPECT_EQ(first.leg_tune, 2);
    EXPECT_EQ(first.chip, 0);
    EXPECT_EQ(first.chip_tune, 3);
    // Sublists are looked up by name: back_b fills entry 3.
    EXPECT_EQ(first.weapon_rows, (std::array<int32_t, 4>{1, -1, -1, 0}));
    EXPECT_EQ(first.weapon_tunes, (std::array<int32_t, 4>{4, 0, 0, -2}));
    // Options fill the array from the front, and unused places stay -1.
    EXPECT_EQ(first.option_rows, (std::array<int32_t, 10>{3, 4, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(first.color, 0);
    EXPECT_EQ(first.sticker, 300); // no range check here
    EXPECT_EQ(first.name_glyphs, (std::vector<int16_t>{1, 2, -1}));

    // The second row for id 4 keeps the parts it does not name; colour and sticker are
    // always written.
    const ResolvedBuild& second = catalogue_.machine_builds[4];
    // Body, leg and the first option all survive from one row or the other, so the rows for id 4
    // are merged and not replaced.
    EXPECT_EQ(second.body, 2);
    EXPECT_EQ(second.body_tune, 5);
    EXPECT_EQ(second.leg, 3);
    EXPECT_EQ(second.leg_tune, 1);
    EXPECT_EQ(second.option_rows[0], 7);
    EXPECT_EQ(second.color, 0);
    EXPECT_EQ(second.sticker, 205);
}

TEST_F(CatalogueTest, ClassCodesAndSprites)
{
    ASSERT_TRUE(load(table_test::catalogue_fixture_files())) << error_;
    struct Case {
        int kind;
        int index;
        int expected;
    };
    // The code comes from a different field for each kind: class for a body, maker for a leg or
    // weapon, style for a chip or option. {0, 9} falls back to body 0, a gap row of class 0. Paint
    // kinds and the unknown 42 give 7, and {0, -1} finds no row and gives 8.
    const Case cases[] = {
        {0, 3, 3}, {0, 9, 0}, {1, 0, 2}, {2, 0, 4}, {3, 0, 0},  {4, 0, 7},
        {4, 1, 2}, {5, 0, 7}, {6, 0, 7}, {7, 0, 7}, {0, -1, 8}, {42, 0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(part_class_of(catalogue_, c.kind, c.index), c.expected) << c.kind << " " << c.index;
    }
    PartCatalogue empty;
    EXPECT_EQ(part_class_of(empty, 0, 0), 8);

    // Only the low 8 bits of the selector count: colour 300 has selector 300, which leaves 44.
    // Colour 0 has selector 7, so the next check expects 7.
    EXPECT_EQ(color_swatch_sprite(catalogue_,
                                  OwnedPart{.garage = 0, .tune = 0, .kind = 6, .part = 300, .name = {}}),
              44 + 3306);
    EXPECT_EQ(
        color_swatch_sprite(catalogue_, OwnedPart{.garage = 0, .tune = 0, .kind = 6, .part = 0, .name = {}}),
        7 + 3306);
    // Each of these sprite functions takes one kind of part and answers -1 for another, as it does
    // for the negative part below.
    EXPECT_EQ(
        color_swatch_sprite(catalogue_, OwnedPart{.garage = 0, .tune = 0, .kind = 7, .part = 0, .name = {}}),
        -1);
    EXPECT_EQ(
        color_swatch_sprite(catalogue_, OwnedPart{.garage = 0, .tune = 0, .kind = 6, .part = -1, .name = {}}),
        -1);
    EXPECT_EQ(sticker_sprite(catalogue_, OwnedPart{.garage = 0, .tune = 0, .kind = 7, .part = 1, .name = {}}),
              44 + 3361);
    EXPECT_EQ(sticker_sprite(catalogue_, OwnedPart{.garage = 0, .tune = 0, .kind = 6, .part = 1, .name = {}}),
              -1);
    // The chip's family is the index into identity_sprites: chip 0 has family 2, whose entry is
    // 77, and chip 1 has family 0, whose entry is 0.
    EXPECT_EQ(
        chip_identity_sprite(catalogue_, OwnedPart{.garage = 0, .tune = 0, .kind = 4, .part = 0, .name = {}}),
        77); // family 2
    EXPECT_EQ(
        chip_identity_sprite(catalogue_, OwnedPart{.garage = 0, .tune = 0, .kind = 4, .part = 1, .name = {}}),
        0); // family 0
    EXPECT_EQ(
        chip_identity_sprite(catalogue_, OwnedPart{.garage = 0, .tune = 0, .kind = 5, .part = 0, .name = {}}),
        -1);
}

TEST_F(CatalogueTest, MissingTableStopsTheLoadAndNamesTheFamily)
{
    SexpFiles files = table_test::catalogue_fixture_files();
    files.erase("tables/options.sexp");
    // The Ui knows the file's pack, but the pack lacks the entry.
    EXPECT_FALSE(load(files, {"tables/options.sexp"}));
    EXPECT_EQ(error_, "pack core has no tables/options.sexp (run gs_extract --only tables)");
    EXPECT_FALSE(catalogue_.loaded);
    // A failed load is not rolled back. The tables read before the options keep their rows, and
    // the options and those after them stay empty, so loaded is the flag to test.
    EXPECT_EQ(catalogue_.bodies.size(), 4u);
    EXPECT_EQ(catalogue_.legs.size(), 2u);
    EXPECT_EQ(catalogue_.arm_weapons.size(), 2u);
    EXPECT_EQ(catalogue_.back_weapons.size(), 1u);
    EXPECT_EQ(catalogue_.chips.size(), 2u);
    EXPECT_TRUE(catalogue_.options.empty());
    EXPECT_TRUE(catalogue_.colors.empty());
    EXPECT_TRUE(catalogue_.machine_builds.empty());
}

TEST_F(CatalogueTest, TableNoPackHoldsOrThatDoesNotParse)
{
    SexpFiles files = table_test::catalogue_fixture_files();
    files.erase("tables/gantreks.sexp");
    EXPECT_FALSE(load(files));
    EXPECT_EQ(error_, "no pack holds tables/gantreks.sexp (run gs_extract --only tables)");
    EXPECT_FALSE(catalogue_.loaded);
    // The shop lists were read before gantreks.sexp was asked for, so they are filled although the
    // load failed.
    EXPECT_EQ(catalogue_.shop_gantreks.size(), 1u);

    files = table_test::catalogue_fixture_files();
    // The last closing parenthesis is left out, so the text does not parse.
    files["tables/legs.sexp"] = "(leg (id 0)";
    // The first load left two legs behind, and a new load keeps existing rows. Without this reset
    // the check for empty legs below would fail.
    catalogue_ = PartCatalogue{};
    error_.clear();
    EXPECT_FALSE(load(files));
    EXPECT_EQ(error_, "can't parse tables/legs.sexp (run gs_extract --only tables)");
    EXPECT_EQ(catalogue_.bodies.size(), 4u);
    EXPECT_TRUE(catalogue_.legs.empty());
}

TEST_F(CatalogueTest, ReloadOverwritesByIdAndKeepsOtherRows)
{
    // The file has a body row for id 3 only. Row 5 lies beyond it and shows that the table is not
    // shrunk, while row 3 shows that a loaded row replaces the old value.
    catalogue_.bodies.resize(6);
    catalogue_.bodies[5].body_class = 9;
    catalogue_.bodies[3].body_class = 9;
    ASSERT_TRUE(load(table_test::catalogue_fixture_files())) << error_;
    EXPECT_EQ(catalogue_.bodies.size(), 6u);
    EXPECT_EQ(catalogue_.bodies[5].body_class, 9);
    EXPECT_EQ(catalogue_.bodies[3].body_class, 3);
}

TEST_F(CatalogueTest, ImplausiblyLargeIdsAreSkipped)
{
    SexpFiles files = table_test::catalogue_fixture_files();
    // 65535 is the highest id accepted and 65536 the first one skipped. The table grows to 65536
    // rows, and its last row has the 2 of the accepted one.
    files["tables/options.sexp"] = "(option (id 65535) (sockets 2)) (option (id 65536) (sockets 3))";
    files["tables/identities.sexp"] = "(identity (id 2000000000) (sprite 1))";
    // This is the largest 32-bit signed integer, where a size of id plus one would not fit the
    // type.
    files["tables/shop_stock.sexp"] = "(parts (id 2147483647) (items (1 0)))";
    files["tables/gantreks.sexp"] = "(gantrek (id 99999999) (body 1 0))";
    ASSERT_TRUE(load(files)) << error_;
    EXPECT_EQ(catalogue_.options.size(), size_t(kMaxTableRowId) + 1);
    EXPECT_EQ(catalogue_.options.back().sockets, 2);
    // A skipped row leaves no trace: the table is not even grown, so a file with nothing but such
    // ids gives an empty one.
    EXPECT_TRUE(catalogue_.identity_sprites.empty());
    EXPECT_TRUE(catalogue_.shop_parts.empty());
    EXPECT_TRUE(catalogue_.machine_builds.empty());
}

} // namespace
