/*
 * Puts crate kinds into a fighter's picked list, runs fighter_collect_items and checks what the
 * fighter and the two event queues hold afterwards. World fighter 1 is the subject throughout, and
 * the fixture starts it alive, damaged and with an empty list. Money goes to the score, repair to
 * durability and ammunition to a weapon slot, while stage events, combat events and tick event
 * bits report it. Score, ammunition and counters carry over between calls inside a test, so a test
 * resets whatever it wants to measure per call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/item_pickups.h"
#include "world/support/stage_fixture.h"
#include "world/world.h"

namespace {

using fixed::kOne;

struct PickupFixture : ::testing::Test {
    FixtureRandTable rand;
    std::unique_ptr<World> world = std::make_unique<World>();
    BattleWeaponRow gun;
    BattleWeaponRow laser;

    void SetUp() override
    {
        auto data = std::make_shared<BattleData>();
        data->rand_table = rand.table;
        world->battle_data = data;
        gun.behavior = 0;
        laser.behavior = 5;
        FighterSlot& f = world->fighters[1];
        f.in_use = 1;
        f.index = 1;
        f.seat = 0;
        f.combat.alive = 1;
        f.combat.max_durability = 9000;
        f.combat.durability = 2000;
        f.combat.ammo_level = kOne;
        for (std::int32_t& k : f.picked_crate_kinds) {
            // An entry of -1 is empty. Collecting writes -1 back, so one pick is paid out once.
            k = -1;
        }
    }
    FighterSlot& fighter() { return world->fighters[1]; }
    void pick(std::int32_t kind, int entry = 0)
    {
        fighter().picked_crate_kinds[entry] = kind;
        // Only x is set; the crate's stage event has to carry this 7.0 along.
        fighter().picked_crate_positions[entry][0] = 7 * kOne;
    }
};

TEST_F(PickupFixture, MoneyCratesAddTheirValues)
{
    const std::int32_t values[] = {100, 500, 1000, 10000};
    std::int32_t total = 0;
    for (std::int32_t k = 0; k < 4; ++k) {
        pick(k);
        // The queue is emptied per crate so that events 0 and 1 belong to this one. The score is
        // left to run: 100, 600, 1600, 11600.
        world->stage.event_count = 0;
        fighter_collect_items(*world, 1);
        total += values[k];
        EXPECT_EQ(fighter().combat.score, total);
        ASSERT_EQ(world->stage.event_count, 2);
        EXPECT_EQ(world->stage.events[0].kind, 8);
        // The event names the fighter by its index 1, not by its seat, which is 0 here.
        EXPECT_EQ(world->stage.events[0].a, 1);
        EXPECT_EQ(world->stage.events[0].b, k);
        EXPECT_EQ(world->stage.events[0].position[0], 7 * kOne);
        EXPECT_EQ(world->stage.events[1].b, 38);
        EXPECT_EQ(fighter().picked_crate_kinds[0], -1);
    }
}

TEST_F(PickupFixture, RepairByTenthsAndEntrantKind)
{
    struct Case {
        std::int32_t kind;
        std::int32_t durability;
        bool fixed_entrant;
        std::int32_t healed;
        std::uint64_t bit;
    };
    // Repair is a share of the maximum 9000. Kind 6 adds 4500 (2000 to 6500) and kind 4 adds 900
    // (100 to 1000); a roster ticket of kind 2 halves these to 2250 and 450. Kind 5 starting from
    // 8000 stops at the maximum.
    const Case cases[] = {
        {6, 2000, true, 4250, 0x20000000},  {6, 2000, false, 6500, 0x20000000}, {4, 100, false, 1000, 0x800},
        {5, 8000, false, 9000, 0x20000000}, {4, 1000, true, 1450, 0x800},
    };
    for (const Case& c : cases) {
        fighter().combat.durability = c.durability;
        // Cleared so that the equality below proves this crate raised exactly one bit.
        fighter().tick_events = 0;
        world->rumble[0].roster[1].ticket.kind = c.fixed_entrant ? 2 : 1;
        pick(c.kind);
        fighter_collect_items(*world, 1);
        EXPECT_EQ(fighter().combat.durability, c.healed) << c.kind << " " << c.durability;
        EXPECT_EQ(fighter().tick_events, c.bit) << c.kind << " " << c.durability;
    }
}

TEST_F(PickupFixture, AmmunitionRefillsOneCandidateSlot)
{
    WeaponSlot& w = fighter().combat.slots[2];
    w.row = &gun;
    w.ready = 1;
    w.resource = 7;
    w.ammo = 3 * kOne;
    w.slot_index = 2;
    // The laser is ready and has the same resource, but the refill still lands on w in slot 2.
    WeaponSlot& beam = fighter().combat.slots[0];
    beam.row = &laser;
    beam.ready = 1;
    beam.resource = 7;
    fighter().combat.ammo_level = 20000;
    pick(7);
    fighter_collect_items(*world, 1);
    EXPECT_EQ(w.ammo, 5 * kOne); // 7 x 3 / 10 = 2 units
    // The refill takes a single draw from the shared random index, which started at 0.
    EXPECT_EQ(world->random, 1);
    EXPECT_EQ(fighter().tick_events, 0x80000u);
    ASSERT_EQ(world->combat.event_count, 1);
    EXPECT_EQ(world->combat.events[0].kind, 8);
    EXPECT_EQ(world->combat.events[0].value, 2);

    pick(9);
    fighter().combat.ammo_level = 40000;
    fighter().tick_events = 0;
    fighter_collect_items(*world, 1);
    // The second refill goes on from the 5.0 left by the first and ends at 7.0.
    EXPECT_EQ(w.ammo, 7 * kOne);
    EXPECT_EQ(fighter().tick_events, 0x40000000u);
}

TEST_F(PickupFixture, AmmunitionWithoutCandidatesStillDraws)
{
    fighter().combat.ammo_level = kOne;
    pick(8);
    fighter_collect_items(*world, 1);
    // No slot holds a weapon, yet the index moves by one just as it does with a refill, so later
    // draws do not depend on whether a candidate existed.
    EXPECT_EQ(world->random, 1);
    EXPECT_EQ(fighter().tick_events, 0u);
    EXPECT_EQ(world->combat.event_count, 0);
}

TEST_F(PickupFixture, FallenFighterGetsTheEffectOnlyAndCratesApplyInOrder)
{
    fighter().combat.alive = 0;
    pick(3);
    fighter_collect_items(*world, 1);
    EXPECT_EQ(fighter().combat.score, 0);
    // One event instead of the two a living fighter gets; the crate is used up all the same.
    EXPECT_EQ(world->stage.event_count, 1);
    EXPECT_EQ(fighter().picked_crate_kinds[0], -1);

    fighter().combat.alive = 1;
    world->stage.event_count = 0;
    // The entries are filled out of order to show that the list index decides, not the time of
    // picking. Entry 0 (kind 2, 1000) comes first and entry 2 (kind 0, 100) second. With two
    // events per crate, the second crate starts at event 2.
    pick(0, 2);
    pick(2, 0);
    fighter_collect_items(*world, 1);
    EXPECT_EQ(fighter().combat.score, 1100);
    EXPECT_EQ(world->stage.events[0].b, 2);
    EXPECT_EQ(world->stage.events[2].b, 0);
}

} // namespace
