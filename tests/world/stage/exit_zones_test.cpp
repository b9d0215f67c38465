/*
 * Drives the exit-zone check and the weapon refill on a bare World with two zones and one fighter.
 * The zone tests place the aim point, run the check and read back slot 0. The latch carries the
 * state from call to call: 0 until the fighter has been found outside the zones, 1 from then on, 2
 * once it enters. Tests that need an armed latch write 1 directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/stage/exit_zones.h"
#include "world/world.h"

namespace {

using fixed::kOne;

struct ExitZoneFixture : ::testing::Test {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    void SetUp() override
    {
        data->exit_zones.push_back(ExitZone{100 * kOne, 2 * kOne, -50 * kOne, 0x40000000u});
        data->exit_zones.push_back(ExitZone{-100 * kOne, 0, 0, 0x80000000u});
        world->battle_data = data;
        world_reset_battle_state(*world, kFrontEndBattle);
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        // Has to be above 0: at 0 the check takes the knocked-out path and starts no exit.
        f.combat.durability = 100;
        f.combat.max_durability = 100;
    }

    // The check locates the fighter by this point, not by position, which stays 0 in the zone
    // tests.
    void aim_at(std::int32_t x, std::int32_t y, std::int32_t z)
    {
        std::int32_t* a = world->fighters[0].combat.aim_point;
        a[0] = x;
        a[1] = y;
        a[2] = z;
    }
    // Returns a reference into the World, so it shows what the last check wrote and lets tests set
    // fields.
    BattleSlotState& slot() { return world->battle_state.slots[0]; }
};

TEST_F(ExitZoneFixture, StartingInsideWaitsUntilSteppedOut)
{
    aim_at(100 * kOne, 3 * kOne, -50 * kOne);
    fighter_zone_check(*world, 0);
    EXPECT_EQ(slot().zone_latch, 0);
    EXPECT_EQ(slot().battle_state, 0);
    aim_at(0, 3 * kOne, 0);
    fighter_zone_check(*world, 0);
    EXPECT_EQ(slot().zone_latch, 1);
    // 391249 raw units, about 5.97, is the last offset inside the radius; RadiusEdge shows 391250
    // to be outside.
    aim_at(100 * kOne + 391249, 3 * kOne, -50 * kOne);
    fighter_zone_check(*world, 0);
    EXPECT_EQ(slot().zone_latch, 2);
    EXPECT_EQ(slot().battle_state, 6);
    EXPECT_EQ(slot().sub_phase, 0);
    // 0xF00000 is 240.0 in 16.16; the protect and dodge timers get the same span.
    EXPECT_EQ(slot().state_timer, 0xF00000);
    EXPECT_EQ(slot().partner, 0);
    EXPECT_EQ(slot().target_point[0], 100 * kOne);
    EXPECT_EQ(slot().target_heading, 0x40000000);
    EXPECT_EQ(world->fighters[0].combat.protect_timer, 0xF00000);
    EXPECT_EQ(world->fighters[0].dodge_timer, 0xF00000u);
    EXPECT_EQ(world->fighters[0].tick_events, 0x10000000u);
}

TEST_F(ExitZoneFixture, HeightBand)
{
    struct Case {
        std::int32_t h;
        bool inside;
    };
    // The zone's base is at y 0 and both ends of the band are excluded: 0 and 0xA8000, which is
    // 10.5, fail, while one raw unit inside either end passes.
    const Case cases[] = {{0, false}, {1, true}, {0xA7FFF, true}, {0xA8000, false}, {-kOne, false}};
    for (const Case& c : cases) {
        // An entered case leaves the latch at 2 and the battle state at 6, so each case is set up
        // afresh. This also appends the same two zones again, which moves no edge.
        SetUp();
        slot().zone_latch = 1;
        aim_at(-100 * kOne, c.h, 0);
        fighter_zone_check(*world, 0);
        EXPECT_EQ(slot().zone_latch, c.inside ? 2 : 1) << c.h;
    }
}

TEST_F(ExitZoneFixture, RadiusEdge)
{
    slot().zone_latch = 1;
    aim_at(-100 * kOne + 391250, kOne, 0);
    fighter_zone_check(*world, 0);
    EXPECT_EQ(slot().zone_latch, 1);
}

TEST_F(ExitZoneFixture, KnockedOutFighterSetsLatchAndBitOnly)
{
    slot().zone_latch = 1;
    world->fighters[0].combat.durability = 0;
    aim_at(-100 * kOne, kOne, 0);
    fighter_zone_check(*world, 0);
    EXPECT_EQ(slot().zone_latch, 2);
    EXPECT_EQ(slot().battle_state, 0);
    EXPECT_EQ(world->fighters[0].tick_events, 0x200u);
    // Entered: no second trigger.
    world->fighters[0].tick_events = 0;
    // tick_events was cleared just before, so a repeated trigger would show up here.
    fighter_zone_check(*world, 0);
    EXPECT_EQ(world->fighters[0].tick_events, 0u);
}

TEST_F(ExitZoneFixture, InactiveBattleStateDoesNothing)
{
    world->battle_state.active = 0;
    // This point is outside both zones and would move the latch from 0 to 1 in an active battle,
    // so a latch still at 0 shows that the check did nothing.
    aim_at(0, 0, 0);
    fighter_zone_check(*world, 0);
    EXPECT_EQ(slot().zone_latch, 0);
}

TEST_F(ExitZoneFixture, RefillGivesEachEmptySlotItsMagazine)
{
    FighterSlot& f = world->fighters[0];
    // Empty means 0 or below: 0 becomes 10.0 and -1.0 becomes 12.0, taken from the whole-number
    // resource, while a single raw unit still counts as loaded and is kept.
    const std::int32_t ammo[4] = {0, 5 * kOne, -kOne, 1};
    for (int k = 0; k < 4; ++k) {
        f.combat.slots[k].ammo = ammo[k];
        f.combat.slots[k].resource = 10 + k;
    }
    f.position[0] = 7;
    fighter_refill_weapons(*world, 0);
    EXPECT_EQ(f.combat.slots[0].ammo, 10 * kOne);
    EXPECT_EQ(f.combat.slots[1].ammo, 5 * kOne);
    EXPECT_EQ(f.combat.slots[2].ammo, 12 * kOne);
    EXPECT_EQ(f.combat.slots[3].ammo, 1);
    // One event for each refilled slot, here 0 and 2.
    ASSERT_EQ(world->stage.event_count, 2);
    for (int i = 0; i < 2; ++i) {
        const StageEvent& e = world->stage.events[i];
        EXPECT_EQ(e.kind, 0);
        EXPECT_EQ(e.a, 3);
        EXPECT_EQ(e.b, 38);
        EXPECT_EQ(e.c, 0);
        EXPECT_EQ(e.position[0], 7);
    }
}

} // namespace
