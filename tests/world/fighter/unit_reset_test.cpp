/*
 * Checks how a build record and the battle tables become a fighter's combat state: durability,
 * five weapon slots, lock settings and aim points. Each test makes its own tables, adjusts them,
 * sets up a slot and calls unit_reset, which reads the slot's seat, leg class, position, heading
 * and loadout. The weapon slots then point straight into the tables, so the data has to outlive
 * the fighter and its weapon lists must not be resized while those pointers are in use.
 */
#include "world/fighter/unit_reset.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/data/battle_data.h"
#include "world/support/flat_curve.h"
#include "world/world.h"

namespace {

// Zero would select the first row of each table, so a build with nothing in it needs -1 in each of
// these places. Tests then fill in just the parts they study.
FighterBuildRecord empty_build()
{
    FighterBuildRecord b{};
    b.body = b.leg = b.chip = -1;
    for (int k = 0; k < 4; ++k) {
        b.weapons[k] = -1;
    }
    for (std::int32_t& o : b.options) {
        o = -1;
    }
    return b;
}

// Tables of a small fight: one class-1 body, one leg, five arm weapons and 37 back weapons.
std::shared_ptr<BattleData> make_data()
{
    auto d = std::make_shared<BattleData>();
    d->core.bodies.push_back({1, flat(0)});
    d->core.legs.push_back({});
    d->weapons.body_durability.push_back(flat(3000 * 65536));
    d->weapons.leg_durability.push_back(flat(500 * 65536));
    d->weapons.options.push_back({300, 0, 0, 0, 0, 0});

    BattleWeaponRow gun; // straight shots: 2.0 a tick for 30 ticks
    gun.shot_speed = 131072;
    gun.shot_life = 30;
    gun.elevation_deg = 90;
    gun.damage = flat(100 * 65536);
    // The floor lies above the weapon's own 100, so the expected 150 shows that the minimum took
    // effect.
    gun.damage_min = 150;
    BattleWeaponRow laser;
    laser.behavior = 5;
    laser.beam_length = 40 * 65536;
    laser.geometry = 7;
    d->weapons.arm_weapons = {gun, laser, gun, gun, gun};

    BattleWeaponRow lob; // rotating shell from a back mount
    lob.delivery = 1;
    lob.shot_speed = 65536;
    lob.blast_radius_end = flat(3 * 65536);
    lob.lock_rule = 2;
    lob.shots = flat(4 * 65536);
    BattleWeaponRow missile; // 1.0 a tick, +0.5 a tick up to 3.0, 10 ticks
    missile.delivery = 2;
    missile.shot_speed = 65536;
    missile.beam_rate = 32768;
    missile.beam_length = 196608;
    missile.shot_life = 10;
    missile.lock_rule = 1;
    missile.resource = flat(12 * 65536);
    // Thirty-seven rows are needed for row 36, which the fifth slot uses, to exist. Its life is
    // cut to 2 ticks, too short to reach full speed, so it takes a different path from the missile
    // in slot 3.
    d->weapons.back_weapons.assign(37, missile);
    d->weapons.back_weapons[2] = lob;
    d->weapons.back_weapons[36].shot_life = 2;
    return d;
}

FighterSlot make_fighter(std::int32_t seat, std::int32_t leg_class)
{
    FighterSlot f{};
    f.in_use = 1;
    f.seat = seat;
    f.leg_class = leg_class;
    // With the body at height 1.0, this radius puts the aim point at 1.0 + 2.0 = 3.0.
    f.leg_radius = 2 * 65536;
    f.position[0] = 10 * 65536;
    f.position[1] = 65536;
    f.position[2] = -5 * 65536;
    f.heading = 0x40000000u;
    return f;
}

TEST(UnitReset, SeatedBuildWithWeapons)
{
    const auto data = make_data();
    FighterBuildRecord b = empty_build();
    b.body = 0;
    b.leg = 0;
    b.options[0] = 0;
    // Only the row falls back; the slot still reports the weapon id as 7, so the id cannot be used
    // as an index without the same range check.
    b.weapons[0] = 7; // beyond five rows: row 0
    b.weapons[1] = 1;
    b.weapons[2] = 2;
    b.weapons[3] = 3;
    auto f = std::make_unique<FighterSlot>(make_fighter(0, 4));
    unit_reset(*f, *data, b);
    const FighterCombat& c = f->combat;

    // Body 3000 under the class-1 floor 4500, legs 500 over 100, one option 300.
    EXPECT_EQ(c.durability, 5300);
    EXPECT_EQ(c.max_durability, 5300);
    EXPECT_EQ(c.alive, 1);

    EXPECT_EQ(c.slots[0].row, &data->weapons.arm_weapons[0]);
    EXPECT_EQ(c.slots[0].weapon_id, 7);
    // A straight shot reaches speed times life: 2.0 x 30 = 60.0.
    EXPECT_EQ(c.slots[0].reach, 60 * 65536);
    EXPECT_EQ(c.slots[0].damage, 150);
    // 90 x 65536 x 763549742 / 2^22 = 1073741824.69: a quarter turn rounds one unit over.
    EXPECT_EQ(c.slots[0].elevation, 0x40000001u);
    EXPECT_EQ(c.controls[0].not_melee, 1);
    EXPECT_EQ(c.melee_motion[0], 23);

    // A beam has no flight time to count, so its length of 40.0 is its reach.
    EXPECT_EQ(c.slots[1].reach, 40 * 65536);
    EXPECT_EQ(c.melee_motion[1], 26);

    // Level lob: no rise, so the range is 0 and the reach is blast radius + 5.0.
    EXPECT_EQ(c.slots[2].reach, 8 * 65536);
    EXPECT_EQ(c.slots[2].reach_near, 0);
    EXPECT_EQ(c.locks_max[0], 4);

    // 4 ticks speeding up to 3.0 (8.0), then 6 ticks at 3.0 (18.0).
    EXPECT_EQ(c.slots[3].reach, 26 * 65536);
    EXPECT_EQ(c.takes_lock[3], 1);
    EXPECT_EQ(c.slots[3].ammo, 12 * 65536);
    EXPECT_EQ(c.slots[3].ready, 1);
    EXPECT_EQ(c.slots[3].active_shot, -1);

    // Blast slot: row 36 of 37, speeding up its whole life of 2 ticks.
    EXPECT_EQ(c.slots[4].row, &data->weapons.back_weapons[36]);
    EXPECT_EQ(c.slots[4].weapon_id, 36);
    EXPECT_EQ(c.slots[4].slot_index, 4);

    EXPECT_EQ(c.aim_point[1], 3 * 65536);
    EXPECT_EQ(c.lock_point[0], 10 * 65536);
    EXPECT_EQ(c.hit_radius, 91750);
    // A heading of 0x40000000 is a quarter turn, which faces along +x and leaves no z part.
    EXPECT_EQ(c.facing[0], 65536);
    EXPECT_EQ(c.facing[2], 0);
    EXPECT_EQ(c.last_hit_step_by_attacker[5], -100);
    EXPECT_EQ(c.lock_slots[23].side, -1);
    EXPECT_EQ(c.ammo_level, 65536);
    EXPECT_EQ(f->camo.camo_state, 11);
    EXPECT_EQ(f->camo.camo_lock_hit, 25);
}

TEST(UnitReset, ComputerPilotDurabilityFloors)
{
    auto data = make_data();
    data->weapons.body_durability[0] = flat(0);
    data->weapons.leg_durability[0] = flat(0);
    FighterBuildRecord b = empty_build();
    b.body = 0;
    b.leg = 0;
    // With body and leg tables at zero, only the floor is left, and it depends on the leg class:
    // 600 for class 20 and 2000 for class 5.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{20, 600}, {5, 2000}};
    for (const auto& [leg_class, expected] : cases) {
        auto f = std::make_unique<FighterSlot>(make_fighter(-1, leg_class));
        unit_reset(*f, *data, b);
        EXPECT_EQ(f->combat.durability, expected) << leg_class;
        EXPECT_EQ(f->combat.slots[0].weapon_id, -1);
        EXPECT_EQ(f->combat.slots[0].row, nullptr);
        // An empty slot still gets its own index, although its weapon id is -1 and its row is
        // null.
        EXPECT_EQ(f->combat.slots[2].slot_index, 2);
    }
}

TEST(UnitReset, ChipOptionsAndBlastRow)
{
    auto data = make_data();
    BattleChipRow chip;
    chip.lock_range_a = flat(999 * 65536);
    chip.shield_chance = flat(25 * 65536);
    chip.lock_hit = flat(40 * 65536);
    data->weapons.chips.push_back(chip);
    // Dropping to 36 rows removes row 36, so the fifth slot must fall back to row 0.
    data->weapons.back_weapons.resize(36);
    FighterBuildRecord b = empty_build();
    b.chip = 0;
    auto f = std::make_unique<FighterSlot>(make_fighter(1, 0));
    unit_reset(*f, *data, b);
    // The oversized range of 999.0 ends as a box of 0.375 by 0.5, while the shield chance turns
    // from percent into a fraction: 25 becomes 0.25, or 16384.
    EXPECT_EQ(f->combat.lock_box_a.half_width, 24576);
    EXPECT_EQ(f->combat.lock_box_a.half_height, 32768);
    EXPECT_EQ(f->combat.shield_fraction, 16384);
    // The chip's 40 takes the place of the 25 that a build without a chip receives.
    EXPECT_EQ(f->camo.camo_lock_hit, 40);
    EXPECT_EQ(f->combat.slots[4].row, &data->weapons.back_weapons[0]);
    // No body and no legs means no floor either, so durability stays at 0.
    EXPECT_EQ(f->combat.durability, 0);

    // The sum is a percentage held within 0 to 100 and scaled to 65536: 50 gives 32768, while -5
    // and 101 end at the two limits.
    const std::pair<std::int32_t, std::int32_t> lasers[] = {{-5, 0}, {0, 0}, {50, 32768}, {101, 65536}};
    for (const auto& [sum, expected] : lasers) {
        data->weapons.options[0].laser_reduction = sum;
        b.options[0] = 0;
        unit_reset(*f, *data, b);
        EXPECT_EQ(f->combat.laser_reduction, expected) << sum;
    }
}

// An owner id is fighter x 5 + slot, so 13 is fighter 2, slot 3. With six fighters the last id is
// 5 x 5 + 4 = 29.
TEST(UnitReset, PartSlotByOwnerId)
{
    auto world = std::make_unique<World>();
    EXPECT_EQ(&fighter_part_slot(*world, 0), &world->fighters[0].combat.slots[0]);
    EXPECT_EQ(&fighter_part_slot(*world, 13), &world->fighters[2].combat.slots[3]);
    EXPECT_EQ(&fighter_part_slot(*world, 29), &world->fighters[5].combat.slots[4]);
}

} // namespace

