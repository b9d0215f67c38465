#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "battle/record/replay_log.h"
#include "world/hash/world_hash.h"
#include "world/support/six_fighter_fight.h"
#include "world/weapons/combat_event.h"
#include "world/weapons/shots.h"
#include "world/world.h"

namespace {

constexpr int kRecordedSteps = 360;

// What a recorded fight went through, so each row shows it holds what it claims.
struct FightSeen {
    int seated_hits = 0;
    int rumbles = 0;
    int seated_knockouts = 0;
    int pilots = 0;
    int most_shots = 0;
    int props = 0;
};

// Seeded pads for both seats: sticks anywhere, buttons pressed and let go at random.
StepInput random_input(std::mt19937& rng)
{
    StepInput in = step_input_cleared();
    for (SeatPad& pad : in.pads) {
        pad.connected = 1;
        pad.held_prev = static_cast<std::uint16_t>(rng());
        pad.held = static_cast<std::uint16_t>(rng());
        pad.pressed = static_cast<std::uint16_t>(pad.held & ~pad.held_prev);
        pad.released = static_cast<std::uint16_t>(pad.held_prev & ~pad.held);
        for (std::uint8_t& a : pad.analog) {
            a = static_cast<std::uint8_t>(rng());
        }
        pad.left_x = static_cast<std::int16_t>(rng());
        pad.left_y = static_cast<std::int16_t>(rng());
        pad.right_x = static_cast<std::int16_t>(rng());
        pad.right_y = static_cast<std::int16_t>(rng());
    }
    in.cam_yaw = static_cast<std::int32_t>(rng());
    return in;
}

// A volley already in flight when the recording starts: each fighter's arm gun at the next
// fighter, from just beside it, so seated fighters are hit in the first steps.
void volley(World& w)
{
    for (int i = 0; i < World::kFighters; ++i) {
        const FighterSlot& f = w.fighters[i];
        const FighterSlot& target = w.fighters[(i + 1) % World::kFighters];
        for (int k = 0; k < 4; ++k) {
            MuzzleFrame m;
            m.point = {target.position[0] + (k + 1) * 3 * 65536, target.position[1] + 2 * 65536,
                       target.position[2] + k * 65536};
            m.forward = fixed::normalise(std::int64_t{target.position[0]} - m.point.x,
                                         std::int64_t{target.position[1]} + 65536 - m.point.y,
                                         std::int64_t{target.position[2]} - m.point.z);
            m.up = {0, 65536, 0};
            m.right = {65536, 0, 0};
            const std::int32_t shot = shot_alloc(w);
            if (shot >= 0) {
                shot_init(w, f, f.combat.slots[0], i * 5, w.combat.shots[shot], m);
            }
        }
    }
}

void note(FightSeen& seen, const World& w)
{
    int shots = 0;
    for (const ShotRecord& s : w.combat.shots) {
        shots += s.state != 0 ? 1 : 0;
    }
    seen.most_shots = std::max(seen.most_shots, shots);
    seen.props = std::max(seen.props, static_cast<int>(w.stage.prop_count));
    for (std::int32_t e = 0; e < w.combat.event_count; ++e) {
        const CombatEvent& ev = w.combat.events[e];
        const bool seated = ev.slot >= 0 && ev.slot < World::kFighters && w.fighters[ev.slot].seat != -1;
        seen.seated_hits += seated && ev.kind == CombatEvent::kHit ? 1 : 0;
        seen.rumbles += ev.kind == CombatEvent::kRumble ? 1 : 0;
        seen.seated_knockouts += seated && ev.kind == CombatEvent::kDestroyed ? 1 : 0;
    }
}

// Replays of story fights recorded in every battle phase, with seated fighters hit and
// knocked out, computer pilots, shots and props: the replay's hash after every step is
// the recorded one, and ending the replay leaves the World as the fight left it (the
// replayed steps keep no story progress and no earnings).
TEST(WorldReplay, RecordedFightsReplayStepForStep)
{
    struct Row {
        std::int32_t phase;
        std::uint32_t seed;
        bool rumbles; // the damage step pushes pad rumble for seated hits in this phase
    };
    const Row rows[] = {
        {0, 11, true},  {1, 23, false}, {2, 37, false}, {3, 41, false},
        {4, 53, false}, {5, 67, false}, {6, 79, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << row.phase);
        SixFighterFight fight;
        for (int s = 0; s <= SixFighterFight::kSetUpStep; ++s) {
            fight.run_step(s);
        }
        World& world = fight.world();
        world.battle_phase = row.phase;
        // Two hits take a seated fighter out.
        world.fighters[0].combat.durability = 150;
        world.fighters[5].combat.durability = 150;
        volley(world);

        ReplayLog log;
        replay_log_begin(log, world);
        std::mt19937 rng(row.seed);
        FightSeen seen;
        for (const FighterSlot& f : world.fighters) {
            seen.pilots += f.in_use != 0 && f.seat == -1 ? 1 : 0;
        }
        for (int s = 0; s < kRecordedSteps; ++s) {
            const StepInput input = random_input(rng);
            world.step(input);
            replay_record_step(log, input, world);
            note(seen, world);
        }
        EXPECT_EQ(seen.pilots, 4);
        EXPECT_GT(seen.most_shots, 0);
        EXPECT_GT(seen.props, 0);
        EXPECT_GT(seen.seated_hits, 0);
        EXPECT_GT(seen.seated_knockouts, 0);
        EXPECT_EQ(seen.rumbles > 0, row.rumbles);
        const std::uint64_t live_full = hash_record_full(world);

        world_copy(log, world);
        EXPECT_EQ(world.battle_phase, row.phase);
        std::vector<std::uint64_t> replayed;
        StepInput input;
        testing::internal::CaptureStdout();
        while (replay_next_input(log, input)) {
            world.step(input);
            replay_check_step(log, world);
            replayed.push_back(hash_record(world));
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(replayed, log.hashes);
        EXPECT_EQ(log.first_mismatch, -1) << out;
        EXPECT_TRUE(log.finished);

        replay_finish(log, world);
        EXPECT_EQ(hash_record_full(world), live_full);
    }
}

} // namespace
