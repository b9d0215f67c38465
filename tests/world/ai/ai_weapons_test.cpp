/*
 * Runs a computer pilot's weapon and camouflage steps one at a time on a small hand-built world
 * and checks the flags and button bits they leave. The weapon steps form a chain: the parts are
 * listed, entries in reach are marked, marks become fire requests and buttons, and empty magazines
 * take requests back. A test writes the earlier stage's result by hand, so each stage is checked
 * alone. List entries and weapon slots are numbered separately.
 */
#include "world/ai/ai_weapons.h"

#include "world/ai/ai_camouflage.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/ai/ai_helpers.h"
#include "world/data/battle_data.h"
#include "world/support/index_rand_table.h"

namespace {

using fixed::kOne;

constexpr std::int32_t kMelee = 6;
constexpr std::int32_t kLaser = 5;

// A computer pilot in slot 0 with fighter 1 as its target 10.0 ahead and on screen.
struct WeaponPilot {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    WeaponPilot()
    {
        fill_index_rand_table(data->rand_table);
        // Tests fill the weapon tables through data after construction, so the world has to share
        // this very object.
        world->battle_data = data;
        world->story.area_selected = 9; // no rumble group: no ticket
        for (int i = 0; i < 2; ++i) {
            FighterSlot& f = world->fighters[i];
            f.in_use = 1;
            f.seat = -1;
            f.combat.alive = 1;
            f.combat.durability = 1000;
        }
        AiState& ai = world->ai[0];
        ai.level = 10;
        ai.target = ai.view_target = 1;
        ai.target_distance = 10 * kOne;
        world->huds[0].views[1].on_screen = 1;
    }

