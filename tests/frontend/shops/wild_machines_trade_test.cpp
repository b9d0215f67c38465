/*
 * Buys and sells parts, colours, stickers and chips through the shop's lists, checking boxes,
 * follow-up codes, money and the player's stock. A test first sets money and stock in the rig,
 * then opens a tab or mode, because the lists are filled at that point. An accept on an entry
 * leads to a refusal box or a question, "yes" carries out the trade, and another accept closes the
 * result box and runs its code. Bodies and chips take slots in Garages::owned, whereas colours and
 * stickers are flags of their own, which is why a full stock does not stop a colour from being
 * bought.
 */
#include <gtest/gtest.h>

#include "frontend/shops/wild_machines_rig.h"
#include "frontend/shops/wild_machines_screen.h"

namespace {

using shop_test::kMoney;
using shop_test::ShopRig;

// Starts from the empty part so that the fields not passed in, such as name and tune, keep their
// empty values. A garage of -1 means the part is on no machine.
OwnedPart owned(std::int16_t kind, std::int16_t part, std::int8_t garage)
{
    OwnedPart p = empty_owned_part();
    p.kind = kind;
    p.part = part;
    p.garage = garage;
    return p;
}

// Starting stocks for the trade table; set_owned places the body in slot 3 and uses colour 2 and
// sticker 4, the entries the table checks afterwards.
enum class Owned {
    kNothing,
    kFreeBody,
    kBodyOnGarage,
    kStockFull,
    kColourOwned,
    kColourInUse,
    kStickerOwned
};

void set_owned(ShopRig& rig, Owned state)
{
    Garages& g = rig.garages();
    switch (state) {
    case Owned::kFreeBody:
        g.owned[3] = owned(0, 1, -1);
        break;
    case Owned::kBodyOnGarage:
        // A mounted part is recorded on both sides: the slot names garage 0 and the build of
        // garage 0 names slot 3. Keep the two in step when adding cases.
        g.owned[3] = owned(0, 1, 0);
        g.builds[0].body = 3;
        break;
    case Owned::kStockFull:
        // Any part will do here, since the point is that no slot stays empty; kind 1 keeps bodies
        // out of the stock.
        g.owned.fill(owned(1, 0, -1));
        break;
    case Owned::kColourOwned:
        g.colors_owned[2] = 1;
        break;
    case Owned::kColourInUse:
        g.colors_owned[2] = 1;
        // A colour has no slot to carry a garage number, so being in use shows only in the build
        // that refers to it.
        g.builds[1].color = 2;
        break;
    case Owned::kStickerOwned:
        g.stickers_owned[4] = 1;
        break;
    default:
        break;
    }
}

// A part-list trade: the mode and tab (row, column), money and what is owned; the first
// box and code; after yes (for a question) and the closing box, the money, the part in the
// slot looked at and the colour 2 and sticker 4 flags. Bodies are bought on the second row,
// body 1 of class 3 at 101, whose question is the class's box 10.
struct TradeCase {
    const char* what;
    std::int32_t mode;
    std::int32_t row;
    std::int32_t col;
    std::int64_t money;
    Owned state;
    // The first box after the accept, or for box 24 the one that appears on opening the tab.
    std::int32_t box;
    std::int32_t code;
    std::int64_t money_after;
    // A bought body lands in the lowest free slot, 0 here, while the sold one leaves slot 3.
    std::int32_t slot;
    // -1 stands for an empty slot.
    std::int16_t slot_part;
    std::uint8_t colour;
    std::uint8_t sticker;
};

TEST(WildMachinesTrades, PartsColoursAndStickersAsATable)
{
    // Having exactly the price is enough: 101 buys the body and leaves 0, while 100 gets box 4.
    // Money is tested before ownership, as the owned sticker with 10 in hand gives box 4 and not
    // 5. A sale pays half, rounded down: the 101 body brings 50 and the 30 colour brings 15.
    const TradeCase cases[] = {
        {"buy a body", kShopBuyParts, 0, 0, kMoney, Owned::kNothing, 10, 10, kMoney - 101, 0, 1, 0, 0},
        {"money equal to the price", kShopBuyParts, 0, 0, 101, Owned::kNothing, 10, 10, 0, 0, 1, 0, 0},
        {"money short", kShopBuyParts, 0, 0, 100, Owned::kNothing, 4, 0, 100, 0, -1, 0, 0},
        {"stock full", kShopBuyParts, 0, 0, kMoney, Owned::kStockFull, 3, 0, kMoney, 0, 0, 0, 0},
        {"a colour, stock full", kShopBuyParts, 1, 1, kMoney, Owned::kStockFull, 6, 10, kMoney - 30, 0, 0, 1,
         0},
        {"an owned colour", kShopBuyParts, 1, 1, kMoney, Owned::kColourOwned, 5, 0, kMoney, 0, -1, 1, 0},
        {"an owned sticker, money short", kShopBuyParts, 1, 2, 10, Owned::kStickerOwned, 4, 0, 10, 0, -1, 0,
         1},
        {"an owned sticker", kShopBuyParts, 1, 2, kMoney, Owned::kStickerOwned, 5, 0, kMoney, 0, -1, 0, 1},
        {"a sticker", kShopBuyParts, 1, 2, kMoney, Owned::kNothing, 6, 10, kMoney - 40, 0, -1, 0, 1},
        {"sell a free body", kShopSellParts, 0, 0, kMoney, Owned::kFreeBody, 22, 11, kMoney + 50, 3, -1, 0,
         0},
        {"a body on a machine", kShopSellParts, 0, 0, kMoney, Owned::kBodyOnGarage, 23, 0, kMoney, 3, 1, 0,
         0},
        {"sell a colour", kShopSellParts, 1, 1, kMoney, Owned::kColourOwned, 22, 11, kMoney + 15, 0, -1, 0,
         0},
        {"a colour in use", kShopSellParts, 1, 1, kMoney, Owned::kColourInUse, 23, 0, kMoney, 0, -1, 1, 0},
        {"nothing to sell", kShopSellParts, 0, 0, kMoney, Owned::kNothing, 24, 1, kMoney, 0, -1, 0, 0},
    };
    for (const TradeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShopRig rig;
        rig.world->story.money = c.money;
        set_owned(rig, c.state);
        rig.open_tab(c.mode, c.row, c.col);
        // With nothing to sell, box 24 is up as soon as the tab opens, so there is no list to
        // press accept on.
        if (c.box != 24) {
            ASSERT_EQ(rig.s().step, kShopPartList);
            if (c.mode == kShopBuyParts && c.row == 0)
                rig.s().list_row = 1;
            rig.step(kPadA);
        }
        EXPECT_EQ(rig.s().box, c.box);
        EXPECT_EQ(rig.s().box_code, c.code);
        EXPECT_EQ(rig.s().choice, 1);
        // Codes 10 and 11 are the buy and sell questions; the other boxes only inform and wait to
        // be closed.
        const bool question = c.code == 10 || c.code == 11;
        EXPECT_EQ(rig.s().step, question ? kShopQuestion : kShopBoxPhase);
        if (question) {
            rig.yes();
            // Boxes 13 and 25 report the finished trade and carry code 0, the follow-up that
            // returns to the part list.
            EXPECT_EQ(rig.s().box, c.code == 10 ? 13 : 25);
            EXPECT_EQ(rig.s().box_code, 0);
            EXPECT_EQ(rig.s().step, kShopBoxPhase);
        }
        rig.step(kPadA);
        EXPECT_EQ(rig.world->story.money, c.money_after);
        const Garages& g = rig.garages();
        EXPECT_EQ(g.owned[std::size_t(c.slot)].part, c.slot_part);
        EXPECT_EQ(g.colors_owned[2], c.colour);
        EXPECT_EQ(g.stickers_owned[4], c.sticker);
        if (c.code == 11) {
            // A sale leaves the cursor on the first row.
            EXPECT_EQ(rig.s().list_row, 0);
            EXPECT_EQ(rig.s().list_first, 0);
        }
    }
}

TEST(WildMachinesTrades, TheLastFreeSlotThenBoxThreeWhileAColourStillSells)
{
    ShopRig rig;
    Garages& g = rig.garages();
    g.owned.fill(owned(1, 0, -1));
    // Slot 200 is the only free one, so the purchase has to search past 200 used slots to find it.
    g.owned[200] = empty_owned_part();
    rig.open_tab(kShopBuyParts, 0, 0);
    rig.step(kPadA);
    // Class 0 asks with box 7 and class 3 with box 10 in the table above, which fits 7 plus the
    // class.
    ASSERT_EQ(rig.s().box, 7); // body 0, class 0
    rig.yes();
    EXPECT_EQ(g.owned[200].kind, 0);
    EXPECT_EQ(g.owned[200].part, 0);
    EXPECT_EQ(g.owned[200].garage, -1);
    rig.step(kPadA);
    ASSERT_EQ(rig.s().step, kShopPartList);
    // The same body is accepted again, but the purchase used up the last slot, so box 3 refuses
    // it.
    rig.step(kPadA);
    EXPECT_EQ(rig.s().box, 3);
    // The colour tab still sells.
    rig.step(kPadA);
    rig.step(kPadB);
    ASSERT_EQ(rig.s().step, kShopTabs);
    rig.s().tab_row = 1;
    rig.s().tab_col = 1;
    // An idle update lets the screen take up the tab written by hand; the next accept opens its
    // list and the one after picks the colour.
    rig.step();
    rig.step(kPadA);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().box, 6);
}

