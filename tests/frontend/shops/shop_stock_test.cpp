/*
 * Checks how the shop's tabs map to part kinds and how a day's stock is built. The schedule's
 * entry for the day holds a row number for each kind of part, that row of the catalogue lists ids
 * with tunes, and a negative id ends the list. The tests fill one day and one row at a time, then
 * look at what the list functions return.
 */
#include "frontend/shops/shop_stock.h"

#include <gtest/gtest.h>

#include "tables/part_catalogue.h"
#include "world/data/battle_schedule.h"

namespace {

constexpr std::int32_t kSsDay = 12;

struct SsStock {
    PartCatalogue catalogue;
    BattleSchedule schedule;

    SsStock()
    {
        // Every day needs an entry before a test can write to days[kSsDay].
        schedule.days.assign(BattleSchedule::kDays, {});
        catalogue.bodies.resize(5);
        catalogue.bodies[3].body_class = 2;
        catalogue.bodies[3].price.mode = 2;
        catalogue.bodies[3].price.base = 250.0;
        catalogue.bodies[3].name_glyphs = {7, -1};
        catalogue.colors.resize(10);
        catalogue.colors[9].price = 40;
        catalogue.shop_parts.resize(4);
        catalogue.shop_chips.resize(3);
    }
};

TEST(ShopStock, TheTabGridAndItsKinds)
{
    // Tab numbers don't run along the rows: tab 1 sits below tab 0, and 2 to 4 continue the upper
    // row.
    const std::int32_t upper[] = {0, 2, 3, 4};
    const std::int32_t lower[] = {1, 5, 6, 7};
    for (std::int32_t column = 0; column < 4; ++column) {
        EXPECT_EQ(wild_machines_tab_at(0, column), upper[column]);
        EXPECT_EQ(wild_machines_tab_at(1, column), lower[column]);
    }
    // Kind 4 has no tab, so from tab 4 on the kind is the tab plus one; the last tab leaves the
    // shop and has kind -1.
    const std::int32_t kinds[] = {0, 1, 2, 3, 5, 6, 7, -1};
    for (std::int32_t tab = 0; tab < 8; ++tab)
        EXPECT_EQ(wild_machines_tab_kind(tab), kinds[tab]) << tab;
    EXPECT_EQ(wild_machines_tab_kind(-1), -1);
}

TEST(ShopStock, TheBuyListInStockOrderUpToTheFirstNegativeId)
{
    SsStock s;
    s.schedule.days[kSsDay].body = 2;
    // The -1 ends the list, so part 4 after it is not sold. Part 3 appears twice with different
    // tunes and both entries stay.
    s.catalogue.shop_parts[2] = {{3, 4}, {1, 0}, {3, -2}, {-1, 0}, {4, 0}};
    const PartList list = wild_machines_buy_list(s.catalogue, s.schedule, kSsDay, 0);
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.sort_key, 0);
    EXPECT_EQ(list.sort_direction, 1);
    const PartListEntry& first = list.entries[0];
    EXPECT_EQ(first.slot, -1);
    EXPECT_EQ(first.part, 3);
    EXPECT_EQ(first.tune, 4);
    EXPECT_EQ(first.garage, -1);
    EXPECT_EQ(first.side, -1);
    EXPECT_EQ(first.machine_class, 2);
    ASSERT_NE(first.row, nullptr);
    EXPECT_EQ(first.row->name_glyphs[0], 7);
    EXPECT_FLOAT_EQ(first.price, 250.0f);
    EXPECT_EQ(list.entries[1].part, 1) << "not sorted";
    EXPECT_EQ(list.entries[2].tune, -2);
}

TEST(ShopStock, PaintHasNoTune)
{
    SsStock s;
    s.schedule.days[kSsDay].color = 1;
    // The stock row gives colour 9 a tune of 5, which the list must replace with 0.
    s.catalogue.shop_parts[1] = {{9, 5}};
    const PartList list = wild_machines_buy_list(s.catalogue, s.schedule, kSsDay, 5);
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].tune, 0);
    EXPECT_FLOAT_EQ(list.entries[0].price, 40.0f);
}

TEST(ShopStock, AMissingRowOrTheLeaveTabSellsNothing)
{
    SsStock s;
    // Row 0 has stock on purpose: a bad row number that fell back to 0 would show up as an entry.
    s.catalogue.shop_parts[0] = {{3, 0}};
    // With four rows, 4 is the first index past the end.
    for (const std::int32_t row : {-1, 4, 1000}) {
        s.schedule.days[kSsDay].leg = row;
        EXPECT_TRUE(wild_machines_buy_list(s.catalogue, s.schedule, kSsDay, 1).entries.empty()) << row;
    }
    EXPECT_TRUE(wild_machines_buy_list(s.catalogue, s.schedule, kSsDay, 7).entries.empty());
}

TEST(ShopStock, TheChipsOfTheDaysFourthSlot)
{
    SsStock s;
    s.catalogue.shop_chips[2] = {{5, 1}, {6, 0}, {-1, 0}, {7, 0}};
    s.schedule.days[kSsDay].tournaments[3] = 2;
    const std::vector<StockItem> chips = wild_machines_chip_stock(s.catalogue, s.schedule, kSsDay);
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_EQ(chips[0].id, 5);
    EXPECT_EQ(chips[0].tune, 1);
    EXPECT_EQ(chips[1].id, 6);
    for (const std::int32_t row : {-1, 3}) {
        s.schedule.days[kSsDay].tournaments[3] = row;
        EXPECT_TRUE(wild_machines_chip_stock(s.catalogue, s.schedule, kSsDay).empty()) << row;
    }
    s.schedule.days[kSsDay].tournaments[3] = 2;
    // Day 12 + 60 = 72 comes round to day 12 and finds the same two chips.
    EXPECT_EQ(wild_machines_chip_stock(s.catalogue, s.schedule, kSsDay + 60).size(), 2u) << "days wrap at 60";
}

} // namespace
