/*
 * Tests how dealer, chip, parts and Gantrek stock records become the rows of one shop_stock file.
 * The first test calls the item list writer directly to pin down where a list ends. The second
 * pokes all four arrays and the day records, runs the whole writer and checks rows by index,
 * including the notes that tell which kinds of part the days ask of a parts row.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/tournament_tables.h"
#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// The four stock arrays follow each other without a gap: 65 dealers of 24 bytes end at 0x250148,
// 24 chip records of 72 at 0x250808, and 135 parts records of 72 at 0x252E00. With 24 Gantrek
// records of 48 they make the 248 rows.
constexpr std::uint32_t kShopTestDealers = 0x24FB30;
constexpr std::uint32_t kShopTestChips = 0x250148;
constexpr std::uint32_t kShopTestParts = 0x250808;
constexpr std::uint32_t kShopTestGantreks = 0x252E00;
constexpr std::uint32_t kShopTestDays = 0x249EC0;

// A stock record's pairs, poked in order from its address.
void poke_pairs(XbeImage& xbe, std::uint32_t address,
                const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs)
{
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        poke_i32(xbe, address + 8 * static_cast<std::uint32_t>(k), pairs[k].first);
        poke_i32(xbe, address + 8 * static_cast<std::uint32_t>(k) + 4, pairs[k].second);
    }
}

TEST(ShopStockTable, ItemListsEndAtMinusOneOrTheRecord)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        const char* expect;
    };
    const Case cases[] = {
        {"first id -1", {{-1, 3}, {4, 5}}, "(items)"},
        {"ends at -1", {{12, 0}, {40, -5}, {-1, 0}, {7, 7}}, "(items (12 0) (40 -5))"},
        {"other negatives kept", {{-5, -5}, {-1, 0}}, "(items (-5 -5))"},
        {"nine pairs, a tenth never read",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}},
         "(items (1 1) (2 2) (3 3) (4 4) (5 5) (6 6) (7 7) (8 8) (9 9))"},
    };
    for (const Case& c : cases) {
        XbeImage xbe = game_tables_xbe();
        // A chip record is nine pairs of 8 bytes, 72 in all, so the tenth pair of the last case
        // falls in the next record. An id of -1 ends the list early, but -5 doesn't.
        poke_pairs(xbe, kShopTestChips, c.pairs);
        EXPECT_EQ(extract::write_item_stock_list(xbe, kShopTestChips), c.expect) << c.what;
    }
    // Unmapped memory reads zeros to the record's end.
    EXPECT_EQ(extract::write_item_stock_list(XbeImage(), 0x1000),
              "(items (0 0) (0 0) (0 0) (0 0) (0 0) (0 0) (0 0) (0 0) (0 0))");
}

TEST(ShopStockTable, Rows)
{
    XbeImage xbe = game_tables_xbe();
    // Three offers of two words each. The -1 that opens the second offer doesn't end the row,
    // unlike in an item list.
    const std::int32_t offers[6] = {1189, 0, -1, 2, 7, -5};
    for (std::uint32_t k = 0; k < 6; ++k)
        poke_i32(xbe, kShopTestDealers + 4 * k, offers[k]);
    for (std::int32_t i = 0; i < 24; ++i) {
        // A zeroed record would print as a full list of (0 0) pairs, so -1 as first id is needed
        // to make it empty.
        poke_i32(xbe, kShopTestChips + 72 * static_cast<std::uint32_t>(i), -1);
        poke_i32(xbe, kShopTestGantreks + 48 * static_cast<std::uint32_t>(i), -1);
    }
    for (std::int32_t i = 0; i < 135; ++i)
        poke_i32(xbe, kShopTestParts + 72 * static_cast<std::uint32_t>(i), -1);
    poke_pairs(xbe, kShopTestChips + 72, {{12, -5}, {-1, 0}});
    poke_pairs(xbe, kShopTestParts + 72 * 3, {{12, 0}, {40, 5}, {-1, 0}});
    // Six machine pairs; the seventh is the next record and never read, though not -1.
    poke_pairs(xbe, kShopTestGantreks + 48 * 23, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, -99}});
    poke_pairs(xbe, kShopTestGantreks + 48 * 23 + 48, {{7, 7}});
    // Every day names parts row 0 nowhere: each kind field is -1, 135 or a row.
    for (std::int32_t d = 0; d < 60; ++d)
        for (std::uint32_t k = 0; k < 7; ++k)
            poke_i32(xbe, kShopTestDays + 60 * static_cast<std::uint32_t>(d) + 0x1C + 4 * k,
                     d % 2 == 0 ? -1 : 135);
    // Holds the image by reference, so it must be used before the image is moved into the run. A
    // kind is the word at 0x1C + 4 * kind of a 60-byte day record.
    const auto day_kind = [&](std::int32_t day, std::uint32_t kind, std::int32_t row) {
        poke_i32(xbe, kShopTestDays + 60 * static_cast<std::uint32_t>(day) + 0x1C + 4 * kind, row);
    };
    day_kind(2, 1, 3);   // leg names row 3 first
    day_kind(9, 0, 3);   // then body
    day_kind(20, 1, 3);  // leg again: no repeat
    day_kind(4, 0, 134); // body on many days, once
    day_kind(5, 0, 134);
    day_kind(6, 0, 134);
    day_kind(7, 6, 1);
    day_kind(59, 4, 2);
    // The gantrek field names a machine row, never a parts row.
    poke_i32(xbe, kShopTestDays + 0x38, 5);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_shop_stock_tables(run.context));
    const std::string text = read_table(run, "shop_stock");
    EXPECT_EQ(text.substr(0, text.find('\n')),
              ";; shop_stock: dealer_stock, chip_stock, parts_stock, "
              "gantrek_stock at 0x24fb30 in the retail XBE, 248 rows. Written by "
              "gs_extract (tables);");
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 248u);
    EXPECT_EQ(rows[0], "(dealer (id 0) (offer 1189 0) (offer -1 2) (offer 7 -5))");
    EXPECT_EQ(rows[64], "(dealer (id 64) (offer 0 0) (offer 0 0) (offer 0 0))");
    EXPECT_EQ(rows[65], "(chip (id 0) (items))");
    EXPECT_EQ(rows[66], "(chip (id 1) (items (12 -5)))");
    EXPECT_EQ(rows[88], "(chip (id 23) (items))");
    EXPECT_EQ(rows[89], "(parts (id 0) (items)) ; no day names it");
    EXPECT_EQ(rows[90], "(parts (id 1) (items)) ; sticker");
    EXPECT_EQ(rows[91], "(parts (id 2) (items)) ; option");
    // Kinds stand in the order the days first name them, day 2 before day 9, although body comes
    // before leg inside a day record.
    EXPECT_EQ(rows[92], "(parts (id 3) (items (12 0) (40 5))) ; leg body");
    // Day 0 holds 5 at 0x38, the word right after the seven kinds, and parts row 5 still counts as
    // unnamed.
    EXPECT_EQ(rows[94], "(parts (id 5) (items)) ; no day names it");
    EXPECT_EQ(rows[223], "(parts (id 134) (items)) ; body");
    EXPECT_EQ(rows[224], "(gantrek (id 0) (items))");
    EXPECT_EQ(rows[247], "(gantrek (id 23) (items (1 0) (2 0) (3 0) (4 0) (5 0) (6 -99)))");
    EXPECT_EQ(text.find("(7 7)"), std::string::npos);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const char* head = i < 65 ? "dealer" : i < 89 ? "chip" : i < 224 ? "parts" : "gantrek";
        // Ids restart at 0 in each section. Row 223 lies in the parts, so its id is 223 - 89 =
        // 134.
        const std::size_t id = i < 65 ? i : i < 89 ? i - 65 : i < 224 ? i - 89 : i - 224;
        EXPECT_TRUE(rows[i].starts_with("(" + std::string(head) + " (id " + std::to_string(id) + ") "))
            << rows[i];
    }
}

} // namespace