TEST(WildMachinesTrades, TheBuyListEndsAtItsFirstNegativePart)
{
    ShopRig rig;
    rig.open_tab(kShopBuyParts, 0, 3); // options: 45, then the end
    ASSERT_EQ(rig.s().step, kShopPartList);
    ASSERT_EQ(rig.s().buy_list.entries.size(), 1u);
    EXPECT_EQ(rig.s().buy_list.entries[0].part, 45);
    // The list opens sorted by key 0 in direction 1, the state from which the sort buttons toggle.
    EXPECT_EQ(rig.s().buy_list.sort_key, 0);
    EXPECT_EQ(rig.s().buy_list.sort_direction, 1);
}

TEST(WildMachinesTrades, AnEmptyStockGoesBackToTheTabs)
{
    ShopRig rig;
    rig.open_tab(kShopBuyParts, 0, 1); // arm weapons: a negative stock row
    EXPECT_TRUE(rig.s().buy_list.entries.empty());
    // No press is needed: the update after opening finds the list empty and returns to the tabs.
    rig.step();
    EXPECT_EQ(rig.s().step, kShopTabs);
}

TEST(WildMachinesTrades, TheLeaveTabAndBackFromTheTabs)
{
    ShopRig rig;
    rig.enter_mode(kShopBuyParts);
    // Back on the tabs does not leave at once; it moves to the leave tab, which then has to be
    // accepted.
    rig.step(kPadB);
    EXPECT_EQ(rig.s().tab_col, 3);
    EXPECT_EQ(rig.s().tab_row, 1);
    rig.step();
    // Row 1, column 3 is tab 7, that is 1 * 4 + 3. The number follows row and column in the next
    // update.
    EXPECT_EQ(rig.s().tab, 7);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kShopToMode);
    EXPECT_EQ(rig.s().next_mode, kShopTopMenu);
}

