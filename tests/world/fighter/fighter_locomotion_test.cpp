#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "world/collision/collision_fixture.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/fighter_mobility.h"
#include "world/fighter/fighter_tick.h"
#include "world/fighter/pad_controls.h"
#include "world/fixed/fixed_point.h"
#include "world/support/flat_curve.h"
#include "world/support/golden_stream.h"
#include "world/world.h"

namespace {

using fixed::kOne;

std::shared_ptr<BattleData> motion_data()
{
    auto d = std::make_shared<BattleData>();
    d->collision = make_collision_fixture();
    d->core.bodies.push_back({1, flat(20 * kOne)});
    BattleLegRow leg;
    leg.geometry = 3;
    leg.speed = flat(120 * kOne);
    leg.jump = flat(12 * kOne);
    leg.turn_deg = flat(3 * kOne);
    leg.weight = flat(20 * kOne);
    leg.capacity = flat(100 * kOne);
    leg.landing = flat(30 * kOne);
    leg.dodge_ground = flat(kOne);
    leg.dodge_air = flat(kOne / 2);
    leg.slide_decay = 60000;
    d->core.legs.push_back(leg);
    LegClassRecord& c = d->leg_classes[3];
    c.radius = kOne;
    const auto row = [](std::int32_t a, std::int32_t b, std::int32_t e) {
        return MotionTimingRow{0, a * kOne, b * kOne, e * kOne};
    };
    for (int s = 0; s < LegClassRecord::kMotionSlots; ++s) {
        c.timing[s] = row(8, 30, 40);
    }
    c.timing[10] = row(12, 30, 40);
    c.timing[11] = row(4, 20, 110);
    c.timing[28] = row(0, 60, 60);
    // Slot 27 is left all zero: a missing timing row.
    c.timing[27] = MotionTimingRow{};
    return d;
}

// One fighter in slot 0 of an otherwise empty World, so that the golden streams are
// taken with the world hash.
struct Scene {
    std::shared_ptr<BattleData> data = motion_data();
    std::unique_ptr<World> world = std::make_unique<World>();
    FighterSlot& f = world->fighters[0];
    std::int64_t step = 0;
    GoldenStream golden;

    bool record = true;

