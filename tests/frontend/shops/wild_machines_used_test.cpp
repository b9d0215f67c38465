/*
 * Takes the player through the used machines: the list sliding in, the submenu with specification
 * and buy, the garage carousel, and the boxes after a purchase. Most purchase tests start from
 * to_buy, which ends either at the garage choice or at a refusal box. Machine 0 has a chip and
 * machine 1 has none, and that decides the ending: a chip has to be named, so its purchase leaves
 * for the name entry, while a chipless one returns to the list. The player's garages and owned
 * slots are shared state, so limits on either are set before buying.
 */
#include <gtest/gtest.h>

#include "frontend/shops/wild_machines_rig.h"
#include "frontend/shops/wild_machines_screen.h"

namespace {

using shop_test::kMoney;
using shop_test::ShopRig;

// Unset fields stay as in the empty part; garage -1 means the part is on no machine.
OwnedPart used_owned(std::int16_t kind, std::int16_t part, std::int8_t garage)
{
    OwnedPart p = empty_owned_part();
    p.kind = kind;
    p.part = part;
    p.garage = garage;
    return p;
}

// Machine 0 (with a chip) costs 100 + 60 + 200 and colour 0's 30, machine 1 (without) 190.
constexpr std::int64_t kWithChipPrice = 390;
constexpr std::int64_t kChiplessPrice = 190;

// The used list taking input, the cursor on a machine, its submenu on buy.
void to_buy(ShopRig& rig, std::int32_t machine)
{
    rig.enter_mode(kShopUsed);
    // Presses are ignored while the list slides in, so it has to settle before the first accept.
    rig.settle_used();
    rig.s().used_cursor = machine;
    rig.step(kPadA);
    ASSERT_EQ(rig.s().step, kShopUsedSubmenu);
    // Item 0 of the submenu is the specification and item 1 is buy.
    rig.step(kPadRight);
    ASSERT_EQ(rig.s().submenu_cursor, 1);
    rig.step(kPadA);
}

TEST(WildMachinesUsed, TwoMachinesTakePlacesFourAndFiveAndTheLeaveRowSix)
{
    ShopRig rig;
    rig.enter_mode(kShopUsed);
    ASSERT_EQ(rig.s().used_list.size(), 2u);
    EXPECT_EQ(rig.s().used_list[0].price, kWithChipPrice);
    EXPECT_EQ(rig.s().used_list[1].price, kChiplessPrice);
    // With two machines, row r takes place 4 + r, and the leave row counts as the row after the
    // last machine.
    EXPECT_EQ(wild_machines_used_place(0, 2), 4);
    EXPECT_EQ(wild_machines_used_place(1, 2), 5);
    EXPECT_EQ(wild_machines_used_place(2, 2), 6);
    // Each place starts 1220 - 60 p left of its target (x = 100 + 10 p).
    for (int p = 0; p < 7; ++p)
        EXPECT_EQ(rig.s().row_x[std::size_t(p)], 100 + 10 * p - (1220 - 60 * p));
    // The rectangles use the target positions even though the rows have not arrived: place 4 is at
    // 140 here while its row_x is 140 - 980 = -840. The tops go from 210 at place 4 to 290 at
    // place 6, or 40 per place.
    const std::vector<SpriteRect> rects = wild_machines_used_rects(rig.front_end, rig.ui, rig.s());
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].x0, 140.0f);
    EXPECT_EQ(rects[0].y0, 210.0f);
    EXPECT_EQ(rects[2].x0, 160.0f);
    EXPECT_EQ(rects[2].y0, 290.0f);
}

TEST(WildMachinesUsed, TheListSlidesInThenSoundsOnceAndTakesInput)
{
    ShopRig rig;
    rig.enter_mode(kShopUsed);
    // Sliding in: no input.
    rig.step(kPadRight);
    EXPECT_EQ(rig.s().used_cursor, 0);
    int sounds = 0;
    // Sixty updates cover the whole slide and some rest after it, so a cue repeated after arrival
    // would be counted too.
    for (int i = 0; i < 60; ++i)
        for (const int cue : rig.step())
            sounds += cue == 44 ? 1 : 0;
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(rig.step(kPadRight), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().used_cursor, 1);
    EXPECT_EQ(rig.s().counter, 0);
    // Back goes to the leave row, whose accept fades to the top menu.
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().used_cursor, 2);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kShopToMode);
    EXPECT_EQ(rig.s().next_mode, kShopTopMenu);
}