TEST(WildMachinesChips, BuyingAChipNamesItAndLeavesForTheNameEntry)
{
    ShopRig rig;
    rig.enter_mode(kShopBuyChips);
    ASSERT_EQ(rig.s().chip_stock.size(), 2u);
    rig.settle_chips();
    // The first accept only opens the confirmation, which starts on "no"; left and a second accept
    // make the purchase.
    rig.step(kPadA);
    ASSERT_EQ(rig.s().step, kShopChipConfirm);
    EXPECT_EQ(rig.s().choice, 1);
    rig.step(kPadLeft);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{27}));
    EXPECT_EQ(rig.s().box, 2);
    EXPECT_EQ(rig.s().box_code, 101);
    const Garages& g = rig.garages();
    EXPECT_EQ(rig.s().new_slot, 0);
    EXPECT_EQ(g.owned[0].kind, 4);
    // The chip carries a name before the player enters one: 21, 22, then -1 as the end mark.
    EXPECT_EQ(g.owned[0].name[0], 21);
    EXPECT_EQ(g.owned[0].name[1], 22);
    EXPECT_EQ(g.owned[0].name[2], -1);
    EXPECT_EQ(rig.world->story.money, kMoney - 200);
    rig.step(kPadA);
    // Closing box 2 runs code 101, which shows box 30 with code 7; closing that runs code 7, which
    // leaves by exit 3 and records the mode to return to.
    EXPECT_EQ(rig.s().box, 30);
    EXPECT_EQ(rig.s().box_code, 7);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kShopLeaving);
    EXPECT_EQ(rig.s().exit_to_take, 3);
    EXPECT_EQ(rig.front_end.shop_return.mode, kShopBuyChips);
    // The name entry is pointed at the name inside the new chip's slot, so the addresses must
    // match.
    EXPECT_EQ(rig.front_end.name_target.data(), g.owned[0].name.data());
}

