/*
 * Checks damage in its two stages: a hit is worked out and booked on the victim, and the damage
 * step later takes the booked sum off durability and settles knock-outs and breaks. The random
 * table returns its own index, so world->random shows how many draws were made and the thresholds
 * can be set right at a roll's value. A draw advances the index before reading, so the first one
 * from 0 reads 1.
 */
#include <gtest/gtest.h>

#include "world/support/weapons_fixture.h"
#include "world/weapons/damage.h"

namespace weapons_test {
namespace {

class Damage : public WeaponWorld {
protected:
    void SetUp() override
    {
        WeaponWorld::SetUp();
        add_fighter(0, 0, 0, 0);
        add_fighter(1, 0, 0, 10 * kOne);
        add_fighter(2, 0, 0, -10 * kOne);
        // The rows and slots outlive the test body, so the pointer stays good until a test aims it
        // at another mount.
        weapon = &mount(0, 0, BattleWeaponRow{});
    }
    FighterSlot& victim() { return world->fighters[1]; }
    FighterSlot& attacker() { return world->fighters[0]; }
    std::int32_t hit(std::int32_t base, const fixed::Vec3& d, bool back = true)
    {
        // The direction is the shot's line of travel, not the way back to the attacker.
        return apply_hit_damage(*world, victim(), *weapon, attacker(), base, back, d);
    }
    WeaponSlot* weapon = nullptr;
};

TEST_F(Damage, ProtectedFighterTakesNothingAndDrawsNothing)
{
    victim().combat.protect_timer = 1;
    EXPECT_EQ(hit(100, {0, 0, kOne}), 0);
    // The index is still 0, so protection is decided before a roll is made.
    EXPECT_EQ(world->random, 0);
}

TEST_F(Damage, BackHitsTripleAndFollowTheFacing)
{
    struct Case {
        fixed::Vec3 direction;
        std::int32_t dealt;
    };
    // The victim faces +z: a shot travelling +z hits it from behind.
    const Case cases[] = {{{0, 0, kOne}, 300},
                          {{0, 0, -kOne}, 100},
                          {{kOne, 0, 0}, 100},
                          {{kOne, 0, kOne + 200}, 300},
                          {{kOne, 0, kOne - 200}, 100}};
    for (const Case& c : cases) {
        victim().tick_events = 0;
        EXPECT_EQ(hit(100, c.direction), c.dealt) << c.direction.x << " " << c.direction.z;
        EXPECT_EQ((victim().tick_events & 0x80) != 0, c.dealt == 300);
    }
    EXPECT_EQ(hit(100, {0, 0, kOne}, false), 100);
    // Every hit drew the shield and the critical roll, nothing else.
    EXPECT_EQ(world->random, 2 * 6);
}

TEST_F(Damage, LaserReductionComesBeforeTheRolls)
{
    BattleWeaponRow laser;
    laser.behavior = 5;
    weapon = &mount(0, 1, laser);
    victim().combat.laser_reduction = kOne / 4;
    // A quarter off 100 leaves 75. The shot comes from the side, so no back-hit factor mixes in.
    EXPECT_EQ(hit(100, {kOne, 0, 0}), 75);
}

TEST_F(Damage, ShieldCriticalAndBreakDrawInThatOrder)
{
    // The value at index n is n: the shield roll reads 2n (scaled to 1.0), the critical and
    // break rolls 200n (scaled to 100.0).
    victim().combat.shield_fraction = 2;
    // Draw 1 gives a shield roll of 2, which is not below 2, so the hit goes through.
    EXPECT_EQ(hit(100, {kOne, 0, 0}), 100);
    EXPECT_EQ(world->random, 2);

    // The second hit draws 3, 4 and 5. The critical roll is 200 x 4 = 800, just below 801, and
    // doubles the damage; the break roll is 200 x 5 = 1000.
    attacker().combat.crit_chance = 801;
    weapon->break_chance = 1000;
    EXPECT_EQ(hit(100, {kOne, 0, 0}), 200);
    EXPECT_EQ(world->random, 5);
    EXPECT_NE(victim().tick_events & (1u << 17), 0u);
    EXPECT_EQ(victim().combat.break_pending, 0); // 1000 is not below 1000

    world->random = 0;
    attacker().combat.crit_chance = 100 * kOne;
    weapon->break_chance = 100 * kOne;
    EXPECT_EQ(hit(100, {kOne, 0, 0}), 200);
    EXPECT_EQ(world->random, 3);
    EXPECT_EQ(victim().combat.break_pending, 1);
    EXPECT_EQ(victim().combat.break_side, 1);
    // A pending break skips the third roll.
    EXPECT_EQ(hit(100, {kOne, 0, 0}), 200);
    EXPECT_EQ(world->random, 5);

    // Draw 6 rolls 12, below 1.0, so the shield takes the hit. That ends the rolls after one draw
    // and starts 30.0 of protection.
    victim().combat.shield_fraction = kOne;
    EXPECT_EQ(hit(100, {kOne, 0, 0}), 0);
    EXPECT_EQ(victim().combat.protect_timer, 30 * kOne);
    EXPECT_EQ(world->random, 6);
}

TEST_F(Damage, KnockbackFollowsTheHitUnlessFullyResisted)
{
    weapon->knockback = kOne;
    weapon->stagger = 5 * kOne;
    hit(10, {3 * kOne, 0, 4 * kOne}, false);
    // k = 1.0, strength = 0.5279, along (0.6, 0, 0.8).
    EXPECT_EQ(victim().impulse_b[0], (34594 * 3 + 2) / 5);
    EXPECT_EQ(victim().impulse_b[2], (34594 * 4 + 2) / 5);
    EXPECT_EQ(victim().combat.stagger_max, 5 * kOne);

    // Cleared so that the zeros below come from the resistance and not from the earlier push.
    victim().impulse_b[0] = victim().impulse_b[2] = 0;
    victim().knockback_resist = 100 * kOne;
    hit(10, {3 * kOne, 0, 4 * kOne}, false);
    EXPECT_EQ(victim().impulse_b[0], 0);
    EXPECT_EQ(victim().impulse_b[2], 0);
}

TEST_F(Damage, TalliesFromTwoAttackersAddUpAndOwnHitsNeverCount)
{
    score_hit(*world, attacker(), victim(), 0, 30, 0);
    score_hit(*world, world->fighters[2], victim(), 10, 25, 0);
    // The victim hits itself for 99; its own tally stays 0, and durability falls by 30 + 25 = 55
    // only.
    score_hit(*world, victim(), victim(), 5, 99, 0);
    EXPECT_EQ(victim().combat.damage_tally[0], 30);
    EXPECT_EQ(victim().combat.damage_tally[2], 25);
    EXPECT_EQ(victim().combat.damage_tally[1], 0);
    EXPECT_EQ(attacker().combat.score, 1);
    fighter_damage_step(*world, 1);
    EXPECT_EQ(victim().combat.durability, 1000 - 55);
    EXPECT_EQ(victim().combat.damage_tally[0], 0);
    // No knock-out: the weapons that hit are forgotten again.
    EXPECT_EQ(victim().combat.last_weapon_by_attacker[0], -1);
}

TEST_F(Damage, KnockOutCreditsEveryAttackerAndDoublesDuringACombo)
{
    // The two hits of 20 and 30 add up to exactly 50, so reaching zero is enough for a knock-out.
    victim().combat.durability = 50;
    victim().combat.entrant_value = 40;
    world->fighters[2].combat.combo_count = 1;
    score_hit(*world, attacker(), victim(), 0, 20, 0);
    score_hit(*world, world->fighters[2], victim(), 10, 30, 0);
    // Drops the events booked by the hits, so the counts below cover the damage step alone.
    world->combat.event_count = 0;
    fighter_damage_step(*world, 1);
    EXPECT_EQ(victim().combat.durability, 0);
    EXPECT_EQ(victim().combat.alive, 0);
    // One point for the hit plus the victim's value of 40; the attacker already in a combo gets 2
    // x 40 instead.
    EXPECT_EQ(attacker().combat.score, 1 + 40);
    EXPECT_EQ(world->fighters[2].combat.score, 1 + 80);
    EXPECT_EQ(attacker().combat.ko_count, 1);
    EXPECT_EQ(attacker().combat.combo_timer, 780 * kOne);
    EXPECT_EQ(world->fighters[2].combat.combo_timer, 660 * kOne);
    EXPECT_EQ(events_of(CombatEvent::kDestroyed), 1);
    EXPECT_EQ(events_of(CombatEvent::kPopup), 3);
}

TEST_F(Damage, PendingBreakTakesAMountChosenByTwoDraws)
{
    // mount sets ready to 1, so the 0 checked below can only come from the break.
    mount(1, 1, BattleWeaponRow{});
    victim().combat.break_pending = 1;
    victim().combat.break_side = 0;
    world->random = 40;
    fighter_damage_step(*world, 1);
    // r1 = 41 < r2 = 42: an arm; side 0 gives slot 1.
    EXPECT_EQ(world->random, 42);
    EXPECT_EQ(victim().combat.broken[1], 1);
    EXPECT_EQ(victim().combat.slots[1].ready, 0);
    EXPECT_EQ(events_of(CombatEvent::kBreak), 1);
    EXPECT_EQ(victim().combat.break_pending, 0);
}

} // namespace
} // namespace weapons_test
