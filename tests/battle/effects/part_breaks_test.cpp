/*
 * Steps the effects of broken fighter parts and checks which emitter sets start, and at which
 * update. BreakScript gives fighter 0 four present mounts; its update() runs one step against a
 * recorder and returns that step's starts alone. After break_start arms a part, break_fx_update
 * takes it from state 1 to 4, partly by timers and partly by waiting for emitters to end, so tests
 * retire emitters by hand to move it on. Some tests set the state directly, and the last calls
 * break_follow on its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_start_recorder.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/part_breaks.h"

namespace {

struct BreakScript {
    std::unique_ptr<FxState> fx = effects_state_create();
    std::unique_ptr<World> world = fx_recorder_world();
    FxStartRecorder recorder;

    BreakScript()
    {
        fx_reset(*fx, 0, 0);
        FighterSlot& f = fighter();
        f.in_use = 1;
        for (int p = 0; p < 4; ++p) {
            f.combat.slots[p].present = 1;
            FixedFrame& m = f.pose.mount_frames[p];
            m = FixedFrame{{65536, 0, 0}, {0, 65536, 0}, {0, 0, 65536}, {p * 65536, 65536, 0}};
        }
    }

    FighterSlot& fighter() { return world->fighters[0]; }
    FighterFx& r() { return fx->fighters[0]; }

    FxStartRecorder& update()
    {
        // Clearing first limits the list to this step. The returned recorder is the shared one, so
        // the next call replaces what it holds.
        recorder.starts.clear();
        break_fx_update(*fx, *world, recorder.seam());
        fx->update_count += 1;
        return recorder;
    }
};

TEST(PartBreaks, BreakStartRefusesFightersAndPartsOutOfRange)
{
    struct Case {
        int fighter, part;
    };
    // Fighters run from 0 to 5 and parts from 0 to 3; the pair 5, 3 below is the last one
    // accepted.
    for (const Case c : {Case{6, 0}, Case{0, 4}, Case{-1, 0}, Case{0, -1}, Case{INT_MIN, INT_MAX}}) {
        BreakScript s;
        break_start(*s.fx, c.fighter, c.part);
        for (const FighterFx& f : s.fx->fighters) {
            for (int p = 0; p < 4; ++p) {
                EXPECT_EQ(f.break_state[p], 0) << c.fighter << "," << c.part;
                EXPECT_EQ(f.break_timer[p], 0) << c.fighter << "," << c.part;
            }
        }
    }
    BreakScript s;
    break_start(*s.fx, 5, 3);
    EXPECT_EQ(s.fx->fighters[5].break_state[3], 1);
    EXPECT_EQ(s.fx->fighters[5].break_timer[3], 15);
}

TEST(PartBreaks, AnArmBreakRunsBurstBlastAndArcs)
{
    BreakScript s;
    // Recorded before the first update, which clears the list, so set 36 is not among the starts
    // checked below. The break has to stop this emitter and clear its handle.
    s.r().muzzle_emitters[0] = FxStartRecorder::record(&s.recorder, s.fx->emitter_system, 36, {}, {});
    const EmitterHandle muzzle = s.r().muzzle_emitters[0];
    break_start(*s.fx, 0, 0);
    BreakSlot& slot = s.r().breaks[0];

    // State 1 for 16 updates: sparks and the follower at once, then only kept alive.
    EXPECT_EQ(s.update().sets(), (std::vector<std::int32_t>{38, 38, 38, 39}));
    EXPECT_EQ(emitter_get(s.fx->emitter_system, muzzle), nullptr);
    EXPECT_EQ(s.r().muzzle_emitters[0], kNoEmitter);
    // The timer starts at 15 and loses 1 an update: update 15 leaves 0, and update 16 moves on to
    // state 2.
    for (int n = 2; n <= 15; ++n) {
        EXPECT_TRUE(s.update().starts.empty()) << n;
        EXPECT_EQ(s.r().break_state[0], 1) << n;
    }
    EXPECT_TRUE(s.update().starts.empty());
    EXPECT_EQ(s.r().break_state[0], 2);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(slot.arcs_a[j], kNoEmitter) << j;
        EXPECT_EQ(slot.delays_a[j], 10) << j;
    }

    // State 2: the blast, then state 3 until both blast emitters have ended.
    EXPECT_EQ(s.update().sets(), (std::vector<std::int32_t>{43, 44, 42}));
    EXPECT_EQ(s.r().break_state[0], 3);
    s.update();
    EXPECT_EQ(s.r().break_state[0], 3);
    // The blast reuses arcs_a[0] and arcs_a[1] for the two emitters it waits on. One of them
    // ending is not enough, and the third start does not hold the state back.
    fx_recorder_retire(*s.fx, slot.arcs_a[0]);
    s.update();
    EXPECT_EQ(s.r().break_state[0], 3);
    fx_recorder_retire(*s.fx, slot.arcs_a[1]);
    s.update();
    EXPECT_EQ(s.r().break_state[0], 4);

    // State 4: every arc waits out its delay of 10, then all eight start together.
    for (int n = 0; n < 10; ++n)
        EXPECT_TRUE(s.update().starts.empty()) << n;
    // Ten updates use up the delay and the eleventh starts the arcs. A running arc is not started
    // again, hence the empty step that follows.
    EXPECT_EQ(s.update().sets(), (std::vector<std::int32_t>{40, 38, 38, 38, 38, 38, 39, 41}));
    EXPECT_TRUE(s.update().starts.empty());

    // An ended arc waits trunc(random in [0, arc delay]) + 5 updates: with a delay of 0, 5.
    fx_recorder_retire(*s.fx, slot.arcs_a[1]);
    s.update();
    EXPECT_EQ(slot.arcs_a[1], kNoEmitter);
    EXPECT_EQ(slot.delays_a[1], 5);
    for (int n = 0; n < 5; ++n)
        EXPECT_TRUE(s.update().starts.empty()) << n;
    EXPECT_EQ(s.update().sets(), std::vector<std::int32_t>{38});
}

TEST(PartBreaks, TheFirstArcStopsAtThreeHundredFiftyKmh)
{
    BreakScript s;
    // Entering state 4 directly with no delay left makes the arcs start on the first update,
    // without burst or blast.
    s.r().break_state[0] = 4;
    s.r().break_state[1] = 4;
    for (int p = 0; p < 4; ++p) {
        for (int j = 0; j < 4; ++j) {
            s.r().breaks[p].delays_a[j] = 0;
            s.r().breaks[p].delays_b[j] = 0;
        }
    }
    EXPECT_EQ(s.update().count(40), 2); // both arm parts
    // 350 km/h is 350 / 216 units a step: 106193 / 65536 is just above it.
    s.fighter().applied_velocity[0] = 106193;
    EXPECT_EQ(s.update().count(40), 0);
    EXPECT_EQ(s.r().breaks[0].arcs_a[0], kNoEmitter);
    EXPECT_EQ(s.r().breaks[1].arcs_a[0], kNoEmitter);
    EXPECT_NE(s.r().breaks[0].arcs_a[1], kNoEmitter);
    s.fighter().applied_velocity[0] = 106191;
    EXPECT_EQ(s.update().count(40), 2);
}

TEST(PartBreaks, APartWithoutItsPartnerMountIsSkipped)
{
    BreakScript s;
    // Part 0 needs mount 2. Its break is held, not dropped: state and timer stay as break_start
    // left them, although 20 updates would outlast state 1.
    s.fighter().combat.slots[2].present = 0;
    break_start(*s.fx, 0, 0);
    for (int n = 0; n < 20; ++n)
        EXPECT_TRUE(s.update().starts.empty());
    EXPECT_EQ(s.r().break_state[0], 1);
    EXPECT_EQ(s.r().break_timer[0], 15);
}

TEST(PartBreaks, BackPartsBreakAtTheirNodeWithinSixteen)
{
    struct Case {
        std::int32_t count, node;
        bool runs;
    };
    for (const Case c : {Case{3, 2, true}, Case{3, 3, false}, Case{100, 15, true}, Case{100, 16, false},
                         Case{INT_MAX, INT_MAX - 1, false}, Case{5, -1, false}, Case{-5, -6, false}}) {
        // The node must lie from 0 to count - 1 and also below 16, so with a count of 100 node 15
        // runs and node 16 does not. A timer of 14 shows that the part was stepped, 15 that it was
        // skipped.
        BreakScript s;
        s.fighter().pose.block_frame_counts[2] = c.count;
        s.fighter().pose.back_aimed_blocks[0] = c.node;
        break_start(*s.fx, 0, 2);
        s.update();
        EXPECT_EQ(s.r().break_timer[2], c.runs ? 14 : 15) << c.count << "," << c.node;
    }
}

TEST(PartBreaks, PhaseThreeShowsBrokenPartsArcing)
{
    BreakScript s;
    s.world->battle_phase = 3;
    // The flag alone puts part 1 into the arcing state, with no break_start before it.
    s.fighter().combat.broken[1] = 1;
    s.update();
    EXPECT_EQ(s.r().break_state[1], 4);
    EXPECT_EQ(s.r().break_state[0], 0);
}

TEST(PartBreaks, ADeadFighterStopsEveryBreakEmitter)
{
    BreakScript s;
    break_start(*s.fx, 0, 0);
    s.update();
    s.fighter().combat.alive = 0;
    s.update();
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(s.r().breaks[0].arcs_a[j], kNoEmitter);
        // Death leaves -1 here, not the 10 set when state 1 runs out, and the state itself does
        // not advance.
        EXPECT_EQ(s.r().breaks[0].delays_a[j], -1);
    }
    EXPECT_EQ(s.r().break_state[0], 1);
}

TEST(PartBreaks, TheDeveloperSwitchStartsOneBreakAtItsUpdate)
{
    BreakScript s;
    // Fighter 2 needs the same mounts, or its break would be held at 15. The switch names fighter
    // 2, part 1 and update 60; start and first step share that update, hence 14.
    s.world->fighters[2] = s.world->fighters[0];
    ::setenv("GRAVELSTORM_DEV_BREAK", "2,1,60", 1);
    for (std::int64_t u = 0; u < 70; ++u) {
        s.fx->update_count = u;
        break_fx_update(*s.fx, *s.world, s.recorder.seam());
        if (u == 59) {
            EXPECT_EQ(s.fx->fighters[2].break_state[1], 0);
        }
        if (u == 60) {
            EXPECT_EQ(s.fx->fighters[2].break_timer[1], 14);
        }
    }
    ::unsetenv("GRAVELSTORM_DEV_BREAK");
    // Updates 60 to 69 are ten steps, and 15 - 10 = 5. A second start would have set the timer
    // back to 15.
    EXPECT_EQ(s.fx->fighters[2].break_timer[1], 5); // started once only
    EXPECT_EQ(s.fx->fighters[0].break_state[1], 0);
}

TEST(PartBreaks, TheFollowerLeansAlongItsMount)
{
    const std::unique_ptr<FxState> state = effects_state_create();
    FxState& fx = *state;
    fx_reset(fx, 0, 0);
    FxStartRecorder recorder;
    Mat4 p = kMat4Identity;
    p[12] = 1.0f;
    Mat4 q = kMat4Identity;
    q[12] = 3.0f;
    EmitterHandle h = kNoEmitter;
    Vec3f offset;
    EXPECT_TRUE(break_follow(fx, h, offset, p, q, 2, false, recorder.seam()));
    ASSERT_EQ(recorder.sets(), std::vector<std::int32_t>{39});
    // Draws from state 0: 38, 7719, 21238 (z, y, x), each r * (1 / 32767) * 2 - 1.
    const float k = 3.0518509e-05f;
    // The first draw goes to z: 38 * k * 2 - 1 is about -0.998, an offset of about -0.0998.
    // Drawing the axes in another order would change it.
    const float rz = 38.0f * k * 2.0f - 1.0f;
    EXPECT_FLOAT_EQ(offset.z, 0.1f * rz);
    const Emitter* e = emitter_get(fx.emitter_system, h);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->matrix[0], 0.7f * 2.0f);
    EXPECT_FLOAT_EQ(e->matrix[12], 1.0f + offset.x);
    EXPECT_EQ(e->matrix[5], 1.0f);
    // An ended follower is reported by a false result and a cleared handle, and this call leaves
    // no new one in its place.
    fx_recorder_retire(fx, h);
    EXPECT_FALSE(break_follow(fx, h, offset, p, q, 2, false, recorder.seam()));
    EXPECT_EQ(h, kNoEmitter);
}

} // namespace
