/*
 * Checks the rules for buying and selling parts, paint and chips, working directly on a Garages
 * and a StoryProgress with no screen involved. One group of functions only judges a trade and
 * returns the box to show; another carries it out, changing the stock and the money. Ordinary
 * parts and chips take up a slot in `owned`, whereas colours and stickers are flags and need none.
 * Chip purchase does both jobs in one call: it judges, pays, stores and names the chip.
 */
#include "frontend/shops/part_trades.h"

#include <gtest/gtest.h>

#include "frontend/garage/part_list.h"
#include "frontend/shops/owned_chip_name.h"
#include "save/save_snapshot.h"
#include "tables/part_catalogue.h"
#include "world/game_state/garages.h"
#include "world/game_state/story_progress.h"

namespace {

constexpr std::int32_t kPtClassBox = 9; // the box the class table gives the part

// A stock and a purse of 1000 to trade with. Tests that depend on a full or nearly full stock call
// fill_stock first.
struct PtTrade {
    Garages garages = save_default_garages();
    StoryProgress story{};

    PtTrade()
    {
        garages.unlocked = 0x3FF;
        story.money = 1000;
    }
    // All but `free` slots hold a part.
    void fill_stock(std::int32_t free)
    {
        // Fills from slot 0 upwards, so the free slots are the last ones: with `free` 1, only slot
        // 254 is left. It clears nothing, and relies on the default garages leaving those last
        // slots free.
        for (std::int32_t i = 0; i < kOwnedPartSlotCount - free; ++i)
            garages.owned[std::size_t(i)] = OwnedPart{-1, 0, 0, 3, {}};
    }
};

// Builds the list row a trade is judged by. For colours and stickers `slot` and `part` are the
// same paint number; for other parts `slot` is the index into `owned`, or -1 for a part not yet
// bought.
PartListEntry pt_entry(std::int32_t slot, std::int32_t part, std::int32_t garage = -1, std::int32_t tune = 0)
{
    PartListEntry e;
    e.slot = slot;
    e.part = part;
    e.garage = garage;
    e.tune = tune;
    return e;
}

TEST(PartTrades, BoxesAsADecisionTable)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        bool selling;
        std::int32_t money;
        std::int32_t price;
        std::int32_t free_slots;
        bool paint_owned;
        bool paint_worn;
        std::int32_t garage; // the entry's garage
        ShopBox want;
    };
    // Money is judged before anything else when buying: being short gives box 4 even if the stock
    // is full or the paint is already owned. Money equal to the price is enough. After that a full
    // stock gives box 3 for parts, while paint ignores the stock and gives 5 if owned or 6 if not.
    // Selling gives 22, or 23 when the item is in use; money plays no part there.
    const Case cases[] = {
        {"buy a body", kPartBody, false, 1000, 400, 5, false, false, -1, {kPtClassBox, 10, true}},
        {"money equal to the price", kPartLeg, false, 400, 400, 5, false, false, -1, {kPtClassBox, 10, true}},
        {"money short", kPartLeg, false, 399, 400, 5, false, false, -1, {4, 0, false}},
        {"stock full", kPartOption, false, 1000, 400, 0, false, false, -1, {3, 0, false}},
        {"stock full and money short", kPartOption, false, 10, 400, 0, false, false, -1, {4, 0, false}},
        {"buy a colour", kPartColor, false, 1000, 400, 0, false, false, -1, {6, 10, true}},
        {"an owned colour", kPartColor, false, 1000, 400, 5, true, false, -1, {5, 0, false}},
        {"an owned colour, money short", kPartColor, false, 10, 400, 5, true, false, -1, {4, 0, false}},
        {"an owned sticker, money short", kPartSticker, false, 10, 400, 5, true, false, -1, {4, 0, false}},
        {"an owned sticker", kPartSticker, false, 1000, 400, 5, true, false, -1, {5, 0, false}},
        {"buy a sticker", kPartSticker, false, 1000, 400, 5, false, false, -1, {6, 10, true}},
        {"sell a free part", kPartArmWeapon, true, 0, 200, 5, false, false, -1, {22, 11, true}},
        {"sell a part on a machine", kPartArmWeapon, true, 0, 200, 5, false, false, 3, {23, 0, false}},
        {"sell a colour no one wears", kPartColor, true, 0, 200, 5, true, false, -1, {22, 11, true}},
        {"sell a colour in use", kPartColor, true, 0, 200, 5, true, true, -1, {23, 0, false}},
    };
    for (const Case& c : cases) {
        PtTrade t;
        t.fill_stock(c.free_slots);
        const std::int32_t paint = 12;
        // Both flags are set so that one column of the table serves colours and stickers alike.
        if (c.paint_owned) {
            t.garages.colors_owned[paint] = 1;
            t.garages.stickers_owned[paint] = 1;
        }
        if (c.paint_worn) {
            t.garages.builds[4].color = std::uint8_t(paint);
            t.garages.builds[4].sticker = std::uint8_t(paint);
        }
        // Slot 7 is filled by fill_stock with a part on no garage, so in the row "sell a part on a
        // machine" the refusal comes from the entry's own garage number.
        const PartListEntry e =
            pt_entry(c.kind >= kPartColor ? paint : 7, c.kind >= kPartColor ? paint : 3, c.garage);
        EXPECT_EQ(part_trade_box(t.garages, c.money, c.kind, e, c.selling, c.price, kPtClassBox), c.want)
            << c.name;
    }
}

