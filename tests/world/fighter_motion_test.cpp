/*
 * Drives one fighter through fighter_tick against a small hand-made BattleData and checks its
 * state tick by tick. A Scene builds the fighter from motion_data, puts it standing or falling at
 * a point, and feeds it one pad per tick. After a tick it folds a hash of the whole FighterSlot
 * into a running stream. Three tests compare that stream with a stored value, so a change in any
 * hashed byte on any tick shows up, even where no field is checked by name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "collision_fixture.h"
#include "world/battle_data.h"
#include "world/fighter_locomotion.h"
#include "world/fighter_mobility.h"
#include "world/fighter_tick.h"
#include "world/pad_controls.h"

namespace {

constexpr std::int32_t kOne = 65536;

std::uint64_t fold(std::uint64_t h, std::uint64_t v)
{
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
}

// Hashes the raw bytes in 8-byte words, so the result depends on the struct's layout as well as
// its values: adding, moving or resizing a field can change the stored streams with no change in
// motion. If the size were not a multiple of 8, the last few bytes would be left out.
std::uint64_t fighter_hash(const FighterSlot& f)
{
    unsigned char bytes[sizeof(FighterSlot)];
    std::memcpy(bytes, static_cast<const void*>(&f), sizeof bytes);
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i + 8 <= sizeof bytes; i += 8) {
        std::uint64_t v = 0;
        std::memcpy(&v, bytes + i, 8);
        h = fold(h, v);
    }
    return h;
}

BattleTuneCurve flat(std::int32_t v)
{
    return BattleTuneCurve{v, 0, 0, 0, -1};
}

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
    // Must be the record for leg.geometry above: fighter_mobility turns geometry 3 into leg class
    // 3, and the timing rows are filled in on that class.
    LegClassRecord& c = d->leg_classes[3];
    c.radius = kOne;
    const auto row = [](std::int32_t a, std::int32_t b, std::int32_t e) {
        return MotionTimingRow{0, a * kOne, b * kOne, e * kOne};
    };
    for (int s = 0; s < LegClassRecord::kMotionSlots; ++s) {
        c.timing[s] = row(8, 30, 40);
    }
    // These rows differ from the common 8, 30, 40 and have to come after the loop, which would
    // otherwise overwrite them.
    c.timing[10] = row(12, 30, 40);
    c.timing[11] = row(4, 20, 110);
    c.timing[28] = row(0, 60, 60);
    // Slot 27 is left all zero: a missing timing row.
    c.timing[27] = MotionTimingRow{};
    return d;
}

struct Scene {
    std::shared_ptr<BattleData> data = motion_data();
    FighterSlot f{};
    std::int64_t step = 0;
    std::uint64_t stream = 0xCBF29CE484222325ull;

    Scene(fixed::Vec3 at, bool grounded)
    {
        FighterBuildRecord build{};
        // Body and leg are indexes into the one-entry lists of motion_data; -1 leaves a chip,
        // weapon or option slot empty.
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
            // The start time 4.0 equals the first time in timing row 11, so the fighter begins
            // past that point of the fall; keep the two in step.
            fighter_set_motion(f, *data, 11, kMoveFall, 2, 4 * kOne);
        }
    }

    void tick(const SeatPad& pad)
    {
        FighterTickInput in;
        in.pad = &pad;
        static const SeatAdjust kNone{};
        in.adjust = &kNone;
        // The first tick runs as step 0, and the counter is never reset within a scene.
        in.step = step++;
        fighter_tick(f, *data, in);
        // Folding after the tick makes the stream depend on the number and order of ticks, so an
        // extra tick or another loop length in a test needs a new stored value.
        stream = fold(stream, fighter_hash(f));
    }
};

SeatPad stick(std::int16_t forward)
{
    SeatPad p{};
    p.stick1_y = forward;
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
    Scene idle({10 * kOne, 0, 10 * kOne}, true);
    int events = 0;
    for (int i = 0; i < 1900; ++i) {
        idle.tick(SeatPad{});
        events += (idle.f.tick_events & 0x200000000ull) != 0 ? 1 : 0;
        // Cleared by hand so that a bit left set can't be counted twice. With the event due at
        // ticks 900 and 1800, 1900 ticks give 2.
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
    EXPECT_EQ(s.stream, 0x156849fa07c57df3ull) << std::hex << s.stream;
}

TEST(FighterMotion, RunHeldRunsAtOnce)
{
    Scene s({-20 * kOne, 0, 30 * kOne}, true);
    SeatPad p = stick(32767);
    // 64 is the pad bit that the identity button map puts in slot 5. With it held the run is there
    // by the second tick, against index 33 in WalkThenRun.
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
    // The press lasts one tick; later ticks send the same button as held alone, so the jump starts
    // once and isn't asked for again.
    press.pressed = 8192;
    s.tick(press);
    EXPECT_EQ(s.f.move_state, kMoveJump);
    int left = -1;
    SeatPad hold{};
    hold.held = 8192;
    // Starts at 1 because the press was tick 0, so left is the tick index at which the feet leave
    // the ground. The bound of 200 stops the loop if the fighter never returns to standing.
    for (int i = 1; i < 200 && s.f.move_state != kMoveStand; ++i) {
        s.tick(hold);
        if (left < 0 && s.f.grounded == 0) {
            left = i;
        }
    }
    EXPECT_EQ(left, 9);
    EXPECT_EQ(s.f.grounded, 1);
    EXPECT_EQ(s.f.position[1], 0);
    EXPECT_EQ(s.stream, 0x4ae08607632ed76eull) << std::hex << s.stream;
}

TEST(FighterMotion, FallAndLandOnTheRamp)
{
    Scene s({-40 * kOne, 14 * kOne, 0}, false);
    s.f.thrust_cut = 1; // jump pressed again in the air: no thrust until landing
    std::int32_t vy = s.f.velocity[1];
    bool landed = false;
    for (int i = 0; i < 60 && !landed; ++i) {
        s.tick(SeatPad{});
        // Leaves before the velocity check, since the constant fall step of -3122 (about -0.048)
        // holds for ticks that end in the air and not for the one that touches the ramp.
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
    EXPECT_EQ(s.stream, 0xc1371462d6b45a23ull) << std::hex << s.stream;
}

} // namespace
