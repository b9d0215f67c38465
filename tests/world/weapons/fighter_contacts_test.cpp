/*
 * Checks two passes over the fighters: one writes push impulses for fighters that overlap, the
 * other fills a HUD's enemy list and picks its sight target. The contact tests place fighters, run
 * the pass and read the impulses back. The sight tests share a fixture with fighter 0 at the
 * origin looking along +z, and put enemies on that line, so that distance, camouflage, team or
 * versus state alone decides the result.
 */
#include <gtest/gtest.h>

#include "world/support/weapons_fixture.h"
#include "world/weapons/fighter_contacts.h"

namespace weapons_test {
namespace {

using FighterContacts = WeaponWorld;

TEST_F(FighterContacts, FightersOnOneSpotArePushedApartAlongX)
{
    add_fighter(0, 0, 0, 0);
    add_fighter(1, 0, 0, 0);
    world_fighter_contacts(*world);
    EXPECT_EQ(world->fighters[0].impulse_a[0], kOne / 2);
    EXPECT_EQ(world->fighters[1].impulse_a[0], -kOne / 2);
    EXPECT_EQ(world->fighters[0].impulse_a[2], 0);
}

TEST_F(FighterContacts, WreckStaysWhileTheLivingGiveWayInFull)
{
    FighterSlot& wreck = add_fighter(0, 0, 0, 0);
    FighterSlot& live = add_fighter(1, 7 * kOne, 0, 0);
    // Radii of 4.0 + 4.0 across a gap of 7.0 overlap by 1.0. With durability 0 the wreck takes
    // none of that, so the living fighter gets the full 1.0.
    wreck.leg_radius = live.leg_radius = 4 * kOne;
    wreck.combat.durability = 0;
    world_fighter_contacts(*world);
    EXPECT_EQ(wreck.impulse_a[0], 0);
    EXPECT_EQ(live.impulse_a[0], kOne);

    wreck.combat.durability = 10;
    // The pass has to replace the last impulse, not add to it: the living fighter goes from 1.0 to
    // 0.5.
    world_fighter_contacts(*world);
    EXPECT_EQ(wreck.impulse_a[0], -kOne / 2);
    EXPECT_EQ(live.impulse_a[0], kOne / 2);
}

TEST_F(FighterContacts, ImpulseNeverExceedsHalfTheLegRadius)
{
    add_fighter(0, 0, 0, 0);
    for (int i = 1; i < 6; ++i) {
        add_fighter(i, kOne / 8, 0, i * 100);
    }
    world_fighter_contacts(*world);
    const FighterSlot& f = world->fighters[0];
    const std::int64_t x = f.impulse_a[0];
    const std::int64_t z = f.impulse_a[2];
    // The slack of kOne on the square allows under one raw unit of rounding in the length, since
    // 32769 squared is 65537 more than 32768 squared.
    EXPECT_LE(x * x + z * z, std::int64_t{kOne / 2} * (kOne / 2) + kOne);
    EXPECT_GT(x * x + z * z, std::int64_t{kOne / 2 - 2} * (kOne / 2 - 2));
}

class Sight : public WeaponWorld {
protected:
    void SetUp() override
    {
        WeaponWorld::SetUp();
        FighterSlot& f = add_fighter(0, 0, 0, 0);
        f.camera.look_offset[1] = kOne;
        f.camera.eye[1] = kOne;
        f.camera.target[1] = kOne;
        f.camera.target[2] = 10 * kOne;
        f.combat.lock_box_a = {kOne / 2, kOne / 2};
        world->rumble[0].roster[0].pilot_team = -1;
    }
    FighterSlot& enemy(int i, std::int32_t z)
    {
        FighterSlot& e = add_fighter(i, 0, 0, z);
        // Level with the eye, so the point lies on the view axis and bearing and screen_x come out
        // as 0.
        e.combat.lock_point[1] = kOne;
        return e;
    }
};

TEST_F(Sight, NearestVisibleEnemyUnderTheSightIsTheTarget)
{
    enemy(1, 40 * kOne);
    enemy(2, 20 * kOne);
    world_update_sight(*world);
    const HudState& hud = world->huds[0];
    EXPECT_EQ(hud.enemy_count, 2);
    EXPECT_EQ(hud.enemies[0], 2);
    EXPECT_EQ(hud.enemies[1], 1);
    EXPECT_EQ(hud.views[2].distance, 20 * kOne);
    EXPECT_EQ(hud.views[2].on_screen, 1);
    EXPECT_EQ(hud.views[2].bearing, 0);
    EXPECT_EQ(hud.views[2].screen_x, 0);
    EXPECT_EQ(hud.sight_target, 2);
    EXPECT_EQ(world->fighters[0].front_point[2], 64 * kOne);
    EXPECT_EQ(world->huds[1].sighted_by[0], 0);
}

TEST_F(Sight, CamouflagedOrDistantEnemiesAreNotSighted)
{
    struct Case {
        std::int32_t z;
        std::int32_t camo;
        std::int32_t target;
    };
    // The range limit of 75.0 is exclusive: one raw unit less is sighted. At 20.0, camo_state 4
    // hides the enemy and 5 does not.
    for (const Case& c :
         {Case{75 * kOne, 0, -1}, Case{75 * kOne - 1, 0, 1}, Case{20 * kOne, 4, -1}, Case{20 * kOne, 5, 1}}) {
        FighterSlot& e = enemy(1, c.z);
        e.camo.camo_state = c.camo;
        world_update_sight(*world);
        EXPECT_EQ(world->huds[0].sight_target, c.target) << c.z << " " << c.camo;
    }
}

TEST_F(Sight, TeammatesAndDroppedVersusFightersAreNoEnemies)
{
    enemy(1, 20 * kOne);
    world->rumble[0].roster[0].pilot_team = 3;
    world->rumble[0].roster[1].pilot_team = 3;
    world_update_sight(*world);
    EXPECT_EQ(world->huds[0].enemy_count, 0);

    // The teams now differ, so only the missing in_versus flag can keep fighter 1 off the list.
    world->rumble[0].roster[1].pilot_team = 4;
    world->vs.active = 1;
    world_update_sight(*world);
    EXPECT_EQ(world->huds[0].enemy_count, 0);
    world->vs.in_versus[1] = 1;
    world_update_sight(*world);
    EXPECT_EQ(world->huds[0].enemy_count, 1);
}

} // namespace
} // namespace weapons_test
