/*
 * Checks which used machines a day's stock row puts on offer, what they cost and whether a
 * purchase goes through. UmShop holds a small catalogue, schedule, story and set of garages; the
 * tests change the fields their rule depends on and call the shop functions directly, with no
 * screen or Ui. The offer is reached through story.day, that day's gantrek number and the
 * catalogue's stock row of that number, so the three must agree before anything is listed. Buying
 * looks at the garages and at a money amount passed in separately.
 */
#include "frontend/shops/used_machines.h"

#include <gtest/gtest.h>

#include "frontend/garage/garage_status.h"
#include "save/save_snapshot.h"
#include "tables/part_catalogue.h"
#include "world/data/battle_schedule.h"
#include "world/game_state/garages.h"
#include "world/game_state/story_progress.h"

namespace {

constexpr std::int32_t kUmDay = 7;
constexpr std::int32_t kUmStockRow = 1;

// Bodies 0..3 of class 0..3 priced 100 each, and machines 0..9 on body (i % 4) with a leg,
// machine 9 on body 40 (past the table: judged by body 0's class).
struct UmShop {
    PartCatalogue catalogue;
    BattleSchedule schedule;
    StoryProgress story{};
    Garages garages = save_default_garages();

    UmShop()
    {
        catalogue.bodies.resize(4);
        for (int i = 0; i < 4; ++i) {
            catalogue.bodies[std::size_t(i)].body_class = i;
            catalogue.bodies[std::size_t(i)].price.mode = 2;
            // The base price differs per body, so a total shows which body went into it: body 1
            // costs 101.
            catalogue.bodies[std::size_t(i)].price.base = 100.0 + i;
        }
        catalogue.legs.resize(1);
        for (int i = 0; i < 10; ++i) {
            ResolvedBuild machine;
            machine.body = i % 4;
            machine.leg = 0;
            catalogue.machine_builds.push_back(machine);
        }
        catalogue.machine_builds[9].body = 40;
        schedule.days.assign(BattleSchedule::kDays, {});
        schedule.days[kUmDay].gantrek = kUmStockRow;
        // Rows 0 and 1 exist and stock() fills row 1, which leaves 2 as the first row number past
        // the end.
        catalogue.shop_gantreks.resize(2);
        story.day = kUmDay;
        story.rules.shop_divisor = 1;
        story.money = 1000;
        // Ten set bits, one for each of garages 0 to 9.
        garages.unlocked = 0x3FF;
    }

    void stock(std::vector<StockItem> items) { catalogue.shop_gantreks[kUmStockRow] = std::move(items); }
    // Reduces the offer to body numbers in list order, so one comparison covers selection, order
    // and length.
    std::vector<std::int32_t> bodies() const
    {
        std::vector<std::int32_t> out;
        for (const UsedMachine& m : used_machines_on_offer(catalogue, schedule, story))
            out.push_back(m.build.body);
        return out;
    }
};

TEST(UsedMachines, NineEntriesGiveTheFirstSixPassingTheClassRule)
{
    UmShop s;
    // Machines 0..8: bodies 0,1,2,3,0,1,2,3,0; the class-3 ones (3 and 7) are left out.
    s.stock({{0, 5}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}});
    // The limit of six counts accepted machines, not stock entries: without 3 and 7 the list runs
    // on to machine 6, and machine 8 is the seventh and is cut.
    EXPECT_EQ(s.bodies(), (std::vector<std::int32_t>{0, 1, 2, 0, 1, 2}));
    s.story.won_tournaments[std::size_t(s.schedule.first_ranker_tournament)] = 1;
    EXPECT_EQ(s.bodies(), (std::vector<std::int32_t>{0, 1, 2, 3, 0, 1})) << "once the first ranker fell";
}

TEST(UsedMachines, RowsThatAreNegativeOrPastTheTableAreSkipped)
{
    UmShop s;
    // Rows -1, 12 and -5 name no machine and machine 3 is of class 3, which leaves machines 2 and
    // 9.
    s.stock({{-1, 0}, {3, 0}, {12, 0}, {2, 0}, {-5, 0}, {9, 0}});
    EXPECT_EQ(s.bodies(), (std::vector<std::int32_t>{2, 40})) << "a negative row is no end mark";
    // Body -1 is turned away by the class rule alone: once the tournament is won the same machine
    // is offered, with -1 as its body.
    s.catalogue.machine_builds[2].body = -1;
    EXPECT_EQ(s.bodies(), (std::vector<std::int32_t>{40})) << "a machine without a body has no class";
    s.story.won_tournaments[std::size_t(s.schedule.first_ranker_tournament)] = 1;
    EXPECT_EQ(s.bodies(), (std::vector<std::int32_t>{3, -1, 40}));
}