TEST(PartTrades, TheLastFreeSlotIsBoughtThenOnlyPaintCanBe)
{
    PtTrade t;
    // Leaves slot 254 as the only place the purchase can use.
    t.fill_stock(1);
    const PartListEntry body = pt_entry(-1, 6, -1, 12);
    ASSERT_EQ(part_trade_box(t.garages, t.story.money, kPartBody, body, false, 300, kPtClassBox).code, 10);
    // The purchase copies part and tune from the entry, puts the part on no garage, leaves it
    // unnamed and takes the price: 1000 - 300 = 700.
    ASSERT_TRUE(part_purchase(t.garages, t.story, kPartBody, body, 300));
    const OwnedPart& bought = t.garages.owned[254];
    EXPECT_EQ(bought.kind, kPartBody);
    EXPECT_EQ(bought.part, 6);
    EXPECT_EQ(bought.tune, 12);
    EXPECT_EQ(bought.garage, -1);
    EXPECT_EQ(bought.name[0], -1);
    EXPECT_EQ(t.story.money, 700);
    EXPECT_EQ(part_trade_box(t.garages, t.story.money, kPartBody, body, false, 300, kPtClassBox).box, 3);
    const PartListEntry colour = pt_entry(20, 20);
    // With every slot taken the colour can still be bought, because it only sets a flag.
    EXPECT_EQ(part_trade_box(t.garages, t.story.money, kPartColor, colour, false, 300, kPtClassBox).box, 6);
    ASSERT_TRUE(part_purchase(t.garages, t.story, kPartColor, colour, 300));
    EXPECT_EQ(t.garages.colors_owned[20], 1);
    EXPECT_EQ(t.story.money, 400);
    // The 400 left would cover the price, so it is the missing slot alone that makes the purchase
    // fail, and the money must stay as it was.
    EXPECT_FALSE(part_purchase(t.garages, t.story, kPartLeg, body, 300)) << "no slot: nothing changes";
    EXPECT_EQ(t.story.money, 400);
}

TEST(PartTrades, SalesFreeTheSlotOrTheFlagAndPay)
{
    PtTrade t;
    t.garages.owned[30] = OwnedPart{-1, 4, kPartOption, 9, {1, 2, -1, -1, -1, -1, -1, -1, -1}};
    part_sale(t.garages, t.story, kPartOption, pt_entry(30, 9), 250);
    // A sold slot must go back to the full empty form, with garage, kind, part and all nine name
    // codes at -1; kind and part left behind would still describe a part.
    EXPECT_EQ(t.garages.owned[30], (OwnedPart{-1, 0, -1, -1, {-1, -1, -1, -1, -1, -1, -1, -1, -1}}));
    EXPECT_EQ(t.story.money, 1250);
    t.garages.stickers_owned[40] = 1;
    // A price of 0 still clears the flag, so giving up the item does not depend on being paid.
    part_sale(t.garages, t.story, kPartSticker, pt_entry(40, 40), 0);
    EXPECT_EQ(t.garages.stickers_owned[40], 0);
    EXPECT_EQ(t.story.money, 1250);
    // 99,999,990 + 100 would pass the limit, so the sum is held at 99,999,999.
    t.story.money = 99'999'990;
    part_sale(t.garages, t.story, kPartColor, pt_entry(3, 3), 100);
    EXPECT_EQ(t.story.money, 99'999'999) << "money stays within its limit";
}

// Three rows with different name shapes: row 0 has none, row 1 has ten codes and so is longer than
// a slot's name can hold, and row 2 has a -1 in the middle with another code after it.
PartCatalogue pt_chip_catalogue()
{
    PartCatalogue catalogue;
    catalogue.chips.resize(3);
    catalogue.chips[2].name_glyphs = {5, 6, 7, -1, 9};
    catalogue.chips[1].name_glyphs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    return catalogue;
}