struct ChipBuyCase {
    const char* what;
    std::int64_t money;
    bool full;
    std::int32_t box;
};

TEST(WildMachinesChips, RefusalsAsATable)
{
    // The chip costs 200, so 199 is one short. With both obstacles present box 0 wins, so the free
    // slot is tested before the money.
    const ChipBuyCase cases[] = {
        {"no free slot", kMoney, true, 0},
        {"money short", 199, false, 1},
        {"no free slot and money short", 0, true, 0},
    };
    for (const ChipBuyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShopRig rig;
        rig.world->story.money = c.money;
        if (c.full)
            rig.garages().owned.fill(owned(1, 0, -1));
        rig.enter_mode(kShopBuyChips);
        rig.settle_chips();
        rig.step(kPadA);
        rig.step(kPadLeft);
        rig.step(kPadA);
        EXPECT_EQ(rig.s().box, c.box);
        EXPECT_EQ(rig.s().box_code, 3);
        EXPECT_EQ(rig.world->story.money, c.money);
        // Code 3 brings the player back to the chip list, not to the confirmation.
        rig.step(kPadA);
        EXPECT_EQ(rig.s().step, kShopChipList);
    }
}

TEST(WildMachinesChips, NoChipsToSellFromTheTopMenu)
{
    ShopRig rig;
    rig.open();
    rig.s().menu_cursor = rig.s().menu_prev = 4;
    rig.step(kPadA);
    EXPECT_EQ(rig.s().box, 26);
    // Code -2 returns straight to the menu without a fade, since the sell mode was never entered;
    // running out of chips inside that mode uses code 2 instead.
    EXPECT_EQ(rig.s().box_code, -2);
    EXPECT_EQ(rig.s().step, kShopBoxPhase);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kShopMenu);
}

TEST(WildMachinesChips, AChipOnAMachineIsKept)
{
    ShopRig rig;
    rig.garages().owned[0] = owned(4, 0, 0);
    // The chip is linked from both sides, slot 0 to garage 0 and back. The confirmation still
    // opens, and box 28 takes the place of the sale question 27.
    rig.garages().builds[0].chip = 0;
    rig.enter_mode(kShopSellChips);
    rig.settle_chips();
    rig.step(kPadA);
    rig.step(kPadLeft);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().box, 28);
    EXPECT_EQ(rig.s().box_code, 3);
}

