/*
 * Runs a scripted two-fighter fight through World::step and checks that its bookkeeping agrees
 * with itself. A small data set, two builds and a pad script fix the starting state and the
 * inputs, so the run is repeatable step for step. The first test sums what the per-step event
 * lists report and compares it with durability, knock-out count and points, then matches a hash
 * taken over the run. The second copies the world mid-fight and checks that both go on alike.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "world/data/battle_data.h"
#include "world/fighter/unit_reset.h"
#include "world/pose/fighter_pose_step.h"
#include "world/pose/pose_fixture.h"
#include "world/support/flat_curve.h"
#include "world/support/golden_stream.h"
#include "world/support/mixed_rand_table.h"
#include "world/support/weapons_fixture.h"
#include "world/support/world_stream_hash.h"
#include "world/weapons/weapon_motion.h"
#include "world/world.h"

namespace weapons_test {
namespace {

constexpr std::uint16_t kBackA = 1024; // seat buttons of back slots 2 and 3, and camouflage
constexpr std::uint16_t kBackB = 2048;
constexpr std::uint16_t kCamo = 4096;
// Fighter 1 gets far less, so that it falls within kSteps while fighter 0 survives and its losses
// can be compared exactly.
constexpr std::int32_t kDurabilityA = 900;
constexpr std::int32_t kDurabilityB = 360;
// Expected back unchanged as the points shown to the winner.
constexpr std::int32_t kEntrantValue = 40;
constexpr int kSteps = 200;

// The pose fixture's machine with both back mounts and three back weapons: a cannon
// whose shells burst into blasts, guided missiles that take multi-locks in bursts of two,
// and a laser. Back mount A opens before it fires.
std::shared_ptr<BattleData> duel_data()
{
    std::shared_ptr<BattleData> d = make_pose_fixture();
    d->rand_table = mixed_rand_table();
    FighterModel& m = d->fighter_models[0];
    // Slot 3 borrows the block and muzzles of slot 2, so both back mounts have a place to fire
    // from.
    m.mount_present[3] = 1;
    m.blocks[3] = m.blocks[2];
    m.muzzles[3] = m.muzzles[2];

    // The order of the push_back calls matters: builds refer to these rows by position, so the
    // cannon is 0, the missiles 1 and the laser 2.
    WeaponTables& t = d->weapons;
    BattleWeaponRow cannon;
    cannon.lock_rule = 1;
    cannon.impact = 2;
    cannon.impact_alt = 1;
    cannon.refire_frames = 9;
    cannon.shot_life = 30;
    cannon.shot_speed = 3 * kOne / 2;
    cannon.beam_length = 3 * kOne;
    cannon.beam_rate = kOne / 4;
    cannon.shots_min = 1;
    cannon.damage_min = 22;
    cannon.resource_min = 60;
    cannon.impact_frames = flat(6 * kOne);
    cannon.impact_damage = flat(3 * kOne);
    cannon.blast_radius_end = flat(2 * kOne);
    cannon.blast_radius_start = 1;
    cannon.knockback = flat(kOne / 4);
    cannon.stagger = flat(4 * kOne);
    cannon.break_chance = flat(30 * kOne);
    t.back_weapons.push_back(cannon);

    BattleWeaponRow missiles;
    // Behavior 1 is the burst behavior that the weapon_tick tests cover; with shots_min 2 each
    // pull gives a pair.
    missiles.behavior = 1;
    missiles.delivery = 2;
    missiles.lock_rule = 2;
    missiles.impact = 1;
    missiles.impact_alt = 1;
    missiles.refire_frames = 20;
    missiles.shot_life = 90;
    missiles.shot_speed = kOne;
    missiles.beam_length = 2 * kOne;
    missiles.beam_rate = kOne / 10;
    missiles.turn_deg = flat(4 * kOne);
    missiles.shots_min = 2;
    missiles.damage_min = 35;
    missiles.resource_min = 8;
    t.back_weapons.push_back(missiles);

    BattleWeaponRow laser;
    // Behavior 5 is the beam that must be fully charged before it starts.
    laser.behavior = 5;
    laser.lock_rule = 1;
    laser.impact = 5;
    laser.impact_fx = 3;
    // The beam has to span the 20.0 between the fighters. Growing by 3.0 a step it needs about
    // seven steps for that, and its limit of 30.0 leaves room to spare.
    laser.beam_length = 30 * kOne;
    laser.beam_rate = 3 * kOne;
    laser.damage_min = 4;
    laser.resource_min = 40;
    laser.recharge_frames = flat(20 * kOne);
    t.back_weapons.push_back(laser);

    BattleChipRow chip;
    // Both lock ranges are far beyond the 20.0 gap, so distance does not keep the fighters from
    // locking.
    chip.lock_range_a = flat(600 * kOne);
    chip.lock_range_b = flat(999 * kOne);
    chip.lock_rate = 700;
    chip.lock_time = 20;
    chip.crit_chance = flat(15 * kOne);
    t.chips.push_back(chip);

    BattleOptionRow camo;
    camo.camo_frames = 90;
    camo.camo_recharge = 120;
    t.options.push_back(camo);
    t.body_durability.push_back(flat(100 * kOne));
    return d;
}

// Arguments are row positions in the weapon and option tables, with -1 for an empty mount. Weapon
// entries 0 and 1 stay empty, so each fighter fights with its back weapons alone. Options are
// first set to -1 throughout, because a zeroed record would name option row 0 in each of them.
FighterBuildRecord build_with(std::int32_t back_a, std::int32_t back_b, std::int32_t option)
{
    FighterBuildRecord b{};
    b.body = 0;
    b.leg = 0;
    b.chip = 0;
    b.weapons[0] = b.weapons[1] = -1;
    b.weapons[2] = back_a;
    b.weapons[3] = back_b;
    for (std::int32_t& o : b.options) {
        o = -1;
    }
    b.options[0] = option;
    return b;
}

// Two seated fighters 20.0 apart on the fixture floor, facing each other, driven only
// through World::step: fighter 0 carries the cannon and the missiles, fighter 1 the
// laser and a camouflage option.
class WorldDuel : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = duel_data();
        world = std::make_unique<World>();
        world->battle_data = data;
        // Fighter index 0 is a real fighter, so unused records are marked with -1 to belong to and
        // aim at nobody.
        for (ShotRecord& s : world->combat.shots) {
            s.owner = -1;
            s.target = -1;
        }
        place(0, 0, 0, build_with(0, 1, -1), kDurabilityA);
        // 0x80000000 is half a turn in the 32-bit angle, so fighter 1 looks back along -z at
        // fighter 0.
        place(1, 20 * kOne, 0x80000000u, build_with(2, -1, 0), kDurabilityB);
        world->rumble[0].roster[0].pilot_team = 0;
        world->rumble[0].roster[1].pilot_team = 1;
        // Must follow place(), which replaces the whole fighter record and would wipe the value.
        world->fighters[1].combat.entrant_value = kEntrantValue;
    }

    // Builds the fighter in a local record and copies it into the world at the end. Durability is
    // written after unit_reset so that the test's figure stands, and the pose is refreshed once
    // the heading and build are in place. Only headings 0 and half a turn fit, since the camera
    // target is put 10.0 ahead or behind on z alone.
    void place(int i, std::int32_t z, std::uint32_t heading, const FighterBuildRecord& build,
               std::int32_t durability)
    {
        FighterSlot f = make_pose_fighter(*data, 0, z);
        f.index = i;
        f.seat = i;
        f.heading = heading;
        unit_reset(f, *data, build);
        f.combat.durability = durability;
        f.combat.max_durability = durability;
        unit_pose_refresh(f, *data);
        const std::int32_t ahead = heading == 0 ? 10 * kOne : -10 * kOne;
        for (int c = 0; c < 3; ++c) {
            f.camera.look_offset[c] = c == 1 ? 2 * kOne : 0;
            f.camera.eye[c] = static_cast<std::uint32_t>(f.position[c] + (c == 1 ? 2 * kOne : 0));
            // Camera points are unsigned, so a negative offset is added by wrap-around: casting
            // -10.0 and adding it gives the same bits as subtracting 10.0.
            f.camera.target[c] = f.camera.eye[c] + (c == 2 ? static_cast<std::uint32_t>(ahead) : 0u);
        }
        f.camera.yaw = heading;
        world->fighters[i] = f;
    }

    // The scripted pads of step s.
    static StepInput input(std::int64_t s)
    {
        StepInput in{};
        in.scene_text_ack = -1;
        SeatPad& a = in.pads[0];
        SeatPad& b = in.pads[1];
        // Seat 0 holds A from step 10 on. B is held for three steps in each fifty, first on steps
        // 50 to 52, because 40 to 49 leave remainders of 40 and more.
        a.held = static_cast<std::uint16_t>((s >= 10 ? kBackA : 0) | (s >= 40 && s % 50 < 3 ? kBackB : 0));
        // Seat 1 holds its laser button on steps 30 to 129 and taps camouflage once, on step 140.
        b.held = s >= 30 && s < 130 ? kBackA : 0;
        b.pressed = s == 140 ? kCamo : 0;
        return in;
    }

    std::shared_ptr<BattleData> data;
    std::unique_ptr<World> world;
};

// The pointers lead into the world's own event list. Each step starts that list afresh, so they
// must be used before the world is stepped again.
std::vector<const CombatEvent*> events_of_kind(const World& world, std::uint8_t kind)
{
    std::vector<const CombatEvent*> out;
    for (std::int32_t e = 0; e < world.combat.event_count; ++e) {
        if (world.combat.events[e].kind == kind) {
            out.push_back(&world.combat.events[e]);
        }
    }
    return out;
}

TEST_F(WorldDuel, FightToAKnockOut)
{
    GoldenStream golden;
    std::int64_t hits_on_b = 0;
    std::int64_t hits_on_a = 0;
    std::int64_t knocked_out_at = -1;
    std::int64_t first_muzzle_a = -1;
    std::int64_t first_open_a = -1;
    std::int32_t open_events = 0;
    std::int32_t ko_points = -1;
    std::vector<std::int32_t> warnings_b;
    std::int32_t warnings_a = 0;
    std::int32_t lock_done = 0;
    std::int32_t beam_hits = 0;
    const FighterSlot& a = world->fighters[0];
    const FighterSlot& b = world->fighters[1];
    for (std::int64_t s = 0; s < kSteps; ++s) {
        world->step(input(s));
        golden.add(*world);
        // The slot of a hit event is the fighter that was hit, so slot 1 counts towards the damage
        // fighter 0 has dealt.
        for (const CombatEvent* e : events_of_kind(*world, CombatEvent::kHit)) {
            (e->slot == 1 ? hits_on_b : hits_on_a) += e->value;
        }
        for (const CombatEvent* e : events_of_kind(*world, CombatEvent::kMuzzle)) {
            // The value of a muzzle event is the weapon slot; 2 is back mount A, where fighter 0
            // carries the cannon.
            if (e->slot == 0 && e->value == 2 && first_muzzle_a < 0) {
                first_muzzle_a = s;
            }
        }
        for (const CombatEvent* e : events_of_kind(*world, CombatEvent::kWeaponOpen)) {
            open_events += 1;
            EXPECT_EQ(e->slot, 0);
            EXPECT_EQ(e->value, 2) << "only back mount A has an opening motion";
            if (first_open_a < 0) {
                first_open_a = s;
            }
        }
        for (const CombatEvent* e : events_of_kind(*world, CombatEvent::kLockWarning)) {
            if (e->slot == 1) {
                warnings_b.push_back(e->value);
            } else {
                warnings_a += 1;
            }
        }
        for (const CombatEvent* e : events_of_kind(*world, CombatEvent::kPopup)) {
            // This popup goes to the winner and carries the points in its effect field.
            if (e->slot == 0 && e->value == 2) {
                ko_points = e->effect;
            }
        }
        lock_done += static_cast<std::int32_t>(events_of_kind(*world, CombatEvent::kLockDone).size());
        beam_hits += static_cast<std::int32_t>(events_of_kind(*world, CombatEvent::kBeamHit).size());
        if (!events_of_kind(*world, CombatEvent::kDestroyed).empty()) {
            ASSERT_LT(knocked_out_at, 0) << "destroyed twice";
            knocked_out_at = s;
        }
        // Until the knock-out every booked hit is off the durability or still in the tally.
        if (knocked_out_at < 0) {
            // A hit can be reported before it is taken off the durability and waits in the tally
            // meanwhile. A first hit of 22 still waiting gives 360 - 360 + 22 = 22. The sum is not
            // checked from the knock-out step on, because durability stops at 0 while the hits may
            // add up to more than 360.
            std::int64_t tally = 0;
            for (std::int32_t t : b.combat.damage_tally) {
                tally += t;
            }
            ASSERT_EQ(kDurabilityB - b.combat.durability + tally, hits_on_b) << "step " << s;
        }
    }

    ASSERT_GE(knocked_out_at, 0) << "no knock-out in " << kSteps << " steps";
    EXPECT_GE(hits_on_b, kDurabilityB);
    EXPECT_EQ(b.combat.alive, 0);
    EXPECT_EQ(b.combat.durability, 0);
    EXPECT_EQ(a.combat.ko_count, 1);
    EXPECT_EQ(ko_points, kEntrantValue);
    // Exact equality also means that fighter 0 has no damage left waiting in its tally after the
    // last step.
    EXPECT_EQ(kDurabilityA - a.combat.durability, hits_on_a);
    EXPECT_GT(hits_on_a, 0);
    EXPECT_GT(beam_hits, 0);
    EXPECT_GT(lock_done, 0);

    // The seated gunner's part opens the step after its first fire request, once.
    EXPECT_EQ(first_open_a, first_muzzle_a + 1);
    EXPECT_EQ(open_events, 1);

    // Only the fighter under multi-locks is warned; the lamp turns on and off in turn.
    EXPECT_EQ(warnings_a, 0);
    ASSERT_FALSE(warnings_b.empty());
    for (std::size_t i = 0; i < warnings_b.size(); ++i) {
        EXPECT_EQ(warnings_b[i], i % 2 == 0 ? 1 : 0) << i;
    }

    // The hash takes in the world after each of the steps, so a changed table value, pad script or
    // rule can break it while the checks above still pass.
    EXPECT_TRUE(golden.matches(0x1de9fe4d855daeffull));
}

TEST_F(WorldDuel, ACopyTakenMidFightRunsOnIdentically)
{
    for (std::int64_t s = 0; s < 150; ++s) {
        world->step(input(s));
    }
    // The copy is made before the original goes on, so a match also shows that stepping one world
    // leaves the other's state alone. Both share one BattleData through the shared pointer. Step
    // 150 is the first step of a B press, so the copy has to carry on in the middle of the action.
    auto copy = std::make_unique<World>(*world);
    std::vector<std::uint64_t> first;
    for (std::int64_t s = 150; s < 260; ++s) {
        world->step(input(s));
        first.push_back(world_stream_hash(*world));
    }
    std::vector<std::uint64_t> second;
    for (std::int64_t s = 150; s < 260; ++s) {
        copy->step(input(s));
        second.push_back(world_stream_hash(*copy));
    }
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace weapons_test