TEST(PartTrades, ABoughtChipIsNamedAfterItsRow)
{
    const PartCatalogue catalogue = pt_chip_catalogue();
    PtTrade t;
    // Slots 253 and 254 are free, so two purchases succeed and a third meets a full stock.
    t.fill_stock(2);
    std::int32_t new_slot = -1;
    EXPECT_EQ(chip_purchase(catalogue, t.garages, t.story, {2, -7}, 600, new_slot), (ShopBox{2, 101, false}));
    EXPECT_EQ(new_slot, 253);
    const OwnedPart& chip = t.garages.owned[253];
    EXPECT_EQ(chip.kind, kPartChip);
    EXPECT_EQ(chip.part, 2);
    EXPECT_EQ(chip.tune, -7);
    // Copying stops at the row's -1, so the 9 after it is not taken, and the rest of the name is
    // filled with -1.
    EXPECT_EQ(chip.name, (std::array<std::int16_t, 9>{5, 6, 7, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(t.story.money, 400);
    EXPECT_EQ(chip_purchase(catalogue, t.garages, t.story, {1, 0}, 600, new_slot), (ShopBox{1, 3, false}))
        << "money short";
    EXPECT_EQ(chip_purchase(catalogue, t.garages, t.story, {1, 0}, 400, new_slot), (ShopBox{2, 101, false}))
        << "money equal to the price";
    // The ninth entry is kept for the closing -1, which is why the ten-code row is cut to eight.
    EXPECT_EQ(t.garages.owned[254].name, (std::array<std::int16_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, -1}))
        << "eight codes at most";
    EXPECT_EQ(t.story.money, 0);
    // Price 0 against money 0 is not short, so box 0 can only come from the full stock.
    EXPECT_EQ(chip_purchase(catalogue, t.garages, t.story, {1, 0}, 0, new_slot), (ShopBox{0, 3, false}))
        << "the stock is full, even with the price paid";
}

TEST(PartTrades, DefaultChipNames)
{
    const PartCatalogue catalogue = pt_chip_catalogue();
    Garages g = save_default_garages();
    // Part 9 lies past the three chip rows. The old name is all 4s, so any code left unwritten
    // would show.
    g.owned[5] = OwnedPart{-1, 0, kPartChip, 9, {4, 4, 4, 4, 4, 4, 4, 4, 4}};
    owned_chip_default_name(catalogue, g, 5);
    EXPECT_EQ(g.owned[5].name[0], -1) << "a row past the table is row 0, which has no name";
    EXPECT_EQ(g.owned[5].name[8], -1);
    g.owned[5].part = -1;
    g.owned[5].name.fill(3);
    owned_chip_default_name(catalogue, g, 5);
    EXPECT_EQ(g.owned[5].name, (std::array<std::int16_t, 9>{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
    // Slots 255 and -1 lie just outside the stock, whose last index is 254; both calls have to
    // return without touching it.
    owned_chip_default_name(catalogue, g, 255);
    owned_chip_default_name(catalogue, g, -1);
}

TEST(PartTrades, APartABuildNamesIsNotSoldWhateverItsGarageByteSays)
{
    PtTrade t;
    // The slot's garage is -1, so by itself it looks free; only the build's reference to slot 12
    // shows that it is in use. A sale judged by the garage number alone would leave the build
    // pointing at an emptied slot.
    t.garages.owned[12] = OwnedPart{-1, 0, kPartLeg, 2, {}};
    t.garages.builds[6].leg = 12;
    EXPECT_EQ(part_trade_box(t.garages, 0, kPartLeg, pt_entry(12, 2), true, 10, kPtClassBox),
              (ShopBox{23, 0, false}));
    t.garages.owned[13] = OwnedPart{-1, 0, kPartChip, 2, {}};
    t.garages.builds[6].chip = 13;
    EXPECT_EQ(chip_sale_box(t.garages, 13), (ShopBox{28, 3, false}));
    t.garages.owned[14] = OwnedPart{-1, 0, kPartOption, 2, {}};
    // Option references count at any position of a build, here the eighth.
    t.garages.builds[9].option[7] = 14;
    EXPECT_EQ(part_trade_box(t.garages, 0, kPartOption, pt_entry(14, 2), true, 10, kPtClassBox).box, 23);
}

TEST(PartTrades, ChipSales)
{
    PtTrade t;
    t.garages.owned[8] = OwnedPart{2, 0, kPartChip, 1, {}};
    t.garages.owned[9] = OwnedPart{-1, 0, kPartChip, 1, {}};
    // Slot 8 is refused because of its garage number, although no build was made to name it;
    // either sign of use is enough.
    EXPECT_EQ(chip_sale_box(t.garages, 8), (ShopBox{28, 3, false})) << "on a machine";
    EXPECT_EQ(chip_sale_box(t.garages, 9), (ShopBox{27, 12, true}));
    chip_sale(t.garages, t.story, 9, 150);
    EXPECT_EQ(t.garages.owned[9].part, -1);
    EXPECT_EQ(t.garages.owned[9].kind, -1);
    EXPECT_EQ(t.story.money, 1150);
}

} // namespace