TEST(WildMachinesUsed, TheSpecificationLeavesWithTheMachineHandedOver)
{
    ShopRig rig;
    rig.enter_mode(kShopUsed);
    rig.settle_used();
    rig.s().used_cursor = 1;
    rig.step(kPadA);
    rig.step(kPadA); // item 0
    EXPECT_EQ(rig.s().step, kShopLeaving);
    EXPECT_EQ(rig.s().exit_to_take, 1);
    // The row is saved with the mode so that coming back from the sheet lands on the same machine.
    EXPECT_EQ(rig.front_end.shop_return.used_row, 1);
    EXPECT_EQ(rig.front_end.shop_return.mode, kShopUsed);
    const SpecMachine& spec = rig.front_end.spec_machine;
    // Without a chip the build holds -1 and the chip name is empty, its first entry already being
    // the end mark.
    EXPECT_EQ(spec.build.chip, -1);
    EXPECT_EQ(spec.name[0], 31);
    EXPECT_EQ(spec.name[2], 33);
    EXPECT_EQ(spec.name[3], -1);
    EXPECT_EQ(spec.chip_name[0], -1);
}

// The purchase's refusals: the box and the money left.
struct RefusalCase {
    const char* what;
    std::int64_t money;
    // One bit per garage: 0x03 means garages 0 and 1 are owned, 0x00 none.
    std::uint16_t unlocked;
    // Counted from slot 0 upwards; 255 leaves no slot and 253 leaves two.
    std::int32_t taken; // owned-part slots in use
    bool garages_full;
    std::int32_t box;
};

TEST(WildMachinesUsed, RefusalsAsATable)
{
    // Machine 0 needs three slots, as its chip takes one besides the two parts, so two free slots
    // are still refused with box 15. Its price is 390, so 389 is one short.
    const RefusalCase cases[] = {
        {"money short", kWithChipPrice - 1, 0x03, 0, false, 16},
        {"no free slot", kMoney, 0x03, 255, false, 15},
        {"every owned garage in use", kMoney, 0x03, 0, true, 14},
        {"no garage owned", kMoney, 0x00, 0, false, 14},
        {"an empty garage but room for two parts", kMoney, 0x03, 253, false, 15},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShopRig rig;
        rig.world->story.money = c.money;
        Garages& g = rig.garages();
        g.unlocked = c.unlocked;
        for (std::int32_t i = 0; i < c.taken; ++i)
            g.owned[std::size_t(i)] = used_owned(1, 0, -1);
        if (c.garages_full) {
            // The bodies go into high slots, leaving plenty free, so only the occupied garages can
            // cause the refusal.
            g.owned[250] = used_owned(0, 0, 0);
            g.builds[0].body = 250;
            g.owned[251] = used_owned(0, 0, 1);
            g.builds[1].body = 251;
        }
        to_buy(rig, 0);
        EXPECT_EQ(rig.s().step, kShopBoxPhase);
        EXPECT_EQ(rig.s().box, c.box);
        // Code 5 leads back to the used list once the box is closed.
        EXPECT_EQ(rig.s().box_code, 5);
        rig.step(kPadA);
        EXPECT_EQ(rig.s().step, kShopUsedList);
        EXPECT_EQ(rig.world->story.money, c.money);
    }
}

TEST(WildMachinesUsed, TheGarageCarouselWrapsAndRefusesATakenGarage)
{
    ShopRig rig;
    to_buy(rig, 1);
    ASSERT_EQ(rig.s().step, kShopGarageChoice);
    EXPECT_EQ(rig.s().garage_cursor, 0);
    // A slide of 8 means the carousel is at rest; a turn restarts it at 0.
    EXPECT_EQ(rig.s().garage_slide, 8);
    rig.step(kPadLeft);
    // Left from garage 0 wraps to 9, the last of ten.
    EXPECT_EQ(rig.s().garage_cursor, 9);
    EXPECT_EQ(rig.s().garage_prev, 0);
    EXPECT_EQ(rig.s().garage_slide, 0);
    // It turns for eight updates without input.
    for (int i = 0; i < 7; ++i)
        rig.step(kPadRight);
    EXPECT_EQ(rig.s().garage_cursor, 9);
    rig.step();
    EXPECT_EQ(rig.s().garage_slide, 8);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().box, 18); // garage 9 is not owned
    // Code 6 returns to the carousel, so the player can pick another garage without starting the
    // purchase again.
    EXPECT_EQ(rig.s().box_code, 6);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kShopGarageChoice);
    rig.step(kPadB);
    EXPECT_EQ(rig.s().step, kShopUsedSubmenu);
}