    AiPilotContext context() { return ai_context(*world, 0); }
    AiState& ai() { return world->ai[0]; }
    // i is the place in the packed list, slot the weapon slot the entry stands for. The reference
    // points into the world, so further fields can be set and read again after a step.
    AiState::WeaponEntry& entry(int i, std::int32_t slot, std::int32_t behavior, std::int32_t lock_rule)
    {
        AiState::WeaponEntry& e = ai().weapons[i];
        e.present = 1;
        e.slot = slot;
        e.behavior = behavior;
        e.lock_rule = lock_rule;
        return e;
    }
    WeaponSlot& weapon(int k)
    {
        WeaponSlot& w = world->fighters[0].combat.slots[k];
        w.present = 1;
        return w;
    }
};

TEST(AiWeapons, ListPacksThePresentPartsWithTheirBehaviourRows)
{
    WeaponPilot p;
    p.data->ai.arm_weapon_rows.resize(6);
    p.data->ai.arm_weapon_rows[5] = {kMelee, 1};
    p.data->ai.back_weapon_rows.resize(3);
    p.data->ai.back_weapon_rows[2] = {kLaser, 2};
    p.world->fighters[0].loadout_id = -1;
    // Indexed by weapon slot, with -1 for an empty one. Slot 1 looks up row 5 of the arm table and
    // slot 3 row 2 of the back table, so {-1, 5, -1, 2} packs into entries 0 and 1, which remember
    // slots 1 and 3.
    std::int32_t(&parts)[4] = p.world->battle_state.slots[0].build.weapons;
    parts[0] = -1;
    parts[1] = 5;
    parts[2] = -1;
    parts[3] = 2;
    p.ai().weapons[3].present = 1; // left from before: the list is cleared first
    ai_init_weapons(p.context());
    const AiState::WeaponEntry* e = p.ai().weapons;
    EXPECT_EQ(e[0].present, 1);
    EXPECT_EQ(e[0].slot, 1);
    EXPECT_EQ(e[0].behavior, kMelee);
    EXPECT_EQ(e[0].lock_rule, 1);
    EXPECT_EQ(e[1].present, 1);
    EXPECT_EQ(e[1].slot, 3);
    EXPECT_EQ(e[1].behavior, kLaser);
    EXPECT_EQ(e[1].lock_rule, 2);
    EXPECT_EQ(e[2].present, 0);
    EXPECT_EQ(e[3].present, 0);
    EXPECT_TRUE(ai_has_melee(p.context()));
}

// The allowance is (level + 128) squared / 10000 with the fraction dropped, and a count equal to
// it still passes: level 72 marks with 4 requests but not with 5. Level 10 gives 19044 / 10000 =
// 1, so with no requests the last two rows depend on distance alone.
TEST(AiWeapons, FireCheckMarksInRangeUntilTheLevelsAllowanceOfRequests)
{
    struct Case {
        std::int32_t level;
        std::int32_t firing;
        std::int32_t near;
        std::int32_t far;
        std::uint8_t in_range;
    };
    const Case cases[] = {
        {0, 1, 0, 20 * kOne, 1},          // 128^2 / 10000 = 1 request allowed
        {0, 2, 0, 20 * kOne, 0},          // two already requested: nothing marked
        {72, 4, 0, 20 * kOne, 1},         // 200^2 / 10000 = 4
        {72, 5, 0, 20 * kOne, 0},         //
        {10, 0, 10 * kOne, 20 * kOne, 1}, // the near end is in range
        {10, 0, 0, 10 * kOne, 0},         // the far end is not
    };
    for (const Case& c : cases) {
        WeaponPilot p;
        p.ai().level = c.level;
        p.ai().firing_count = c.firing;
        p.entry(0, 2, 0, 0);
        WeaponSlot& w = p.weapon(2);
        w.reach_near = c.near;
        w.reach = c.far;
        ai_fire_check(p.context());
        EXPECT_EQ(p.ai().weapons[0].in_range, c.in_range) << c.level << " " << c.firing << " " << c.far;
    }
}

// The target is 10.0 away, beyond the weapon's own reach of 5.0 but within the world's 11.0.
TEST(AiWeapons, ReachOverrideReplacesTheFarEnd)
{
    WeaponPilot p;
    p.entry(0, 0, 0, 0);
    p.weapon(0).reach = 5 * kOne;
    p.world->ai_reach = 11 * kOne;
    ai_fire_check(p.context());
    EXPECT_EQ(p.ai().weapons[0].in_range, 1);
}

TEST(AiWeapons, MeleeWithLockRuleOneFiresOnlyOnceTheSingleLockIsDone)
{
    for (const std::uint8_t done : {0, 1}) {
        WeaponPilot p;
        p.ai().fire_chance = 256; // x 4 / 4: a certain chance
        AiState::WeaponEntry& e = p.entry(0, 0, kMelee, 1);
        e.in_range = 1;
        e.burst = -1;
        p.world->huds[0].single_lock_done = done;
        ai_press_fire(p.context());
        EXPECT_EQ(p.ai().fire[0], done);
        // Firing uses up the mark and adds one to the request count. While the lock is missing the
        // mark stays, so the entry can still fire later.
        EXPECT_EQ(e.in_range, done != 0 ? 0 : 1);
        EXPECT_EQ(p.ai().firing_count, done);
        EXPECT_EQ((p.world->fighters[0].buttons & 0x40) != 0, done != 0);
    }
}

// The entry is never marked in range, so the timer alone makes it fire. A timer of 2 drops to 1
// and still fires; 1 drops to 0 and stops.
TEST(AiWeapons, LaserKeepsFiringWhileItsTimerRunsEvenOutOfRange)
{
    struct Case {
        std::int16_t timer;
        std::uint8_t fire;
    };
    const Case cases[] = {{3, 1}, {2, 1}, {1, 0}, {0, 0}}; // lowered by one before the test
    for (const Case& c : cases) {
        WeaponPilot p;
        p.entry(0, 3, kLaser, 0);
        p.ai().laser_timer = c.timer;
        ai_press_fire(p.context());
        EXPECT_EQ(p.ai().fire[3], c.fire) << c.timer;
        EXPECT_EQ((p.world->fighters[0].buttons & 0x200) != 0, c.fire != 0) << c.timer;
    }
}

TEST(AiWeapons, BackSlotsAreCheckedAgainstEachOthersAmmunition)
{
    WeaponPilot p;
    p.entry(0, 2, 0, 0);
    p.weapon(2).ammo = 5;
    p.weapon(3).ammo = 0;
    p.ai().fire[2] = 1;
    ai_refresh_ammo(p.context());
    EXPECT_EQ(p.ai().fire[2], 0) << "slot 2 reads slot 3's empty magazine";
    EXPECT_EQ(p.ai().out_of_ammo, 0) << "one slot with ammunition keeps the pilot armed";

    p.weapon(2).ammo = 0;
    ai_refresh_ammo(p.context());
    EXPECT_EQ(p.ai().out_of_ammo, 1);
}

TEST(AiCamouflage, ReadyDeviceStartsOnceTheWaitRunsOutAndHoldsForAShareOfItsTime)
{
    WeaponPilot p;
    AiState& ai = p.ai();
    FighterSlot& f = p.world->fighters[0];
    f.camo.camo_capacity = 600 * kOne;
    ai.camo_chance = 256; // a certain chance, no draw
    ai.camo_scale = 32768;
    ai.camo_wait = 0;
    ai_update_camouflage(p.context());
    EXPECT_EQ(ai.camo_wait, -1);
    EXPECT_EQ(f.buttons & 0x8, 0u);

    // The wait ran out: press 0x8; the hold is 600 x 32768 x (h + 327670) / 21474181120 with
    // the first draw h = 1, that is 300; then the wait reloads (a reload of 0 stays 0).
    ai_update_camouflage(p.context());
    EXPECT_EQ(f.buttons & 0x8, 0x8u);
    // The divisor is 65536 x 327670, so a camo_scale of 32768 means one half: 600 / 2 x 327671 /
    // 327670 is a hair over 300.
    EXPECT_EQ(ai.camo_hold, 300);
    EXPECT_EQ(ai.camo_wait, 0);
    EXPECT_EQ(p.world->random, 2) << "the hold draw and the reload draw";
}

TEST(AiCamouflage, AlwaysThreatenedPilotsStartOnlyWhenThreatened)
{
    for (const std::uint8_t mode : {0, 1}) {
        WeaponPilot p;
        AiState& ai = p.ai();
        ai.camo_chance = 256;
        ai.always_threatened = 1;
        ai.camo_mode = mode; // with camo_mode, having a target counts as threatened
        // Already below 0, so a single call can press; from 0 it takes two, as in the test above.
        ai.camo_wait = -1;
        ai_update_camouflage(p.context());
        EXPECT_EQ(p.world->fighters[0].buttons & 0x8, mode != 0 ? 0x8u : 0u) << int(mode);
        EXPECT_EQ(ai.threatened, mode) << int(mode);
    }
}

TEST(AiCamouflage, EngagedDeviceIsPressedAgainWhenTheHoldRunsOut)
{
    struct Case {
        std::uint8_t camo_mode;
        std::int32_t target;
        std::int16_t hold;
        std::uint32_t pressed;
        std::int16_t hold_after;
    };
    // Without camo_mode the press depends on the value the call finds, before it is lowered: 0 is
    // not below 0, so it only becomes -1. With camo_mode the target decides and the count plays no
    // part.
    const Case cases[] = {
        {0, 1, 0, 0, -1},    // the hold counts down to -1 first
        {0, 1, -1, 0x8, -2}, // below 0: pressed
        {1, 1, -5, 0, -5},   // camo_mode: kept while threatened (a target), the hold untouched
        {1, -1, 5, 0x8, 5},  // camo_mode without a target: pressed
    };
    for (const Case& c : cases) {
        WeaponPilot p;
        AiState& ai = p.ai();
        p.world->fighters[0].camo.camo_state = 4;
        ai.camo_mode = c.camo_mode;
        ai.target = ai.view_target = c.target;
        ai.camo_hold = c.hold;
        ai_update_camouflage(p.context());
        EXPECT_EQ(p.world->fighters[0].buttons & 0x8, c.pressed) << int(c.camo_mode) << " " << c.hold;
        EXPECT_EQ(ai.camo_hold, c.hold_after) << int(c.camo_mode) << " " << c.hold;
    }
}

} // namespace
