#include <gtest/gtest.h>

#include "world/ai/ai_pilot.h"
#include "world/collision/collision_fixture.h"
#include "world/weapons/weapons_fixture.h"

namespace weapons_test {
namespace {

// Two computer pilots with one cannon each, facing each other on the fixture floor, flown
// by whole steps.
class PilotDuel : public WeaponWorld {
protected:
    void SetUp() override
    {
        WeaponWorld::SetUp();
        data->collision = make_collision_fixture();
        data->ai.arm_weapon_rows = {WeaponBehaviourRow{0, 0}};
        data->ai.search_move_weights = {1};
        for (std::int32_t& t : data->ai.level_timers) {
            t = 600;
        }
        for (int i = 0; i < 2; ++i) {
            FighterSlot& f = add_fighter(i, 0, 0, i * 20 * kOne, -1);
            f.loadout_id = -1;
            f.heading = i == 0 ? 0u : 0x80000000u;
            f.combat.facing[2] = i == 0 ? kOne : -kOne;
            f.front_point[0] = f.position[0];
            f.front_point[2] = f.position[2] + f.combat.facing[2];
            f.combat.durability = f.combat.max_durability = 60;
            f.combat.lock_box_a = {kOne / 2, kOne / 2};
            f.combat.lock_box_b = {kOne / 2, kOne / 2};
            world->rumble[0].roster[i].pilot_team = -1;
            world->rumble[0].roster[i].ticket.opponent = -1; // plain pilots, no special manoeuvres
            std::int32_t* weapons = world->battle_state.slots[i].build.weapons;
            weapons[0] = 0;
            weapons[1] = weapons[2] = weapons[3] = -1;

            BattleWeaponRow cannon;
            cannon.impact = 2;
            cannon.impact_alt = 1;
            WeaponSlot& g = mount(i, 0, cannon);
            g.refire_frames = 5;
            g.shots = 1;
            g.shot_speed = 2 * kOne;
            g.beam_length = 3 * kOne;
            g.beam_rate = kOne / 4;
            g.shot_life = 30;
            g.damage = 12;
            g.resource = 400;
            g.ammo = 400 * kOne;
            g.reach_near = 0;
            g.reach = 60 * kOne;
        }
        world->step_count = 10;
        for (int i = 0; i < 2; ++i) {
            ai_pilot_init(*world, i, 99, 0);
        }
    }
};

TEST_F(PilotDuel, TakesTheOtherAndRequestsFire)
{
    for (int s = 0; s < 200; ++s) {
        world->step(StepInput{});
    }
    {
        const int i = 0;
        const AiState& ai = world->ai[i];
        EXPECT_EQ(ai.target, 1 - i) << i;
        EXPECT_EQ(ai.view_target, 1 - i) << i;
        EXPECT_EQ(ai.target_distance, 20 * kOne) << i;
        // The cannon's reach brackets the distance: its trigger button is held.
        EXPECT_NE(ai.saved_buttons & 0x40u, 0u) << i;
        EXPECT_EQ(ai.firing_count, 1) << i;
    }
}

} // namespace
} // namespace weapons_test