TEST(WildMachinesUsed, AChiplessMachineGoesBackToTheListAndStaysOnOffer)
{
    ShopRig rig;
    to_buy(rig, 1);
    ASSERT_EQ(rig.s().step, kShopGarageChoice);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{27}));
    EXPECT_EQ(rig.s().box, 19);
    EXPECT_EQ(rig.s().box_code, 5);
    // With no chip bought there is no slot to name, and box 19 carries code 5 instead of 102.
    EXPECT_EQ(rig.s().new_slot, -1);
    EXPECT_EQ(rig.world->story.money, kMoney - kChiplessPrice);
    const Garages& g = rig.garages();
    // The build stores slot numbers, not part numbers: the body went to slot 0 and the leg to slot
    // 1.
    EXPECT_EQ(g.builds[0].body, 0);
    EXPECT_EQ(g.builds[0].leg, 1);
    EXPECT_EQ(g.owned[0].garage, 0);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kShopUsedList);
    EXPECT_EQ(rig.s().used_list.size(), 2u);
}

TEST(WildMachinesUsed, AMachineWithAChipAlwaysReachesTheNaming)
{
    // Both answers are run because the "no" must not skip the naming.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        ShopRig rig;
        to_buy(rig, 0);
        rig.step(kPadA);
        EXPECT_EQ(rig.s().box, 19);
        EXPECT_EQ(rig.s().box_code, 102);
        const std::int32_t chip = rig.s().new_slot;
        // Body and leg take slots 0 and 1, so the chip ends up in slot 2, the one the name entry
        // must edit.
        ASSERT_EQ(chip, 2);
        EXPECT_EQ(rig.garages().owned[2].name[0], 21);
        rig.step(kPadA);
        // Closing box 19 runs code 102, which asks whether to make the new machine the selected
        // one.
        EXPECT_EQ(rig.s().box, 20);
        EXPECT_EQ(rig.s().step, kShopQuestion);
        if (yes) {
            rig.yes();
            EXPECT_EQ(rig.s().box, 21);
            // Garage 0 was the one chosen on the carousel; after a "no", selected reads 5 instead.
            EXPECT_EQ(rig.garages().selected, 0);
            rig.step(kPadA);
        } else {
            rig.step(kPadA);
            EXPECT_EQ(rig.garages().selected, 5);
        }
        EXPECT_EQ(rig.s().box, 30);
        EXPECT_EQ(rig.s().box_code, 100);
        rig.step(kPadA);
        EXPECT_EQ(rig.s().step, kShopLeaving);
        EXPECT_EQ(rig.s().exit_to_take, 2);
        EXPECT_EQ(rig.front_end.shop_return.mode, kShopUsed);
        EXPECT_EQ(rig.front_end.shop_return.used_row, 0);
        // Both paths meet in box 30 with code 100, and the name entry gets the chip's own storage
        // in slot 2.
        EXPECT_EQ(rig.front_end.name_target.data(), rig.garages().owned[2].name.data());
    }
}

} // namespace

namespace {

TEST(WildMachinesUsed, TheHelpLineFollowsTheRowTheItemAndTheGarages)
{
    ShopRig rig;
    rig.enter_mode(kShopUsed);
    EXPECT_EQ(rig.s().help_id, 0);
    rig.settle_used();
    rig.step(kPadB);
    rig.step();
    // A machine's row shows help 0 and the leave row 1.
    EXPECT_EQ(rig.s().help_id, 1);
    // Moves off the leave row onto machine 1, since an accept on the leave row would fade to the
    // top menu.
    rig.step(kPadLeft);
    rig.step(kPadA);
    rig.step();
    // In the submenu the help number is 10 plus the item, so 10 for the specification and 11 for
    // buy; the garage choice uses 20.
    EXPECT_EQ(rig.s().help_id, 10);
    rig.step(kPadRight);
    EXPECT_EQ(rig.s().help_id, 11);
    rig.step(kPadA);
    ASSERT_EQ(rig.s().step, kShopGarageChoice);
    rig.step();
    EXPECT_EQ(rig.s().help_id, 20);
}

} // namespace