TEST(UsedMachines, AMissingStockRowOffersNothing)
{
    // Row 1 stays stocked throughout, so the empty offer comes from the day's row number being out
    // of range.
    for (const std::int32_t row : {-1, 2, 99}) {
        UmShop s;
        s.stock({{0, 0}});
        s.schedule.days[kUmDay].gantrek = row;
        EXPECT_TRUE(s.bodies().empty()) << row;
    }
}

TEST(UsedMachines, PricedThroughTheDivisorWithoutHalving)
{
    UmShop s;
    s.catalogue.legs[0].price.mode = 2;
    s.catalogue.legs[0].price.base = 50.0;
    s.stock({{1, 0}});
    // Machine 1 is body 1 and leg 0, 101 + 50 = 151. Divisor 3 gives 50, so the sum is divided: 33
    // + 16 from the separate parts would be 49. Divisor 0 yields 0 instead of dividing, and 0xFF
    // counts as 255, not -1.
    for (const auto& [divisor, price] :
         {std::pair<std::uint8_t, std::int32_t>{1, 151}, {3, 50}, {0, 0}, {0xFF, 0}}) {
        s.story.rules.shop_divisor = divisor;
        const std::vector<UsedMachine> list = used_machines_on_offer(s.catalogue, s.schedule, s.story);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].price, price) << int(divisor);
    }
}

// Body, leg and chip make three, the weapon rows 1 and 2 two more, the option rows 3, 4 and 5 the
// last three. Rows of -1 are absent parts, and the colour is not counted.
ResolvedBuild um_eight_part_machine()
{
    ResolvedBuild m;
    m.body = 0;
    m.leg = 0;
    m.chip = 0;
    m.weapon_rows = {1, -1, 2, -1};
    m.option_rows = {3, 4, 5, -1, -1, -1, -1, -1, -1, -1};
    m.color = 3;
    return m;
}

TEST(UsedMachines, TheMachinesPresentPartsCountAgainstFreeSlots)
{
    EXPECT_EQ(used_machine_part_count(um_eight_part_machine()), 8);
    EXPECT_EQ(used_machine_part_count(ResolvedBuild{}), 0);
    UmShop s;
    for (int i = 0; i < 247; ++i)
        s.garages.owned[std::size_t(i)].part = 1; // eight slots left
    EXPECT_TRUE(garage_can_take_machine(s.catalogue, s.garages, um_eight_part_machine(), 0));
    // One more owned part leaves seven free slots for eight parts, so the machine no longer fits
    // although garage 0 is unchanged.
    s.garages.owned[247].part = 1;
    EXPECT_FALSE(garage_can_take_machine(s.catalogue, s.garages, um_eight_part_machine(), 0));
}

TEST(UsedMachines, BuyingAsADecisionTable)
{
    // A refusal gives a box number and garage -1; a purchase gives box -1 and the garage that
    // receives the machine.
    struct Case {
        const char* name;
        std::int32_t money;
        std::int32_t used_slots; // owned parts in stock
        std::uint32_t owned;     // garages owned
        std::uint32_t occupied;  // garages whose build has a body
        std::int32_t box;
        std::int32_t garage;
    };
    // The price is 500 and the machine needs eight slots. With 250 parts only five of the 255
    // slots are free, so it gets box 15 just as a full stock does. Occupied 0x007 fills garages 0
    // to 2, which makes 3 the lowest free one.
    const Case cases[] = {
        {"money short", 499, 0, 0x3FF, 0, 16, -1},
        {"money equal to the price", 500, 0, 0x3FF, 0, -1, 0},
        {"no free slot", 900, 255, 0x3FF, 0, 15, -1},
        {"every owned garage in use", 900, 10, 0x00F, 0x00F, 14, -1},
        {"no garage owned", 900, 0, 0, 0, 14, -1},
        {"the lowest garage that can take it", 900, 10, 0x3FF, 0x007, -1, 3},
        {"an empty garage, 250 parts", 900, 250, 0x3FF, 0, 15, -1},
    };
    for (const Case& c : cases) {
        UmShop s;
        s.garages.unlocked = c.owned;
        for (int i = 0; i < c.used_slots; ++i)
            s.garages.owned[std::size_t(i)].part = 1;
        for (int g = 0; g < Garages::kBuilds; ++g) {
            if ((c.occupied >> g) & 1u) {
                // The build's body is a slot number in owned, not a body number, so a real part
                // has to lie there. Slots from 200 up stay clear of the ten filled from 0 in the
                // rows that have occupied garages.
                s.garages.owned[std::size_t(200 + g)] = OwnedPart{std::int8_t(g), 0, 0, 0, {}};
                s.garages.builds[std::size_t(g)].body = std::int16_t(200 + g);
            }
        }
        const UsedMachine machine{um_eight_part_machine(), 500};
        const UsedMachineBuy buy = used_machine_buy(s.catalogue, s.garages, c.money, machine);
        EXPECT_EQ(buy.box, c.box) << c.name;
        EXPECT_EQ(buy.garage, c.garage) << c.name;
    }
}

} // namespace
