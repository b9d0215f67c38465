/*
 * Puts a fighter's muzzle on the far side of a wall and checks what firing, swinging, flying and
 * beaming do there. The first two tests run weapon_tick from that pose, while the last two place a
 * shot record by hand on the near side and run shot_update once, so its path crosses x = 50 within
 * a single update. Results are read from the record, the slot and the world's event list.
 */
#include <gtest/gtest.h>

#include "world/collision/collision_fixture.h"
#include "world/support/weapons_fixture.h"
#include "world/weapons/shot_contacts.h"
#include "world/weapons/shots.h"

namespace weapons_test {
namespace {

// The fixture stage has a wall at x = 50 facing -x.
class Wall : public WeaponWorld {
protected:
    void SetUp() override
    {
        // The base setup must run first because it creates the data and world changed here. The
        // fighter stands at 49 and its muzzle at 51, so the wall lies between body and muzzle.
        WeaponWorld::SetUp();
        data->collision = make_collision_fixture();
        FighterSlot& f = add_fighter(0, 49 * kOne, 0, 0);
        for (int k = 0; k < 4; ++k) {
            f.pose.block_frames[k][0].origin[0] = 51 * kOne; // the muzzle pokes through the wall
        }
    }
};

TEST_F(Wall, GunBehindAWallLaunchesNothingYetCountsOn)
{
    WeaponSlot& w = mount(0, 0, BattleWeaponRow{});
    w.shots = 1;
    w.refire_frames = 4;
    w.resource = 5;
    w.ammo = 5 * kOne;
    // With two muzzles the step from index 0 to 1 is visible, showing that the firing cycle
    // advances although no shot, ammo or muzzle event is spent.
    set_muzzle_count(0, 2);
    weapon_tick(0, 0, true);
    EXPECT_EQ(live_shots(), 0);
    EXPECT_EQ(w.muzzle_index, 1);
    EXPECT_EQ(w.refire_timer, 5);
    EXPECT_EQ(w.ammo, 5 * kOne);
    EXPECT_EQ(events_of(CombatEvent::kMuzzle), 0);
}

TEST_F(Wall, MeleeInTheSamePoseStillSwings)
{
    BattleWeaponRow claw;
    claw.behavior = 6;
    WeaponSlot& w = mount(0, 0, claw);
    w.ammo = kOne;
    // The raise latch starts the swing, as the last argument of weapon_tick is false here.
    world->fighters[0].combat.controls[0].raise_latch = 1;
    weapon_tick(0, 0, false);
    EXPECT_EQ(world->fighters[0].move_state, 9);
    ASSERT_GE(w.active_shot, 0);
    EXPECT_EQ(world->fighters[0].combat.held_shot, w.active_shot);
    // The melee shot sits at 51, beyond the wall, so the check that holds back the gun does not
    // apply to it.
    EXPECT_EQ(world->combat.shots[w.active_shot].position[0], 51 * kOne);
}

TEST_F(Wall, ShotStopsAtTheWallWithItsSurface)
{
    BattleWeaponRow row;
    row.impact = 1;
    // The top speed matches the velocity of 20 set below, so the shot keeps its full step from 40
    // towards 60 and crosses the wall.
    mount(0, 0, row).beam_length = 20 * kOne;
    world->fighters[0].position[0] = 0;
    ShotRecord& s = world->combat.shots[0];
    shot_clear(s);
    s.owner = 0;
    s.state = 1;
    s.kind = 1;
    s.life = 100 * kOne;
    s.forward[0] = kOne;
    s.up[1] = kOne;
    s.position[0] = 40 * kOne;
    s.position[1] = 5 * kOne;
    s.velocity[0] = 20 * kOne;
    shot_update(*world, 0);
    EXPECT_EQ(s.state, 0);
    ASSERT_EQ(events_of(CombatEvent::kImpact), 1);
    // The update also records a hit event, so the impact is looked up by kind. The assertion above
    // guarantees that the pointer is set.
    const CombatEvent* impact = nullptr;
    for (std::int32_t e = 0; e < world->combat.event_count; ++e) {
        if (world->combat.events[e].kind == CombatEvent::kImpact) {
            impact = &world->combat.events[e];
        }
    }
    EXPECT_NE(static_cast<std::uint32_t>(impact->aux_b) & kFixtureWallBits, 0u);
    EXPECT_LT(impact->position[0], 50 * kOne);
    EXPECT_GT(impact->position[0], 49 * kOne);
    // The impact's direction is the wall's outward normal, -x, opposite to the flight.
    EXPECT_EQ(impact->direction[0], -kOne);
    EXPECT_EQ(events_of(CombatEvent::kShotHit), 1);
}

// A beam cut short by the wall keeps its base at the muzzle and its aim: the tip stops at
// the wall and the beam's length is the distance from the muzzle to it.
TEST_F(Wall, LaserCutByTheWallKeepsItsBaseAndAim)
{
    BattleWeaponRow row;
    row.behavior = 5;
    row.impact = 4; // the beam goes on
    mount(0, 0, row);
    world->fighters[0].position[0] = 0;
    ShotRecord& s = world->combat.shots[0];
    shot_clear(s);
    s.owner = 0;
    s.state = 1;
    // The axes keep the rule right = up x forward: with up on y and forward on x, right is -z.
    s.right[2] = -kOne;
    s.up[1] = kOne;
    s.forward[0] = kOne;
    s.origin[0] = 40 * kOne;
    s.origin[1] = 5 * kOne;
    s.position[0] = s.older[0] = 60 * kOne;
    s.position[1] = s.older[1] = 5 * kOne;
    // For a beam, radius holds the length from origin to tip, here 60 - 40 = 20. After the cut it
    // must be between 9 and 10.
    s.radius = 20 * kOne;
    shot_update(*world, 0);
    EXPECT_EQ(s.state, 1);
    EXPECT_GT(s.position[0], 49 * kOne);
    EXPECT_LE(s.position[0], 50 * kOne);
    EXPECT_EQ(s.hit_point[0], s.position[0]);
    EXPECT_EQ(s.origin[0], 40 * kOne);
    EXPECT_EQ(s.origin[1], 5 * kOne);
    EXPECT_EQ(s.origin[2], 0);
    EXPECT_EQ(s.forward[0], kOne);
    EXPECT_EQ(s.up[1], kOne);
    EXPECT_EQ(s.right[2], -kOne);
    EXPECT_EQ(s.radius, s.position[0] - 40 * kOne);
    // The older tip is pulled back with the current one, so no trace of the uncut beam at 60
    // remains.
    EXPECT_EQ(s.older[0], s.position[0]);
    EXPECT_EQ(events_of(CombatEvent::kImpact), 1);
}

} // namespace
} // namespace weapons_test