TEST(WildMachinesChips, SellingTheLastChipsFadesBackToTheTopMenu)
{
    ShopRig rig;
    rig.garages().owned[0] = owned(4, 0, -1);
    rig.garages().owned[1] = owned(4, 1, -1);
    rig.garages().owned[1].tune = 5;
    rig.enter_mode(kShopSellChips);
    rig.settle_chips();
    // Cursor and shown chip are set together, so the view counts as resting on the second chip.
    rig.s().chip_view.cursor = rig.s().chip_view.shown = 1;
    // One full sale: confirm with "yes", answer question 27, then close box 29. A failed ASSERT in
    // here returns from the lambda only, so the test body would carry on.
    const auto sell = [&] {
        rig.step(kPadA);
        rig.step(kPadLeft);
        rig.step(kPadA);
        ASSERT_EQ(rig.s().box, 27);
        rig.yes();
        ASSERT_EQ(rig.s().box, 29);
        rig.step(kPadA);
    };
    sell();
    // The cursor was past the end: it and the shown chip move to the last chip.
    EXPECT_EQ(rig.s().step, kShopChipList);
    EXPECT_EQ(rig.s().chip_view.cursor, 0);
    EXPECT_EQ(rig.s().chip_view.shown, 0);
    EXPECT_EQ(rig.world->story.money, kMoney + 100);
    // The list changed with the sale, so it is settled again before the next press.
    rig.settle_chips();
    sell();
    // Closing the last sale's box finds no chips left and shows box 26; its code 2 then fades to
    // the top menu.
    EXPECT_EQ(rig.s().box, 26);
    EXPECT_EQ(rig.s().box_code, 2);
    EXPECT_EQ(rig.world->story.money, kMoney + 200);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kShopToMode);
    EXPECT_EQ(rig.s().next_mode, kShopTopMenu);
}

} // namespace

namespace {

TEST(WildMachinesTrades, AListOfThreeStopsAtItsEnds)
{
    ShopRig rig;
    for (std::size_t slot : {3u, 4u, 5u}) {
        OwnedPart p = empty_owned_part();
        p.kind = 0;
        // Slots 3, 4 and 5 get parts 1, 0 and 1, so two entries share a part number and must still
        // be listed separately.
        p.part = std::int16_t(slot % 2);
        rig.garages().owned[slot] = p;
    }
    rig.open_tab(kShopSellParts, 0, 0);
    ASSERT_EQ(rig.s().owned_lists[0].entries.size(), 3u);
    // Four presses for three entries: the row goes 1, 2 and then stays at 2 instead of wrapping.
    // list_first remains 0, so the list has not scrolled.
    for (int i = 0; i < 4; ++i)
        rig.step(kPadDown);
    EXPECT_EQ(rig.s().list_row, 2);
    EXPECT_EQ(rig.s().list_first, 0);
    EXPECT_EQ(wild_machines_current_entry(rig.s()), &rig.s().owned_lists[0].entries[2]);
    rig.step(kPadUp);
    EXPECT_EQ(rig.s().list_row, 1);
}

TEST(WildMachinesTrades, TheSortButtonsToggleTheBuyList)
{
    ShopRig rig;
    rig.open_tab(kShopBuyParts, 0, 0);
    ASSERT_EQ(rig.s().buy_list.entries.size(), 2u);
    EXPECT_EQ(rig.step(kPadX), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().buy_list.sort_key, 0);
    EXPECT_EQ(rig.s().buy_list.sort_direction, 0); // already by name: the other way
    // A new key starts in direction 1, which for the price puts the dearer body first; pressing
    // the same button again flips the direction and the order.
    rig.step(kPadY);
    EXPECT_EQ(rig.s().buy_list.sort_key, 1);
    EXPECT_EQ(rig.s().buy_list.sort_direction, 1);
    EXPECT_EQ(rig.s().buy_list.entries[0].part, 1); // 101 before 100
    rig.step(kPadY);
    EXPECT_EQ(rig.s().buy_list.sort_direction, 0);
    EXPECT_EQ(rig.s().buy_list.entries[0].part, 0);
}

} // namespace
