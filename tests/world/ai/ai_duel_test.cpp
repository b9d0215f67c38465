/*
 * Lets two computer pilots fight through World::step alone, and checks that they get from sighting
 * each other to a knock-out and that the fight can be repeated exactly. SetUp fills the shared
 * tables first, since the build record names their rows by index, then places the fighters and
 * starts the pilots last. One test gathers combat events until a fighter falls and hashes the
 * opening steps; the other copies the world in mid-fight and steps both worlds side by side.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "world/ai/ai_pilot.h"
#include "world/data/battle_data.h"
#include "world/fighter/unit_reset.h"
#include "world/fixed/fixed_point.h"
#include "world/pose/fighter_pose_step.h"
#include "world/pose/pose_fixture.h"
#include "world/support/flat_curve.h"
#include "world/support/golden_stream.h"
#include "world/support/mixed_rand_table.h"
#include "world/support/world_stream_hash.h"
#include "world/world.h"

namespace {

using fixed::kOne;
constexpr std::int32_t kDurability = 300;
constexpr std::int32_t kEngage = 3;
// An upper limit, so that a fight nobody wins fails the test instead of running for ever.
constexpr int kMaxSteps = 6000;
constexpr int kGoldenSteps = 300; // the approach and the first exchanges

// A square loop of four straight kind-0 nodes around the two start points, on the open floor.
RouteGraph loop_graph()
{
    const std::int32_t corners[4][2] = {{-15, -10}, {15, -10}, {15, 30}, {-15, 30}};
    RouteGraph g;
    for (int n = 0; n < 4; ++n) {
        const int m = (n + 1) % 4;
        RouteNode r;
        r.id = n;
        r.kind = 0;
        r.links = {m};
        r.segments = 1;
        for (int k = 0; k < 4; ++k) {
            // The points lie at thirds of the side, which keeps it straight: from x = -15 to 15
            // they are -15, -5, 5 and 15. Dividing last keeps the fraction where a side does not
            // split evenly, as from -10 to 30. The last point equals the next node's first, so the
            // loop has no gaps.
            r.points.push_back({(corners[n][0] * (3 - k) + corners[m][0] * k) * kOne / 3, 0,
                                (corners[n][1] * (3 - k) + corners[m][1] * k) * kOne / 3});
        }
        g.nodes.push_back(r);
    }
    return g;
}

// Two computer pilots with one back cannon each on the pose fixture's machine, 20.0 apart and
// facing each other, flown only through World::step. Every profile cell leads to a row whose
// first chance always fires and maps to the engage state.
class PilotDuel : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = make_pose_fixture();
        data->rand_table = mixed_rand_table();
        FighterModel& m = data->fighter_models[0];
        m.mount_present[3] = 1;
        // Mount 3 borrows the geometry of mount 2, so it has a block and muzzles of its own to
        // use.
        m.blocks[3] = m.blocks[2];
        m.muzzles[3] = m.muzzles[2];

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
        data->weapons.back_weapons.push_back(cannon);
        BattleChipRow chip;
        chip.lock_range_a = flat(600 * kOne);
        chip.lock_range_b = flat(999 * kOne);
        chip.lock_rate = 700;
        chip.lock_time = 20;
        data->weapons.chips.push_back(chip);
        data->weapons.body_durability.push_back(flat(100 * kOne));

        AiTables& ai = data->ai;
        ai.back_weapon_rows = {WeaponBehaviourRow{0, 1}};
        ai.search_move_weights = {1};
        for (std::int32_t& t : ai.level_timers) {
            t = 600;
        }
        for (auto& profile : ai.selection_profiles) {
            for (std::int32_t& cell : profile) {
                cell = 1;
            }
        }
        // Every cell names row 1, its first chance of 255 holds without a draw, and result state 0
        // is the engage state.
        ai.normal_rows[1][0] = 255;
        ai.result_states[0] = kEngage;
        ai.route_graph = loop_graph();

        FighterBuildRecord b{};
        b.body = 0;
        b.leg = 0;
        b.chip = 0;
        // -1 marks an empty slot. Slot 2 names row 0 of the back weapons, so the cannon has to be
        // the first row in that list.
        b.weapons[0] = b.weapons[1] = b.weapons[3] = -1;
        b.weapons[2] = 0;
        for (std::int32_t& o : b.options) {
            o = -1;
        }
        data->core.builds = {b};

        world = std::make_unique<World>();
        world->battle_data = data;
        // Slot 0 is a real fighter, so an unused shot is marked with -1 and not left at 0.
        for (ShotRecord& s : world->combat.shots) {
            s.owner = -1;
            s.target = -1;
        }
        for (int i = 0; i < 2; ++i) {
            FighterSlot f = make_pose_fighter(*data, 0, i * 20 * kOne);
            f.index = i;
            f.seat = -1;
            // Headings use the full 32-bit range as one turn, so 0x80000000 is a half turn and the
            // second fighter looks back at the first.
            f.heading = i == 0 ? 0u : 0x80000000u;
            unit_reset(f, *data, b);
            // Set after the reset, so that the durability derived from the build does not take its
            // place.
            f.combat.durability = f.combat.max_durability = kDurability;
            unit_pose_refresh(f, *data);
            const std::int32_t ahead = i == 0 ? 10 * kOne : -10 * kOne;
            for (int c = 0; c < 3; ++c) {
                f.camera.look_offset[c] = c == 1 ? 2 * kOne : 0;
                // The eye sits 2.0 above the fighter and looks at a point 10.0 ahead. The sums are
                // unsigned and wrap, so adding -10.0 to the second fighter's 20.0 still gives
                // 10.0.
                f.camera.eye[c] = static_cast<std::uint32_t>(f.position[c] + (c == 1 ? 2 * kOne : 0));
                f.camera.target[c] = f.camera.eye[c] + (c == 2 ? static_cast<std::uint32_t>(ahead) : 0u);
            }
            f.camera.yaw = f.heading;
            world->fighters[i] = f;
            world->rumble[0].roster[i].pilot_team = static_cast<std::int16_t>(i);
            world->rumble[0].roster[i].ticket.opponent = -1; // plain pilots, no special manoeuvres
        }
        // The pilots start last, when both fighters and their teams are already in the world.
        ai_pilot_init(*world, 0, 50, 0);
        ai_pilot_init(*world, 1, 30, 0);
    }

    std::shared_ptr<BattleData> data;
    std::unique_ptr<World> world;
};

TEST_F(PilotDuel, FightToAKnockOut)
{
    GoldenStream golden;
    bool targeted[2] = {false, false};
    bool engaged[2] = {false, false};
    std::int32_t muzzles[2] = {0, 0};
    std::int64_t hits_on[2] = {0, 0};
    int knocked_out = -1;
    int steps = 0;
    for (; steps < kMaxSteps && knocked_out < 0; ++steps) {
        world->step(StepInput{});
        if (steps < kGoldenSteps) {
            golden.add(*world);
        }
        for (int i = 0; i < 2; ++i) {
            // Both flags latch: a pilot may drop its target or change state later, and having done
            // it once is enough.
            targeted[i] = targeted[i] || world->ai[i].target == 1 - i;
            engaged[i] = engaged[i] || world->ai[i].state == kEngage;
        }
        for (std::int32_t e = 0; e < world->combat.event_count; ++e) {
            const CombatEvent& ev = world->combat.events[e];
            // The tallies have two entries, so an event for any other slot must not reach them.
            if (ev.slot < 0 || ev.slot > 1) {
                continue;
            }
            if (ev.kind == CombatEvent::kMuzzle) {
                muzzles[ev.slot] += 1;
            } else if (ev.kind == CombatEvent::kHit) {
                // For a hit, the slot is the fighter struck, so this adds up damage taken and not
                // damage dealt.
                hits_on[ev.slot] += ev.value;
            } else if (ev.kind == CombatEvent::kDestroyed) {
                knocked_out = ev.slot;
            }
        }
    }

    // Both pilots see, take and engage each other, both fire, and one goes down.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(targeted[i]) << i;
        EXPECT_TRUE(engaged[i]) << i;
        EXPECT_GT(muzzles[i], 0) << i;
    }
    // This has to stop the test, since a knocked_out of -1 would index outside the fighters below.
    ASSERT_GE(knocked_out, 0) << "no knock-out in " << kMaxSteps << " steps";
    const FighterSlot& loser = world->fighters[knocked_out];
    const FighterSlot& winner = world->fighters[1 - knocked_out];
    EXPECT_EQ(loser.combat.alive, 0);
    EXPECT_EQ(loser.combat.durability, 0);
    // The last hit may be worth more than what was left, while durability stops at 0, so the sum
    // can exceed 300. The winner never reached 0, so its loss must match its hits exactly.
    EXPECT_GE(hits_on[knocked_out], kDurability);
    EXPECT_EQ(winner.combat.alive, 1);
    EXPECT_EQ(winner.combat.ko_count, 1);
    EXPECT_EQ(kDurability - winner.combat.durability, hits_on[1 - knocked_out]);

    // The hash covers only the first 300 steps, but an intended change to how the pilots fly or
    // fight in them will alter it too.
    EXPECT_TRUE(golden.matches(0x6d24869d49a9cac9ull));
}

TEST_F(PilotDuel, ACopyTakenMidFightRunsOnIdentically)
{
    for (int s = 0; s < 300; ++s) {
        world->step(StepInput{});
    }
    auto copy = std::make_unique<World>(*world);
    std::vector<std::uint64_t> first;
    std::vector<std::uint64_t> second;
    // Stepping the two in turn matters: state kept outside the World would be advanced by both,
    // and the hashes could then drift apart.
    for (int s = 0; s < 200; ++s) {
        world->step(StepInput{});
        first.push_back(world_stream_hash(*world));
        copy->step(StepInput{});
        second.push_back(world_stream_hash(*copy));
    }
    EXPECT_EQ(first, second);
}

} // namespace