    Scene(fixed::Vec3 at, bool grounded, bool record_steps = true) : record(record_steps)
    {
        FighterBuildRecord build{};
        build.body = 0;
        build.leg = 0;
        build.chip = -1;
        for (std::int32_t& w : build.weapons) {
            w = -1;
        }
        for (std::int32_t& o : build.options) {
            o = -1;
        }
        f.in_use = 1;
        f.seat = 0;
        f.control_flags = 0; // preferred control
        const std::int32_t buttons[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        init_pad_button_map(buttons, f.button_map);
        fighter_mobility(f, *data, build);
        f.head_height = 3 * kOne;
        f.position[0] = at.x;
        f.position[1] = at.y;
        f.position[2] = at.z;
        f.grounded = grounded ? 1 : 0;
        f.combat.alive = 1;
        if (grounded) {
            fighter_set_motion(f, *data, 28, kMoveStand, 0, 0);
        } else {
            fighter_set_motion(f, *data, 11, kMoveFall, 2, 4 * kOne);
        }
    }

    void tick(const SeatPad& pad)
    {
        FighterTickInput in;
        in.pad = &pad;
        static const SeatAdjust kNone{};
        in.adjust = &kNone;
        in.step = step++;
        fighter_tick(f, *data, in);
        world->step_count = step;
        if (record) {
            golden.add(*world);
        }
    }
};

SeatPad stick(std::int16_t forward)
{
    SeatPad p{};
    p.left_y = forward;
    return p;
}

TEST(FighterMotion, StandingStill)
{
    Scene s({10 * kOne, 0, 10 * kOne}, true);
    for (int i = 0; i < 30; ++i) {
        s.tick(SeatPad{});
        EXPECT_EQ(s.f.grounded, 1);
        EXPECT_EQ(s.f.position[1], 0);
        EXPECT_EQ(s.f.velocity[0], 0);
        EXPECT_EQ(s.f.velocity[1], 0);
        EXPECT_EQ(s.f.move_state, kMoveStand);
    }
    // Without input the idle counter runs; 900 ticks set the idle event once.
    Scene idle({10 * kOne, 0, 10 * kOne}, true, false);
    int events = 0;
    for (int i = 0; i < 1900; ++i) {
        idle.tick(SeatPad{});
        events += (idle.f.tick_events & 0x200000000ull) != 0 ? 1 : 0;
        idle.f.tick_events = 0;
    }
    EXPECT_EQ(events, 2);
}

TEST(FighterMotion, WalkThenRun)
{
    Scene s({-20 * kOne, 0, 30 * kOne}, true);
    int first_run = -1;
    for (int i = 0; i < 80; ++i) {
        s.tick(stick(32767));
        if (first_run < 0 && s.f.move_state == kMoveRun) {
            first_run = i;
        }
        if (i < 5) {
            EXPECT_EQ(s.f.move_state, kMoveWalk) << i;
        }
        EXPECT_EQ(s.f.grounded, 1) << i;
    }
    // One tick to start walking, 32 counted ticks, then the run starts.
    EXPECT_EQ(first_run, 33);
    EXPECT_GT(s.f.position[2], 30 * kOne); // heading 0 walks along +z
    // Per-step hash streams, kept as regression goldens.
    EXPECT_TRUE(s.golden.matches(0x2541f1a1f8cb93b3ull));
}

TEST(FighterMotion, RunHeldRunsAtOnce)
{
    Scene s({-20 * kOne, 0, 30 * kOne}, true);
    SeatPad p = stick(32767);
    p.held = 64;
    s.tick(p);
    s.tick(p);
    EXPECT_EQ(s.f.move_state, kMoveRun);
}

TEST(FighterMotion, JumpFromStanding)
{
    Scene s({10 * kOne, 0, 10 * kOne}, true);
    SeatPad press{};
    press.held = 8192;
    press.pressed = 8192;
    s.tick(press);
    EXPECT_EQ(s.f.move_state, kMoveJump);
    int left = -1;
    SeatPad hold{};
    hold.held = 8192;
    for (int i = 1; i < 200 && s.f.move_state != kMoveStand; ++i) {
        s.tick(hold);
        if (left < 0 && s.f.grounded == 0) {
            left = i;
        }
    }
    EXPECT_EQ(left, 9);
    EXPECT_EQ(s.f.grounded, 1);
    EXPECT_EQ(s.f.position[1], 0);
    EXPECT_TRUE(s.golden.matches(0x4376444880196d11ull));
}

TEST(FighterMotion, FallAndLandOnTheRamp)
{
    Scene s({-40 * kOne, 14 * kOne, 0}, false);
    s.f.thrust_cut = 1; // jump pressed again in the air: no thrust until landing
    std::int32_t vy = s.f.velocity[1];
    bool landed = false;
    for (int i = 0; i < 60 && !landed; ++i) {
        s.tick(SeatPad{});
        if (s.f.grounded != 0) {
            landed = true;
            break;
        }
        EXPECT_EQ(s.f.velocity[1] - vy, -3122) << i;
        vy = s.f.velocity[1];
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(s.f.landed, 0); // the landing clip starts on the next tick
    for (int i = 0; i < 3; ++i) {
        s.tick(SeatPad{});
    }
    EXPECT_EQ(s.f.move_state, kMoveFall);
    EXPECT_EQ(s.f.move_phase, 3);
    EXPECT_NEAR(s.f.position[1] / 65536.0, 10.0, 0.1);
    EXPECT_TRUE(s.golden.matches(0xf0be55896b6b56b2ull));
}

} // namespace

namespace {

constexpr std::uint16_t kPadRun = 64;
constexpr std::uint16_t kPadDashPlus = 16384;  // buttons 0x10
constexpr std::uint16_t kPadDashMinus = 32768; // buttons 0x20

// Rounds to 16 fractional bits, halves away from zero.
std::int32_t round16(std::int64_t v)
{
    return static_cast<std::int32_t>(v >= 0 ? (v + 0x8000) >> 16 : -((-v + 0x8000) >> 16));
}

// Rounded integer square root.
std::int64_t rounded_isqrt(std::int64_t n)
{
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) {
        --r;
    }
    while ((r + 1) * (r + 1) <= n) {
        ++r;
    }
    return n > r * r + r ? r + 1 : r;
}

SeatPad held(std::uint16_t buttons, std::int16_t forward = 0)
{
    SeatPad p = stick(forward);
    p.held = buttons;
    return p;
}

TEST(FighterMotion, GroundDashPhases)
{
    struct Case {
        const char* what;
        std::uint16_t button;
        std::int32_t motion;
        std::int32_t phase_a, phase_b, phase_end;
        int loop_tick;  // first tick in phase 2 (the clock reads tick + 1)
        int leave_tick; // first tick in phase 3
        int stand_tick; // first tick standing again
        int side;       // sign of the move along x at heading 0
        std::uint64_t golden;
    };
    const Case cases[] = {
        // Whole ticks: (ceil(8) + 1) / 2 x 2 = 8.
        {"plus, even loop start", kPadDashPlus, 13, 8 * kOne, 30 * kOne, 40 * kOne, 7, 29, 39, -1,
         0xfa18fea1eff127bcull},
        // ceil(7.5) = 8: (8 + 1) / 2 x 2 = 8.
        {"minus, half-tick loop start", kPadDashMinus, 14, 7 * kOne + kOne / 2, 20 * kOne, 26 * kOne, 7, 19,
         25, 1, 0x64865cdef3375931ull},
        // ceil(9) = 9: (9 + 1) / 2 x 2 = 10.
        {"plus, odd loop start", kPadDashPlus, 13, 9 * kOne, 16 * kOne, 24 * kOne, 9, 15, 23, -1,
         0x9782e47250a84d7dull},
        // ceil(4.25) = 5: (5 + 1) / 2 x 2 = 6.
        {"minus, quarter-tick loop start", kPadDashMinus, 14, 4 * kOne + kOne / 4, 12 * kOne, 18 * kOne, 5,
         11, 17, 1, 0xda001a550d423eccull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s({0, 0, 10 * kOne}, true);
        s.data->leg_classes[3].timing[c.motion] = MotionTimingRow{0, c.phase_a, c.phase_b, c.phase_end};
        // Standing still: the dash speed is the side speed alone, kept at 0.9975.
        const std::int32_t start_x = round16(std::int64_t{c.side} * s.f.dodge_ground * 65371);
        std::int32_t dodge_x = start_x;
        for (int tick = 0; tick <= c.stand_tick; ++tick) {
            s.tick(tick == 0 ? held(c.button) : SeatPad{});
            const std::int32_t clock = (tick + 1) * kOne;
            if (tick == 0) {
                EXPECT_EQ(s.f.dodge_velocity[0], start_x);
                EXPECT_EQ(s.f.dodge_velocity[2], 0);
                EXPECT_EQ(s.f.dodge_timer, 819200u); // 12.5
                EXPECT_EQ(s.f.motion_looped, 0);
            }
            if (tick > c.loop_tick && tick <= c.leave_tick) {
                dodge_x = static_cast<std::int32_t>(std::int64_t{dodge_x} * 65207 / 65536);
            }
            if (tick < c.stand_tick) {
                ASSERT_EQ(s.f.move_state, kMoveDash) << tick;
                EXPECT_EQ(s.f.motion, c.motion) << tick;
                EXPECT_EQ(s.f.motion_time, static_cast<std::uint32_t>(clock)) << tick;
                const std::int32_t phase = tick < c.loop_tick ? 1 : tick < c.leave_tick ? 2 : 3;
                EXPECT_EQ(s.f.move_phase, phase) << tick;
                EXPECT_EQ(s.f.dash_phase_flag, phase == 2 ? 1 : 0) << tick;
                EXPECT_EQ(s.f.grounded, 1) << tick;
            } else {
                EXPECT_EQ(s.f.move_state, kMoveStand);
                EXPECT_EQ(s.f.motion, 28);
                EXPECT_EQ(s.f.move_phase, 0);
            }
        }
        EXPECT_EQ(s.f.dodge_velocity[0], dodge_x);
        EXPECT_EQ(s.f.dodge_velocity[2], 0);
        if (c.side < 0) {
            EXPECT_LT(s.f.position[0], 0);
        } else {
            EXPECT_GT(s.f.position[0], 0);
        }
        EXPECT_EQ(s.f.position[2], 10 * kOne);
        EXPECT_TRUE(s.golden.matches(c.golden));
    }
}

TEST(FighterMotion, DashIgnoredWhileHitOrLunging)
{
    struct Case {
        const char* what;
        std::int32_t motion, state;
    };
    const Case cases[] = {
        {"hit reaction", 17, kMoveHit},
        {"melee lunge", 10, kMoveLunge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s({0, 0, 10 * kOne}, true);
        s.tick(SeatPad{}); // stand once so that the dash is allowed from the pre-step on
        s.f.combat.stagger_timer = 100 * kOne;
        fighter_set_motion(s.f, *s.data, c.motion, c.state, 1, 0);
        s.tick(held(kPadDashPlus));
        EXPECT_EQ(s.f.move_state, c.state);
        EXPECT_EQ(s.f.motion, c.motion);
        EXPECT_EQ(s.f.dodge_velocity[0], 0);
        EXPECT_EQ(s.f.dodge_timer, 0u);
    }
}

TEST(FighterMotion, SlideStopAfterLetGo)
{
    struct Case {
        const char* what;
        std::uint16_t buttons; // held while moving
        std::int32_t moving_state;
        std::int32_t stop_events; // move_events of the let-go tick
        int stand_ticks;          // ticks standing between the let-go and the slide stop
        int entry_time;           // slide clock on entry: standing still advances its clock once
        std::uint64_t golden;
    };
    const Case cases[] = {
        {"from a run", kPadRun, kMoveRun, 0x200, 0, 0, 0xf8035b0bd59d66a1ull},
        {"from a walk", 0, kMoveWalk, 0, 1, 1, 0xbb28b3d874c71a10ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s({-20 * kOne, 0, -60 * kOne}, true);
        s.data->leg_classes[3].timing[27] = MotionTimingRow{0, 0, 40 * kOne, 40 * kOne};
        // Move until the clip has reached its loop, well clear of the loop end.
        int moved = 0;
        for (; moved < 200 && !(s.f.move_state == c.moving_state && s.f.motion_looped != 0); ++moved) {
            s.tick(held(c.buttons, 32767));
        }
        ASSERT_EQ(s.f.move_state, c.moving_state);
        ASSERT_EQ(s.f.motion_looped, 1);
        for (int i = 0; i < 4; ++i) {
            s.tick(held(c.buttons, 32767));
        }
        ASSERT_EQ(s.f.move_state, c.moving_state);
        ASSERT_NE(s.f.last_velocity[2], 0);

        // Let go: the carry is the slide gain times the last velocity.
        const std::int32_t last_x = s.f.last_velocity[0];
        const std::int32_t last_z = s.f.last_velocity[2];
        s.tick(SeatPad{});
        EXPECT_EQ(s.f.move_events & 0x200, c.stop_events) << s.f.move_events;
        std::int64_t carry_x = round16(std::int64_t{s.f.slide_gain} * last_x);
        std::int64_t carry_z = round16(std::int64_t{s.f.slide_gain} * last_z);
        EXPECT_EQ(s.f.carry_velocity[0], carry_x);
        EXPECT_EQ(s.f.carry_velocity[1], 0);
        EXPECT_EQ(s.f.carry_velocity[2], carry_z);
        for (int i = 0; i < c.stand_ticks; ++i) {
            EXPECT_EQ(s.f.move_state, kMoveStand);
            s.tick(SeatPad{});
        }
        EXPECT_EQ(s.f.move_state, kMoveSlideStop);
        EXPECT_EQ(s.f.motion, 27);
        EXPECT_EQ(s.f.move_phase, 1);
        EXPECT_EQ(s.f.motion_time, static_cast<std::uint32_t>(c.entry_time * kOne));

        // Each slide tick keeps slide_root of the carry until it falls below the limit.
        int slide_ticks = 0;
        while (rounded_isqrt(carry_x * carry_x + carry_z * carry_z) >= s.f.slide_limit) {
            carry_x = carry_x * s.f.slide_root / 65536;
            carry_z = carry_z * s.f.slide_root / 65536;
            s.tick(SeatPad{});
            ++slide_ticks;
            ASSERT_EQ(s.f.move_state, kMoveSlideStop) << slide_ticks;
            EXPECT_EQ(s.f.sliding, 1) << slide_ticks;
            EXPECT_EQ(s.f.carry_velocity[0], carry_x) << slide_ticks;
            EXPECT_EQ(s.f.carry_velocity[2], carry_z) << slide_ticks;
            EXPECT_EQ(s.f.motion_time, static_cast<std::uint32_t>((c.entry_time + slide_ticks) * kOne))
                << slide_ticks;
        }
        EXPECT_GT(slide_ticks, 0);
        s.tick(SeatPad{});
        EXPECT_EQ(s.f.move_state, kMoveStand);
        EXPECT_EQ(s.f.motion, 28);
        EXPECT_EQ(s.f.sliding, 0);
        EXPECT_EQ(s.f.motion_looped, 0);
        EXPECT_EQ(s.f.carry_velocity[0], 0);
        EXPECT_EQ(s.f.carry_velocity[2], 0);
        s.tick(SeatPad{});
        EXPECT_EQ(s.f.move_state, kMoveStand);
        EXPECT_TRUE(s.golden.matches(c.golden)) << " after " << moved << " + " << slide_ticks;
    }
}

TEST(FighterMotion, AirDashVelocityOverOneTick)
{
    // An airborne dash at heading 0 with the thrust cut (each air step falls by 0.0408), no stick:
    // the loop decays the dash speed by 65207 / 65536, sets the whole velocity to it turned by the
    // heading (its y, 0, taking the place of the fall speed) and takes one air step; the tail decays
    // the velocity by 62173 / 65536 into push and then takes two air steps (drag 65043 / 65536 each).
    struct Case {
        const char* what;
        std::int32_t phase;
        std::int32_t velocity[3]; // after the tick
        std::int32_t push[3];
    };
    const Case cases[] = {
        // x: 40000 -> 39799 (loop decay) -> 39499 (drag); y: 0 - 2676.
        {"loop", 2, {39499, -2676, -19749}, {-300, -2676, 150}},
        // x: 40000 -> 37947 (tail decay) -> 37661 -> 37377; y: 1000 - 2 x 2676.
        {"tail", 3, {37377, -4352, -18688}, {-2623, -5352, 1312}},
    };
    const auto data = motion_data();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FighterSlot f{};
        f.leg_class = 3;
        fighter_set_motion(f, *data, 15, kMoveDash, c.phase, 11 * kOne); // slot 15: 8, 30, 40
        f.grounded = 0;
        f.thrust_cut = 1;
        f.dodge_velocity[0] = 40000;
        f.dodge_velocity[2] = -20000;
        f.velocity[0] = 40000;
        f.velocity[1] = 1000;
        f.velocity[2] = -20000;
        fighter_locomotion(f, *data, 0);
        EXPECT_EQ(f.move_state, kMoveDash);
        EXPECT_EQ(f.move_phase, c.phase);
        EXPECT_EQ(f.motion_time, static_cast<std::uint32_t>(12 * kOne));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(f.velocity[k], c.velocity[k]) << k;
            EXPECT_EQ(f.push[k], c.push[k]) << k;
        }
    }
}

TEST(FighterMotion, AirborneCrouchTakesTheAirStep)
{
    // A fighter that left the ground during the jump's crouch (clock 0 -> 1.0, launch only past
    // 9.0), heading 0, thrust cut, jump released, no stick: with no jump delay it takes the air
    // step (y 1000 - 2676, x and z x 65043 / 65536 toward zero), with a delay it only counts it down.
    struct Case {
        std::int32_t delay;
        std::int32_t delay_after;
        std::int32_t velocity[3];
        std::int32_t push[3];
    };
    const Case cases[] = {
        {0, 0, {39699, -1676, -19849}, {-301, -2676, 151}},
        {1, 0, {40000, 1000, -20000}, {0, 0, 0}},
    };
    const auto data = motion_data();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        FighterSlot f{};
        f.leg_class = 3;
        fighter_set_motion(f, *data, 10, kMoveJump, 1, 0);
        f.grounded = 0;
        f.thrust_cut = 1;
        f.jump_delay = c.delay;
        f.velocity[0] = 40000;
        f.velocity[1] = 1000;
        f.velocity[2] = -20000;
        fighter_locomotion(f, *data, 0);
        EXPECT_EQ(f.move_state, kMoveJump);
        EXPECT_EQ(f.move_phase, 1);
        EXPECT_EQ(f.motion_time, static_cast<std::uint32_t>(kOne));
        EXPECT_EQ(f.jump_delay, c.delay_after);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(f.velocity[k], c.velocity[k]) << k;
            EXPECT_EQ(f.push[k], c.push[k]) << k;
        }
    }
}

} // namespace
