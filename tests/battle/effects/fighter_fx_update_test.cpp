/*
 * Drives fighter_fx_update with scripted fighter states and checks which effect sets it starts.
 * FighterFxScript owns an effects state, a world and a recorder whose seam notes the starts. A
 * test sets the attach points and flags first, then calls update once per simulated step. Since
 * effects hang on the change from the previous step's state, most scripts begin with an update in
 * state 0. Timers, handles and contact bits in fx->fighters carry over between updates and are
 * checked directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/effects/fighter_fx_speed.h"
#include "battle/effects/fighter_fx_update.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_start_recorder.h"
#include "battle/effects/fx_state.h"

namespace {

// Fighter 0 present in a freshly reset effects state, with nothing started yet.
struct FighterFxScript {
    std::unique_ptr<FxState> fx = effects_state_create();
    std::unique_ptr<World> world = fx_recorder_world();
    FxStartRecorder recorder;

    FighterFxScript()
    {
        // The reset comes before any update, so each script begins with no previous motion state.
        fx_reset(*fx, 1, 0);
        FighterSlot& f = fighter();
        f.in_use = 1;
        f.leg_class = 3; // group 1
    }

    FighterSlot& fighter() { return world->fighters[0]; }

    // Coordinates are 16.16 fixed point, 65536 being 1.0. x is k + 1, so point 15 lies at 16.0 and
    // a position tells which point it came from.
    void point(int k, std::int32_t kind = 0)
    {
        FighterPose::AttachPoint& p = fighter().pose.attach_points[k];
        p.kind = kind;
        p.position[0] = (k + 1) * 65536;
        p.position[1] = 2 * 65536;
        p.position[2] = 0;
    }

    // All six foot points, 14 to 19, are filled whatever the count, so the count alone decides how
    // many feet are handled.
    void feet(std::int32_t count)
    {
        fighter().pose.attach_count = count;
        for (int k = 14; k < 20; ++k)
            point(k, 4);
    }

    // One update in motion state s; the recorder's starts of this update only.
    FxStartRecorder& update(std::int32_t s, std::int32_t contact = 0)
    {
        fighter().move_state = s;
        fx->fighters[0].contact_bits = contact;
        // The same recorder is returned again and again; a reference kept from an earlier update
        // shows the latest one's starts.
        recorder.starts.clear();
        fighter_fx_update(*fx, *world, recorder.seam());
        return recorder;
    }
};

TEST(FighterFxUpdate, TheFirstUpdateAfterAResetReportsNoTransition)
{
    struct Case {
        std::int32_t state;
        std::int32_t set; // what the transition would start
    };
    // State 4 uses nozzle points 4 and 5, states 2 and 3 exhaust points 8 to 12.
    for (const Case c : {Case{4, 23}, Case{2, 17}, Case{3, 18}}) {
        FighterFxScript s;
        s.point(4);
        s.point(5);
        for (int k = 8; k <= 12; ++k)
            s.point(k);
        EXPECT_EQ(s.update(c.state).count(c.set), 0) << c.state;
        // Going back to 0 gives the next update a known previous state, so that one is a true
        // transition.
        EXPECT_EQ(s.update(0).count(c.set), 0) << c.state;
        const int expected = c.state == 4 ? 2 : 5; // two nozzles, five exhausts
        EXPECT_EQ(s.update(c.state).count(c.set), expected) << c.state;
    }
}

TEST(FighterFxUpdate, FootCountNineHandlesSixFeetAndZeroNone)
{
    struct Case {
        std::int32_t count;
        int landings;
    };
    // The count is held within 0 to 6: 9 and INT_MAX give six feet, -3 gives none.
    for (const Case c : {Case{9, 6}, Case{6, 6}, Case{2, 2}, Case{0, 0}, Case{-3, 0}, Case{INT_MAX, 6}}) {
        FighterFxScript s;
        // Row 0 is the motion state, column 1 the leg group.
        s.fx->tables.foot_landings[0][1] = 7;
        s.feet(c.count);
        // One contact bit for each of the six feet, so feet past the count are left out by the
        // count and not for want of contact.
        EXPECT_EQ(s.update(0, 0x3f).count(7), c.landings) << c.count;
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(s.fx->fighters[0].foot_seen[k], k < c.landings) << c.count << " foot " << k;
    }
}

TEST(FighterFxUpdate, ALandingStartsTheTableSetWithItsOffset)
{
    FighterFxScript s;
    s.fx->tables.foot_landings[5][1] = 11;
    s.feet(2);
    // Contact bit 1 is foot 1, so foot 0 stays silent although it is there.
    const FxStartRecorder& r = s.update(5, 0x2);
    ASSERT_EQ(r.sets(), std::vector<std::int32_t>{11});
    EXPECT_EQ(r.starts[0].position, (Vec3f{16.0f, 2.0f, 0.0f})); // foot 1 is model point 15
    const Emitter* e = emitter_get(s.fx->emitter_system, r.starts[0].handle);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->offset.x, 16.0f);
    EXPECT_FLOAT_EQ(e->offset.y, 4.8f);
    EXPECT_EQ(e->offset.z, 0.0f);
    // The bits are used up by the update; left set, they would report the same landing again.
    EXPECT_EQ(s.fx->fighters[0].contact_bits, 0);
}

TEST(FighterFxUpdate, HostileMotionStatesStartNoLanding)
{
    // Neither negative states nor those from 15 up may select a landing row, the extremes of the
    // type included.
    for (const std::int32_t state : {-1, -100, INT_MIN, 15, 16, INT_MAX}) {
        FighterFxScript s;
        // With 9 in all cells, any row picked by mistake would show up as a start of set 9.
        for (auto& row : s.fx->tables.foot_landings)
            for (std::int32_t& set : row)
                set = 9;
        s.feet(6);
        EXPECT_EQ(s.update(state, -1).count(9), 0) << state;
        // The second time the hostile value is also the previous state.
        EXPECT_EQ(s.update(state, -1).count(9), 0) << state;
    }
}

TEST(FighterFxUpdate, GroundSpeedMustExceedThirtyFive)
{
    // Speeds worked out in 32-bit float arithmetic by hand (Python struct): (1139, 10558) is
    // exactly 35.0; 10619 and 10620 alone are either side of it.
    EXPECT_EQ(fighter_fx_ground_speed(1139, 10558), 35.0f);
    struct Case {
        std::int32_t vx, vz;
        int skids;
    };
    // Exactly 35.0 starts nothing. 10620 in either direction starts one skid for each of the two
    // feet, so the sign doesn't matter.
    for (const Case c : {Case{1139, 10558, 0}, Case{10619, 0, 0}, Case{10620, 0, 2}, Case{0, -10620, 2}}) {
        FighterFxScript s;
        s.fighter().leg_class = 1; // group 0, not class 0
        s.fighter().grounded = 1;
        s.fighter().applied_velocity[0] = c.vx;
        s.fighter().applied_velocity[2] = c.vz;
        s.feet(2);
        EXPECT_EQ(s.update(6).count(32), c.skids) << c.vx << "," << c.vz;
    }
}

TEST(FighterFxUpdate, TheExhaustAfterADashRunsSetNineteenOnItsSixthToThirtyFourthUpdate)
{
    FighterFxScript s;
    s.point(9); // exhaust 1 only
    s.update(0);
    // The first dash update starts set 17 and the timer; set 19 follows on updates 6 to 34, 29 in
    // all, and the timer is back at -1 by the 40th.
    for (int n = 1; n <= 40; ++n) {
        const FxStartRecorder& r = s.update(2);
        EXPECT_EQ(r.count(19), n >= 6 && n <= 34 ? 1 : 0) << "update " << n;
        EXPECT_EQ(r.count(17), n == 1 ? 1 : 0) << "update " << n;
    }
    EXPECT_EQ(s.fx->fighters[0].exhaust_timers[1], -1);
}

TEST(FighterFxUpdate, LeavingADashStopsTheTimerAndStartsTheStopBurst)
{
    FighterFxScript s;
    s.point(9);
    s.fighter().grounded = 1;
    s.update(0);
    // One update in state 3 leaves the exhaust timer running, so the step back to 0 has something
    // to stop.
    s.update(3);
    const FxStartRecorder& r = s.update(0);
    EXPECT_EQ(r.sets(), std::vector<std::int32_t>{25});
    EXPECT_EQ(s.fx->fighters[0].exhaust_timers[1], -1);
    EXPECT_EQ(s.fx->fighters[0].settle_timer, 10);
}

TEST(FighterFxUpdate, BodyClassOneSkipsTheFirstExhaust)
{
    FighterFxScript s;
    s.fighter().body_class = 1;
    // Point 8 is the first exhaust and is dropped for this body class, which leaves the single
    // start from point 10.
    s.point(8);
    s.point(10);
    s.update(0);
    EXPECT_EQ(s.update(2).count(17), 1);
}

TEST(FighterFxUpdate, TakeOffLiftAndAirEvents)
{
    FighterFxScript s;
    for (int k = 4; k <= 7; ++k)
        s.point(k);
    // The steps below build on each other: take-off, staying, lift and falling each need the state
    // the one before left.
    s.update(0);
    EXPECT_EQ(s.update(4).sets(), (std::vector<std::int32_t>{23, 23}));
    EXPECT_TRUE(s.update(4).starts.empty()); // staying in state 4
    s.fighter().in_jump = 1;
    EXPECT_EQ(s.update(4).sets(), (std::vector<std::int32_t>{24, 24}));
    EXPECT_EQ(s.fx->fighters[0].flame_emitters[0], kNoEmitter);
    s.fighter().vertical_accel = -1;
    EXPECT_EQ(s.update(6).sets(), (std::vector<std::int32_t>{24, 24})); // falling: side 1 only
    EXPECT_EQ(s.fx->fighters[0].air_timer, 1);
    EXPECT_NE(s.fx->fighters[0].flame_emitters[1], kNoEmitter);
    EXPECT_EQ(s.fx->fighters[0].flame_emitters[0], kNoEmitter);
}

TEST(FighterFxUpdate, AnAbsentFighterKillsItsWreckAndForgetsItsFeet)
{
    FighterFxScript s;
    s.feet(3);
    s.update(0);
    FxStartRecorder& r = s.recorder;
    // Called directly to get a live emitter and a valid handle without having to wreck the fighter
    // through play.
    const EmitterHandle wreck = FxStartRecorder::record(&r, s.fx->emitter_system, 52, {}, {});
    s.fx->fighters[0].wreck_emitters[0] = wreck;
    s.fx->fighters[0].wrecked = true;
    s.fighter().in_use = 0;
    // Three contacts are pending, to show that they are dropped along with the fighter.
    s.update(0, 0x7);
    EXPECT_EQ(emitter_get(s.fx->emitter_system, wreck), nullptr);
    EXPECT_EQ(s.fx->fighters[0].wreck_emitters[0], kNoEmitter);
    EXPECT_FALSE(s.fx->fighters[0].wrecked);
    EXPECT_FALSE(s.fx->fighters[0].active);
    EXPECT_FALSE(s.fx->fighters[0].foot_seen[0]);
    EXPECT_EQ(s.fx->fighters[0].contact_bits, 0);
}

// A handle whose slot another emitter took since is dropped like one of an idle slot, so the
// foot dust starts again instead of waiting on an emitter that is not its own.
TEST(FighterFxUpdate, AHandleOfAReusedSlotIsDropped)
{
    FighterFxScript s;
    s.feet(1);
    // At 0 the dust of foot 0 is due on the next update.
    s.fx->fighters[0].dust_timers[0] = 0;
    EXPECT_EQ(s.update(0).count(26), 1);
    const EmitterHandle dust = s.fx->fighters[0].dust_emitters[0];
    ASSERT_NE(dust, kNoEmitter);
    // Imitates the pool going round once: same slot, but a serial 144 higher, so the stored handle
    // no longer matches.
    s.fx->emitter_system.pool[emitter_handle_slot(dust)].serial += EmitterSystem::kEmitters;
    // This update only drops the handle; the dust starts on the one after.
    s.update(0);
    EXPECT_EQ(s.fx->fighters[0].dust_emitters[0], kNoEmitter);
    EXPECT_EQ(s.update(0).count(26), 1);
    EXPECT_NE(s.fx->fighters[0].dust_emitters[0], kNoEmitter);
}

TEST(FighterFxUpdate, TheHoverBlastOfTheThirdLegGroup)
{
    FighterFxScript s;
    s.fighter().leg_class = 7;
    s.fighter().grounded = 1;
    // Eleven grounded updates pass without a start; the twelfth brings the first blast.
    for (int n = 0; n < 11; ++n)
        EXPECT_EQ(s.update(0).count(30), 0) << n;
    EXPECT_EQ(s.update(0).count(30), 1);
    EXPECT_EQ(s.update(5).count(30), 3); // the first one lives on
}

TEST(FighterFxUpdate, NothingWithoutBattleData)
{
    FighterFxScript s;
    // Without battle data the update must leave the fighter inactive even though it is in use.
    s.world->battle_data.reset();
    s.point(4);
    s.update(0);
    EXPECT_FALSE(s.fx->fighters[0].active);
}

TEST(FighterFxUpdate, TheTraceLine)
{
    FighterFxScript s;
    s.world->step_count = 77;
    // With fighter 0 absent, the captured text can only hold fighter 1's line.
    s.world->fighters[0].in_use = 0;
    FighterSlot& f = s.world->fighters[1];
    f.in_use = 1;
    f.pose.attach_points[9].kind = 0;
    f.pose.attach_count = 3;
    f.move_state = 0;
    // Records state 0 as the previous state while tracing is still off, so the next update is a
    // take-off.
    fighter_fx_update(*s.fx, *s.world, s.recorder.seam());
    f.move_state = 4;
    // Feet 0 and 2. Shifted up by 10 that is 0x1400, and with 0x0a it makes the 140a of the line.
    s.fx->fighters[1].contact_bits = 0x5;
    s.fx->switches.trace = true; // as the fight's first step reads GRAVELSTORM_FX_TRACE
    testing::internal::CaptureStdout();
    fighter_fx_update(*s.fx, *s.world, s.recorder.seam());
    fighter_fx_update(*s.fx, *s.world, s.recorder.seam()); // event word 0: no line
    const std::string out = testing::internal::GetCapturedStdout();
    // 0x0a take-off and foot dust, feet 0 and 2 at bit 10.
    EXPECT_EQ(out, "fx step 77 fighter 1: events 140a state 4 attachments yes feet 3\n");
}

} // namespace
