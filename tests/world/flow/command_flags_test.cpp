/*
 * Checks what the command flags do to a running battle: knocking out opponents or the player,
 * protecting the player, and moving the player to an exit zone. Commands act for the fighter in
 * seat 0, whatever slot it is in, and do nothing without one. A knock-out is not applied directly
 * but written as damage in the victim's tally, at the index of the attacker. The fixture gives
 * fighter i a durability of 1000 + i, so the amount in a tally shows whose durability was used.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/flow/command_flags.h"
#include "world/world.h"

namespace {

using fixed::kOne;

struct CommandFixture : ::testing::Test {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();

    void SetUp() override
    {
        world->battle_data = data;
        world->battle_state.active = 1;
        world->step_count = 500;
    }

    FighterSlot& fighter(int i, std::int32_t seat, std::int32_t x)
    {
        FighterSlot& f = world->fighters[i];
        f.in_use = 1;
        f.seat = seat;
        f.move_state = 11;
        f.combat.durability = 1000 + i;
        f.position[0] = x;
        return f;
    }
};

// Slot 0 is in use but held by seat 1, which shows that the player is found by seat and not by
// slot.
TEST_F(CommandFixture, NothingWithoutASeatZeroFighter)
{
    fighter(0, 1, 0);
    fighter(1, -1, kOne);
    world_apply_command_flags(*world, 0x1F);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 0);
    EXPECT_EQ(world->fighters[0].combat.protect_timer, 0);
}

TEST_F(CommandFixture, KnockOutPrefersTheFixedEntrant)
{
    FighterSlot& p = fighter(1, 0, 0);
    // The only weapon slot marked present, so it is the one recorded as the cause of the
    // knock-out.
    p.combat.slots[1].present = 1;
    fighter(2, -1, kOne);
    fighter(3, 2, kOne);  // seated: never a candidate
    // Stands as far away as fighter 2 and has a higher index, so only the entrant's ticket can
    // explain why it is chosen.
    fighter(4, -1, kOne); // the fixed entrant
    world->rumble[0].roster[4].ticket.kind = 2;
    world_apply_command_flags(*world, kCommandKnockOutOne);
    EXPECT_EQ(world->fighters[4].combat.damage_tally[1], 1004);
    EXPECT_EQ(world->fighters[4].combat.last_weapon_by_attacker[1], 1);
    EXPECT_EQ(world->fighters[4].combat.last_hit_step_by_attacker[1], 500);
    EXPECT_EQ(world->fighters[2].combat.damage_tally[1], 0);

    world_apply_command_flags(*world, kCommandKnockOutAll);
    // The tally adds up: another 1004 lands on top of the first, while fighter 2 is hit for the
    // first time.
    EXPECT_EQ(world->fighters[4].combat.damage_tally[1], 2008);
    EXPECT_EQ(world->fighters[2].combat.damage_tally[1], 1002);
    EXPECT_EQ(world->fighters[3].combat.damage_tally[1], 0);
}

TEST_F(CommandFixture, OnlySeatedOpponentsAreNotKnockedOut)
{
    fighter(0, 0, 0);
    fighter(1, 1, kOne);
    world_apply_command_flags(*world, kCommandKnockOutAll);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 0);
}

TEST_F(CommandFixture, SelfKnockOutGoesToTheNearestAfterTheOpponents)
{
    fighter(0, 0, 0);
    fighter(2, -1, 5 * kOne);
    FighterSlot& near = fighter(3, -1, -3 * kOne);
    near.combat.protect_timer = kOne; // protected: not knocked out, but nearest
    // Fighter 3 is nearest at distance 3 but protected, so the opponent's knock-out passes to
    // fighter 2 at distance 5. The player's own knock-out still goes to fighter 3's credit, with
    // the player's full durability of 1000.
    world_apply_command_flags(*world, kCommandKnockOutOne | kCommandKnockOutSelf);
    EXPECT_EQ(world->fighters[2].combat.damage_tally[0], 1002);
    EXPECT_EQ(world->fighters[3].combat.damage_tally[0], 0);
    EXPECT_EQ(world->fighters[0].combat.damage_tally[3], 1000);
    EXPECT_EQ(world->fighters[0].combat.last_weapon_by_attacker[3], 3);
}

TEST_F(CommandFixture, ExitZoneMovesThePlayer)
{
    FighterSlot& p = fighter(0, 0, 0);
    p.leg_radius = 2 * kOne;
    p.velocity[0] = p.velocity[1] = p.velocity[2] = kOne;
    // Without exit zones the command must leave position and latch alone.
    world_apply_command_flags(*world, kCommandToExit);
    EXPECT_EQ(p.position[0], 0);
    EXPECT_EQ(world->battle_state.slots[0].zone_latch, 0);

    // The zones at -10 and 10 are equally near; the one listed first wins. The zone at 50 comes
    // first in the list but is too far.
    data->exit_zones = {ExitZone{50 * kOne, 0, 0, 0}, ExitZone{-10 * kOne, kOne, 0, 0},
                        ExitZone{10 * kOne, kOne, 0, 0}};
    world_apply_command_flags(*world, kCommandToExit);
    EXPECT_EQ(p.position[0], -10 * kOne);
    EXPECT_EQ(p.position[1], kOne);
    EXPECT_EQ(p.velocity[0], 0);
    // Only the sideways motion is shown to stop; the vertical speed is kept.
    EXPECT_EQ(p.velocity[1], kOne);
    // The aim point follows the move: zone height 1 plus leg radius 2 gives 3.
    EXPECT_EQ(p.combat.aim_point[1], 3 * kOne);
    EXPECT_EQ(world->battle_state.slots[0].zone_latch, 1);
}

TEST_F(CommandFixture, ScriptedStateKeepsOnlyProtection)
{
    FighterSlot& p = fighter(0, 0, 0);
    fighter(1, -1, kOne);
    world->battle_state.slots[0].battle_state = 5;
    // One raw unit below 2.0. Protecting brings the timer up to 2.0 and does not add 2.0 to what
    // is left.
    p.combat.protect_timer = 0x1FFFF;
    world_apply_command_flags(*world, kCommandProtect | kCommandKnockOutOne);
    EXPECT_EQ(p.combat.protect_timer, 0x20000);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 0);

    // A training lesson still takes the commands.
    world->battle_state.slots[0].battle_state = 30;
    world_apply_command_flags(*world, kCommandKnockOutOne);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 1001);
}

} // namespace
