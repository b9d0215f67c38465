/*
 * Checks the steps that prepare a fighter and its stage: mobility figures from a build, pad input
 * turned into sticks and button bits, motion curve sampling, and the loaders for stage collision
 * and fighter assets. The tests share no state and mostly run tables of cases through one
 * function, with small builders such as mobility_data and curve making the input. Expected values
 * are 16.16 fixed point, where kOne is 1.0, or 32-bit angles where 2^32 is a full turn. Several
 * cases reuse one output object on purpose, to show what a call overwrites and what it leaves
 * alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "world/data/battle_data.h"
#include "world/core_pack_fixture.h"
#include "world_loaders/fighter_assets.h"
#include "world/fighter/fighter_mobility.h"
#include "world/fighter/pad_controls.h"
#include "world_loaders/stage_collision.h"
#include "world/fighter/track_sample.h"
#include "world_loaders/motion_set_sampling.h"

namespace {

constexpr std::int32_t kOne = 65536;

TEST(FighterMobility, FactorMatchesTheModel)
{
    struct Case {
        std::int32_t base, total, capacity, tune, factor;
    };
    // The included rows fill Case by position, so the order of its fields has to match them.
    const Case cases[] = {
#include "mobility_expected.inc"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobility_factor(c.base, c.total, c.capacity, c.tune), c.factor)
            << c.base << " " << c.total << " " << c.capacity << " " << c.tune;
    }
}

BattleTuneCurve flat(std::int32_t v)
{
    return BattleTuneCurve{v, 0, 0, 0, -1};
}

// Builds one body and one leg that carry half the weight each, so the build's total equals the
// weight argument as long as that is even.
BattleData mobility_data(std::int32_t geometry, std::int32_t turn_deg, std::int32_t weight,
                         std::int32_t capacity)
{
    BattleData d;
    d.core.bodies.push_back({2, flat(weight / 2)});
    BattleLegRow leg;
    leg.geometry = geometry;
    leg.speed = flat(100 * kOne);
    leg.jump = flat(10 * kOne);
    leg.turn_deg = flat(turn_deg);
    leg.weight = flat(weight / 2);
    leg.capacity = flat(capacity);
    leg.dodge_ground = flat(3 * kOne);
    leg.dodge_air = flat(2 * kOne);
    leg.slide_decay = 4 * kOne;
    d.core.legs.push_back(leg);
    for (int i = 0; i < LegClassRecord::kClasses; ++i) {
        // A different radius per class lets a test tell from leg_radius which class record was
        // picked: class 3 gives 4 x 4096 = 16384.
        d.leg_classes[i].radius = (i + 1) * 4096;
    }
    return d;
}

TEST(FighterMobility, BuildsTable)
{
    FighterBuildRecord build{};
    build.body = 0;
    build.leg = 0;
    build.chip = -1;
    for (int k = 0; k < 4; ++k) {
        build.weapons[k] = -1;
    }
    for (std::int32_t& o : build.options) {
        o = -1;
    }
    struct Case {
        const char* what;
        std::int32_t geometry, turn_deg, weight, capacity, seat;
        std::int32_t leg_class, leg_kind, walk_rate, turn_rate, speed_cap;
    };
    // Turn rates are angles per tick: 30 degrees is 2^32 / 12, or 357913942. The overloaded and
    // no-turn rows land on the lower limit 1193119, about 0.1 degree, and 120 degrees is cut to
    // 90, which the degree conversion makes 0x40000001. The speed cap is four walk steps worked
    // out before rounding, so 60682 and not 4 x 15170 = 60680; a seat of -1 takes 0.7 of it,
    // 42477. Geometry 25 falls back to class 0.
    const Case cases[] = {
        // Weight equal to the base, within capacity: factor 1.0, walk = 50 / 216.
        {"plain", 3, 30 * kOne, 40 * kOne, 100 * kOne, 0, 3, 5, 15170, 357913942, 60682},
        {"pilot cap", 3, 30 * kOne, 40 * kOne, 100 * kOne, -1, 3, 5, 15170, 357913942, 42477},
        // Twice as heavy as the capacity: factor / 1024, so the minimum walk step.
        {"overloaded", 8, 30 * kOne, 40 * kOne, 20 * kOne, 0, 8, 4, 3034, 1193119, 12136},
        {"no turn", 3, 0, 40 * kOne, 100 * kOne, 0, 3, 5, 15170, 1193119, 60682},
        {"wide turn", 3, 120 * kOne, 40 * kOne, 100 * kOne, 0, 3, 5, 15170, 0x40000001, 60682},
        {"unknown geometry", 25, 30 * kOne, 40 * kOne, 100 * kOne, 0, 0, 0, 15170, 357913942, 60682},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BattleData d = mobility_data(c.geometry, c.turn_deg, c.weight, c.capacity);
        FighterSlot f{};
        f.seat = c.seat;
        fighter_mobility(f, d, build);
        EXPECT_EQ(f.leg_class, c.leg_class);
        EXPECT_EQ(f.leg_kind, c.leg_kind);
        EXPECT_EQ(f.body_class, 2);
        EXPECT_EQ(f.leg_radius, (c.leg_class + 1) * 4096);
        EXPECT_EQ(f.walk_rate, c.walk_rate);
        EXPECT_EQ(f.turn_rate, c.turn_rate);
        EXPECT_EQ(f.air_turn_rate, c.turn_rate);
        EXPECT_EQ(f.speed_cap, c.speed_cap);
        // The square root of slide_decay, which mobility_data sets to 4.0.
        EXPECT_EQ(f.slide_root, 2 * kOne);
        EXPECT_EQ(f.slide_gain, 87381); // 2 x 2 / 3
        EXPECT_GE(f.jump_power, 163840);
        // Half the jump speed, rounded up when it is odd: a speed of 5 would launch at 3.
        EXPECT_EQ(f.jump_launch, (f.jump_speed + 1) / 2);
    }

    // Without legs only the classes and the radius are set.
    BattleData d = mobility_data(3, 0, 0, 0);
    // build.leg is still 0 here, so the index points past the end of an empty list. The call has
    // to notice that, use class 0 for the radius and return before it reaches the rates; the 77
    // put in walk_rate beforehand shows that it was not written.
    d.core.legs.clear();
    FighterSlot f{};
    f.walk_rate = 77;
    fighter_mobility(f, d, build);
    EXPECT_EQ(f.leg_class, 0);
    EXPECT_EQ(f.body_class, 2);
    EXPECT_EQ(f.leg_radius, 4096);
    EXPECT_EQ(f.walk_rate, 77);
}

TEST(PadControls, StickResponse)
{
    struct Case {
        std::int32_t raw, up, down;
    };
    // The figures fit a dead zone of one hundredth of full scale, 327.67, with the rest stretched
    // to 1.0: 16384 gives (16384 - 327.67) / 32439.33 x 65536 = 32438. Full negative deflection is
    // -32768, one step more than the positive side has, and it isn't clamped, hence -65538. No row
    // falls on an exact half, so both roundings agree.
    const Case cases[] = {
        {0, 0, 0},
        {327, 0, 0},
        {-327, 0, 0},
        {328, 1, 1},
        {32767, kOne, kOne},
        {-32768, -65538, -65538},
        {16384, 32438, 32438},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stick_response(c.raw, StickRounding::kHalfUp), c.up) << c.raw;
        EXPECT_EQ(stick_response(c.raw, StickRounding::kHalfDown), c.down) << c.raw;
    }
}

TEST(PadControls, ButtonMapAndBits)
{
    const std::int32_t indices[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    std::uint16_t map[11];
    init_pad_button_map(indices, map);
    const std::uint16_t expected[11] = {256, 512, 1024, 2048, 8192, 64, 16384, 32768, 4096, 1, 2};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(map[i], expected[i]) << i;
    }
    // Indexes outside 0 to 7 give an empty mask, so a slot set up that way matches no button.
    const std::int32_t odd[8] = {8, -1, 2, 3, 4, 5, 6, 7};
    init_pad_button_map(odd, map);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[1], 0);

    FighterSlot f{};
    init_pad_button_map(indices, f.button_map);
    f.control_flags = 0; // preferred
    SeatPad pad{};
    const SeatAdjust none{};
    struct Case {
        std::uint16_t held, pressed;
        std::uint32_t bits;
    };
    // The columns are held and pressed masks, and a row shows which of the two an action reads.
    // 8192 in both gives 0x6, two bits from one button, while 256 as pressed alone gives nothing
    // because its action looks at held. The same slot is used throughout, so a bit left over from
    // the row before would fail the exact comparison.
    const Case cases[] = {
        {256, 0, 0x40},     {512 | 1024, 0, 0x180}, {8192, 8192, 0x6}, {64, 0, 0x1},
        {16384, 0, 0x10},   {32768, 0, 0x20},       {0, 4096, 0x8},    {0, 1, 0x400},
        {0, 2 | 8, 0x1800}, {0, 4, 0x2000},         {0x80, 0, 0x4000}, {0, 256, 0},
    };
    for (const Case& c : cases) {
        pad.held = c.held;
        pad.pressed = c.pressed;
        fighter_pad_controls(f, pad, none, false);
        EXPECT_EQ(f.buttons, c.bits) << c.held << " " << c.pressed;
    }
    // Frozen: nothing, whatever the pad says, and the flick state is untouched.
    pad.held = 0xFFFF;
    pad.stick1_y = 30000;
    // Values other than the zero defaults, so that a frozen call which reset or advanced the flick
    // would be seen.
    f.flick_state = 3;
    f.flick_timer = 5;
    fighter_pad_controls(f, pad, none, true);
    EXPECT_EQ(f.buttons, 0u);
    EXPECT_EQ(f.stick_forward, 0);
    EXPECT_EQ(f.flick_state, 3);
    EXPECT_EQ(f.flick_timer, 5);
}

TEST(PadControls, DoubleFlickAndSources)
{
    FighterSlot f{};
    f.control_flags = 1; // standard, double flick on
    const SeatAdjust none{};
    struct Tick {
        std::int16_t x1;
        std::int32_t state, timer;
        std::uint32_t bits;
    };
    // Push plus, release, push plus again: one 0x10; holding does not repeat it.
    const Tick ticks[] = {
        {20000, 1, 9, 0},    {20000, 1, 8, 0},     {0, 2, 9, 0},     {0, 2, 8, 0},
        {20000, 0, 9, 0x10}, {20000, 1, 9, 0},     {20000, 1, 8, 0}, {-20000, 3, 9, 0},
        {0, 4, 9, 0},        {-20000, 0, 9, 0x20}, {0, 0, 8, 0},
    };
    SeatPad pad{};
    for (const Tick& t : ticks) {
        pad.stick1_x = t.x1;
        fighter_pad_controls(f, pad, none, false);
        EXPECT_EQ(f.flick_state, t.state);
        EXPECT_EQ(f.flick_timer, t.timer);
        EXPECT_EQ(f.buttons & 0x30u, t.bits);
    }
    // The window runs out: back to idle with the timer at 10.
    f.flick_state = 2;
    f.flick_timer = 0;
    pad.stick1_x = 0;
    fighter_pad_controls(f, pad, none, false);
    EXPECT_EQ(f.flick_state, 0);
    EXPECT_EQ(f.flick_timer, 10);

    // Standard control on the ground: turn from stick 2, side from stick 1; in a jump the
    // side axis is stick 2 with a second dead zone.
    pad = SeatPad{};
    pad.stick1_x = 32767;
    pad.stick2_x = -32767;
    pad.stick2_y = 32767;
    f.control_flags = 1 | 4;
    fighter_pad_controls(f, pad, none, false);
    EXPECT_EQ(f.stick_turn, -kOne);
    EXPECT_EQ(f.stick_side, kOne);
    EXPECT_EQ(f.stick_aim, kOne);
    f.in_jump = 1;
    fighter_pad_controls(f, pad, none, false);
    EXPECT_EQ(f.stick_turn, -kOne);
    EXPECT_EQ(f.stick_side, -65536);
    // in_jump is still 1 from the step above, and the pad is unchanged. With the same stick2_y the
    // aim now comes out as -1.0 where it was 1.0.
    f.control_flags = 2; // preferred, view reversed
    const SeatAdjust adjust{kOne / 2, kOne / 4};
    fighter_pad_controls(f, pad, adjust, false);
    EXPECT_EQ(f.stick_turn, kOne);
    EXPECT_EQ(f.stick_side, -kOne / 2);
    EXPECT_EQ(f.stick_aim, -kOne);
}

// Keys are the end times of the segments, the first of which starts at time 0, so a full linear
// curve has one value more than it has keys. Curves with tangents hold two or three numbers per
// key point in place of one.
MotionCurve curve(std::int32_t kind, std::vector<std::uint16_t> keys, std::vector<std::int32_t> values)
{
    MotionCurve c;
    c.kind = kind;
    c.keys = std::move(keys);
    c.values = std::move(values);
    c.present = 1;
    return c;
}

TEST(TrackSample, KindsAndSegments)
{
    struct Case {
        const char* what;
        MotionCurve c;
        std::int32_t t;
        std::int32_t value;
    };
    // Smooth early is 10 x (3 x 0.2^2 - 2 x 0.2^3) = 1.04, which is 68157 in 16.16; the
    // fixed-point steps lose one unit. Past the last key the last segment carries on: 30 + 0.5 x
    // 20 = 40. A missing end value counts as 0, so halfway from 10 to 0 gives 5. A step curve
    // holds the value at the start of its segment, and a constant one reads the first value, or 0
    // if there is none.
    const Case cases[] = {
        {"linear mid", curve(0x4000, {10}, {0, 10 * kOne}), 5 * kOne, 5 * kOne},
        {"smooth mid", curve(0x6000, {10}, {0, 10 * kOne}), 5 * kOne, 5 * kOne},
        {"smooth early", curve(0x6000, {10}, {0, 10 * kOne}), 2 * kOne, 68156},
        {"at a key", curve(0x4000, {10, 20}, {0, 10 * kOne, 30 * kOne}), 10 * kOne, 10 * kOne},
        {"second segment", curve(0x4000, {10, 20}, {0, 10 * kOne, 30 * kOne}), 15 * kOne, 20 * kOne},
        {"after the last key", curve(0x4000, {10, 20}, {0, 10 * kOne, 30 * kOne}), 25 * kOne, 40 * kOne},
        {"end block missing", curve(0x4000, {10, 20}, {0, 10 * kOne}), 15 * kOne, 5 * kOne},
        {"step", curve(0x2000, {10, 20}, {7, 8, 9}), 15 * kOne, 8},
        {"constant", curve(0, {10, 20}, {7, 8, 9}), 15 * kOne, 7},
        {"constant of nothing", curve(0, {}, {}), 15 * kOne, 0},
        {"no keys", curve(0x4000, {}, {3 * kOne}), 15 * kOne, 3 * kOne},
        {"one tangent, flat", curve(0x8000, {10}, {0, 0, 10 * kOne, 0}), 5 * kOne, 5 * kOne},
        {"two tangents, flat", curve(0xC000, {10}, {0, 0, 0, 10 * kOne, 0, 0}), 5 * kOne, 5 * kOne},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(track_sample(c.c, c.t), c.value) << c.what;
    }
    MotionCurve absent = curve(0x4000, {10}, {0, 10 * kOne});
    // An absent curve samples as 0 even though its keys and values are filled in.
    absent.present = 0;
    EXPECT_EQ(track_sample(absent, 5 * kOne), 0);

    MotionChannel f;
    f.kind = 0x4000;
    f.present = 1;
    f.times = {10};
    f.values = {0.0f, 10.0f};
    EXPECT_FLOAT_EQ(sample_track(f, 5.0f), 5.0f);
    f.kind = 0x6000;
    EXPECT_NEAR(sample_track(f, 2.0f), 1.04f, 1e-5);
    // One value each for an exact conversion, for rounding (-0.00001 x 65536 = -0.66 becomes -1)
    // and for saturation, as 40000 is beyond the 16.16 range.
    f.values = {1.5f, -0.00001f, 40000.0f};
    const MotionCurve fixed_curve = motion_curve_from_float(f);
    EXPECT_EQ(fixed_curve.values, (std::vector<std::int32_t>{98304, -1, 2147483647}));
    EXPECT_EQ(fixed_curve.keys, f.times);

    MotionSet set;
    // Slot 0 names clip 1, slot 1 has no clip, slot 2 names a clip past the two that exist, and
    // slot 3 is past this list. The last three have to give null instead of an index out of range.
    set.slot_clips = {1, -1, 5};
    set.clips.resize(2);
    set.clips[1].resize(3);
    EXPECT_EQ(motion_set_clip(set, 0), &set.clips[1]);
    EXPECT_EQ(motion_set_clip(set, 1), nullptr);
    EXPECT_EQ(motion_set_clip(set, 2), nullptr);
    EXPECT_EQ(motion_set_clip(set, 3), nullptr);
    EXPECT_EQ(clip_track(motion_set_clip(set, 0), 2), &set.clips[1][2]);
    EXPECT_EQ(clip_track(motion_set_clip(set, 0), 3), nullptr);
    EXPECT_EQ(clip_track(nullptr, 0), nullptr);
    BattleData d;
    // The id 9 appears twice, and the search has to return the first of them.
    d.fighter_models = {{4}, {9}, {9}};
    EXPECT_EQ(fighter_asset_find(d, 9), &d.fighter_models[1]);
    EXPECT_EQ(fighter_asset_find(d, 5), nullptr);
}

TEST(StageCollision, Loading)
{
    CollisionGrid entry;
    entry.asset = 17;
    entry.cells.assign(4096, -1);
    // One short of 32 x 32. The load must refuse it and leave loaded at 0, which is what tells an
    // unusable grid from a good one.
    entry.floor_cells.assign(1023, -1);
    BattleCollisionGrid grid;
    std::string error;
    EXPECT_FALSE(load_stage_collision(grid, entry, error));
    EXPECT_EQ(error, "the cell arrays aren't 32 x 4 x 32 and 32 x 32");
    EXPECT_EQ(grid.loaded, 0);

    entry.floor_cells.assign(1024, -1);
    entry.cell[0] = 1.5f;
    entry.cell[1] = -1.5f;
    // Exactly half a 16.16 unit, here and with a minus sign in centre[0]; halves round away from
    // zero, to 1 and -1.
    entry.cell[2] = 0.5f / 65536;
    entry.centre[0] = -0.5f / 65536;
    entry.centre[1] = 40000.0f;
    entry.centre[2] = -40000.0f;
    CollisionTriangle t{};
    t.normal[1] = 1.0f;
    t.surface = 1003;
    entry.triangles = {t};
    entry.floor_triangles = {t, t};
    entry.refs = {0, -1};
    // The missing surface bits are reported on stderr and do not fail the load. The capture has to
    // start before the call, and the text is compared whole, newline included.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(load_stage_collision(grid, entry, error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "collision grid 17: no surface bits (run gs_extract --only collision)\n");
    EXPECT_EQ(grid.cell, (fixed::Vec3{98304, -98304, 1}));
    EXPECT_EQ(grid.centre, (fixed::Vec3{-1, 2147483647, -2147483647 - 1}));
    ASSERT_EQ(grid.triangles.size(), 1u);
    EXPECT_EQ(grid.triangles[0].normal.y, kOne);
    EXPECT_EQ(grid.triangles[0].type, 1003);
    EXPECT_EQ(grid.floor_triangles.size(), 2u);
    EXPECT_EQ(grid.refs, entry.refs);
    EXPECT_EQ(grid.loaded, 1);
}

TEST(FighterAssets, TableForms)
{
    std::string motions = "(leg-motions";
    for (int i = 0; i < 21; ++i) {
        motions += " " + std::to_string(100 + i);
    }
    motions += ")";
    // Leg 2 gets ten timing rows, so its last, all sevens, lands in slot 9. Some entries test what
    // is passed over: leg 21, radius index -1 and the unknown model-list form must not stop the
    // load. Radius index 0x14 checks that hexadecimal is read, as class 20.
    const std::string text =
        motions + "\n(motion-timing (leg 2 (1 1.0 2.0 3.0) (0 4 5 6) (2 0.5 1.5 2.5) (0 0 0 0) (0 0 0 0)"
                  " (0 0 0 0) (0 0 0 0) (0 0 0 0) (0 0 0 0) (7 7 7 7)) (leg 21 (9 9 9 9)))\n"
                  "(leg-radius (0 9 3.5) (1 9 -1) (2 9 0.5) (0x14 9 1.25) (-1 9 1))\n"
                  "(leg-root-motion (2 1.5 2.5))\n"
                  "(leg-attachments (leg 2 77 (1 2 3 4 5 6 7) (0.5 0 0 1 0 0 0)))\n"
                  "(model-list (whatever))\n";
    CorePackFixture fx;
    std::string error;
    ASSERT_TRUE(fx.write({{"fighter_assets.sexp", text}}, error)) << error;
    BattleData d;
    // Filled in before loading to show two different rules: a timing list replaces all the slots
    // of its leg, while attachments are written just for the entries given.
    d.leg_classes[2].timing[20].phase_end = 99;
    d.leg_classes[2].attachments[5].selector = 42;
    std::vector<std::int32_t> legs;
    ASSERT_TRUE(load_fighter_assets(d, fx.pack, legs, error)) << error;
    EXPECT_EQ(legs.size(), 21u);
    EXPECT_EQ(legs[20], 120);
    const LegClassRecord& c = d.leg_classes[2];
    EXPECT_EQ(c.timing[0].enabled, 1);
    EXPECT_EQ(c.timing[0].phase_b, 2 * kOne);
    EXPECT_EQ(c.timing[2].phase_a, kOne / 2);
    EXPECT_EQ(c.timing[9].enabled, 7);
    EXPECT_EQ(c.timing[20].phase_end, 0); // slots past the row's end become zero
    // The file says 3.5, and the radius is limited to 2.0; the -1 for class 1 is raised to 0 in
    // the same way.
    EXPECT_EQ(d.leg_classes[0].radius, 0x20000);
    EXPECT_EQ(d.leg_classes[1].radius, 0);
    EXPECT_EQ(c.radius, 0x8000);
    EXPECT_EQ(d.leg_classes[20].radius, 81920);
    EXPECT_EQ(c.root_walk, 98304);
    EXPECT_EQ(c.root_run, 163840);
    // The seven numbers of an attachment are three for a, one selector and three for b, so the 3,
    // 4 and 7 checked here mark where each part ends.
    EXPECT_EQ(c.attachments[0].a[2], 3 * kOne);
    EXPECT_EQ(c.attachments[0].selector, 4);
    EXPECT_EQ(c.attachments[0].b[2], 7 * kOne);
    EXPECT_EQ(c.attachments[1].a[0], kOne / 2);
    EXPECT_EQ(c.attachments[5].selector, 42); // untouched

    struct Bad {
        const char* what;
        std::string text;
    };
    std::string short_motions = "(leg-motions";
    for (int i = 0; i < 20; ++i) {
        short_motions += " 1";
    }
    short_motions += ")";
    // Each text lacks one required piece. Twenty leg motions instead of 21 are refused with the
    // same message as a missing radius or root-motion form, so the message alone doesn't tell
    // which piece was short.
    const Bad bad[] = {
        {"no radius", motions + "(leg-root-motion)"},
        {"no root motion", motions + "(leg-radius)"},
        {"twenty motions", short_motions + "(leg-radius)(leg-root-motion)"},
    };
    for (const Bad& b : bad) {
        CorePackFixture bfx;
        ASSERT_TRUE(bfx.write({{"fighter_assets.sexp", b.text}}, error)) << error;
        std::vector<std::int32_t> l;
        EXPECT_FALSE(load_fighter_assets(d, bfx.pack, l, error)) << b.what;
        EXPECT_EQ(error, "tables/fighter_assets.sexp has no leg-radius or leg-root-motion: run gs_extract "
                         "--only fighters");
    }
    CorePackFixture empty;
    ASSERT_TRUE(empty.write({{"other.sexp", "(x)"}}, error)) << error;
    EXPECT_FALSE(load_fighter_assets(d, empty.pack, legs, error));
    EXPECT_NE(error.find("fighter_assets.sexp"), std::string::npos);
}

} // namespace