namespace {

TEST(UnitReset, WeaponMotionStartsFromTheModelsDescription)
{
    auto data = make_data();
    FighterModel model;
    model.id = 3;
    // Only block 2 gets an end, so slot 2 must pick up 20.0 while slot 3 stays at 0, showing that
    // blocks and slots are matched by number.
    model.block_motion[2].end = 20 * 65536;
    data->fighter_models.push_back(model);
    FighterBuildRecord b = empty_build();
    b.weapons[2] = 2;
    b.weapons[3] = 3;
    auto f = std::make_unique<FighterSlot>(make_fighter(0, 4));
    // The model is found by its id, not its place in the list: id 3 sits at index 0. The loadout
    // has to be set before the call, as unit_reset reads it from the slot.
    f->loadout_id = 3;
    unit_reset(*f, *data, b);
    EXPECT_EQ(f->combat.slots[2].motion_last, 20 * 65536);
    EXPECT_EQ(f->combat.slots[2].motion_state, 0);
    EXPECT_EQ(f->combat.slots[3].motion_last, 0);
    f->loadout_id = 9; // no model: the motion stays cleared
    // Running again on the same slot shows that the earlier 20.0 is cleared when no model is
    // found.
    unit_reset(*f, *data, b);
    EXPECT_EQ(f->combat.slots[2].motion_last, 0);
}

} // namespace
