/*
 * Drives the craft's simulation without any drawing: sky_craft_init binds it to a route from the
 * stage tables, and each sky_craft_tick moves it one step. A tick places the craft on the current
 * curve segment at t, builds its matrix from the distance just travelled, and lets the segment
 * number set the tilt state. The propeller, light and screens run on their own counters beside the
 * flight. Tests often skip long flights by writing segment, t, tilt or state between init and the
 * next tick. The previous_ fields matter as much as the current ones, since a frame is blended
 * between the two.
 */
#include "battle/scene/sky_craft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "world/stage/stage_prop_tables.h"

namespace {

#include "battle/scene/sky_craft_expected.inc"

constexpr std::int32_t kSkySelector = 3;

// Route 0 is left empty and route 1 has two segments, so a test can reach the empty one by
// changing the index alone. The count becomes the craft's segment limit and may be larger than the
// number of segments in the route.
StagePropTables sky_tables(std::int32_t count)
{
    StagePropTables tables;
    StagePropTables::Route route(2);
    std::memcpy(route[0].points, kSkyRoute[0], sizeof route[0].points);
    std::memcpy(route[1].points, kSkyRoute[1], sizeof route[1].points);
    tables.routes = {StagePropTables::Route{}, route};
    tables.sky_route_index[kSkySelector] = 1;
    tables.sky_route_last_segment[kSkySelector] = count;
    return tables;
}

TEST(SkyCraft, InitStartsAtTheRoutesFirstPoint)
{
    const StagePropTables tables = sky_tables(1);
    SkyCraft craft;
    // Stale values go in first, so the zeros expected below prove that init resets them.
    craft.segment = 9;
    craft.tilt = 2.0f;
    sky_craft_init(craft, tables, kSkySelector);
    EXPECT_EQ(craft.route, 1);
    EXPECT_EQ(craft.segment_limit, 1);
    EXPECT_EQ(craft.segment, 0);
    EXPECT_EQ(craft.tilt, 0.0f);
    EXPECT_EQ(craft.light, 1.0f);
    EXPECT_EQ(craft.screen_on, 1);
    EXPECT_EQ(craft.refresh, 1);
    for (int a = 0; a < 3; ++a) {
        // Route points are integers in 1/65536 units: 98304 would become 1.5.
        EXPECT_EQ(craft.position[a], float(kSkyRoute[0][0][a]) / 65536.0f);
        // Previous equals current after init, so the first blended frame does not sweep in from
        // somewhere else.
        EXPECT_EQ(craft.previous_position[a], craft.position[a]);
    }
    const Mat4 identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(craft.current, identity);
    EXPECT_EQ(craft.previous, identity);
}

TEST(SkyCraft, PositionsFollowTheBezierModel)
{
    const StagePropTables tables = sky_tables(1);
    SkyCraft craft;
    sky_craft_init(craft, tables, kSkySelector);
    int tick = 0;
    for (const SkyRow& row : kSkyRows) {
        // The tick count carries over from row to row, so the rows must be in rising tick order.
        while (tick < row.tick) {
            sky_craft_tick(craft, tables);
            ++tick;
        }
        SCOPED_TRACE("tick " + std::to_string(tick));
        EXPECT_EQ(craft.segment, row.segment);
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(craft.position[a], row.position[a], 1e-4f);
    }
}

TEST(SkyCraft, TransformFacesAlongTheLevelTravel)
{
    const StagePropTables tables = sky_tables(1);
    SkyCraft craft;
    sky_craft_init(craft, tables, kSkySelector);
    sky_craft_tick(craft, tables); // at the start point: no travel yet
    // With no travel the direction has length zero. The first three columns are then expected to
    // be all 0, where a plain division by the length would give NaN.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(craft.current[std::size_t(i)], 0.0f) << i;
    EXPECT_EQ(craft.current[15], 1.0f);
    const Mat4 first = craft.current;
    for (int i = 0; i < 200; ++i)
        sky_craft_tick(craft, tables);
    // The difference covers the last tick alone. Height is left out because the craft turns but
    // does not pitch with the climb.
    const float dx = craft.position[0] - craft.previous_position[0];
    const float dz = craft.position[2] - craft.previous_position[2];
    const float n = std::sqrt(dx * dx + dz * dz);
    const Mat4& m = craft.current;
    // The third column points against the travel, so the model's front is -z: a step of (0, 0, -1)
    // gives m[0] = 1 and m[10] = 1, the unrotated pose.
    EXPECT_NEAR(m[0], -dz / n, 1e-6f);
    EXPECT_EQ(m[1], 0.0f);
    EXPECT_NEAR(m[2], dx / n, 1e-6f);
    EXPECT_EQ(m[5], 1.0f);
    EXPECT_NEAR(m[8], -dx / n, 1e-6f);
    EXPECT_NEAR(m[10], -dz / n, 1e-6f);
    EXPECT_EQ(m[12], craft.position[0]);
    EXPECT_EQ(m[13], craft.position[1]);
    EXPECT_EQ(m[14], craft.position[2]);
    EXPECT_NE(first, m);
}

TEST(SkyCraft, SegmentsRunToTheCountValueOnTheLastSegment)
{
    // A count of 40 on a two-segment route: segments 2 to 40 fly the last one.
    const StagePropTables tables = sky_tables(40);
    SkyCraft craft;
    sky_craft_init(craft, tables, kSkySelector);
    // 40 is the limit itself, so this is the last segment still flown before the wrap.
    craft.segment = 40;
    craft.t = 0.5f;
    sky_craft_tick(craft, tables);
    // At the middle of the curve the four weights are 1/8, 3/8, 3/8 and 1/8, so x = 3.75 + 15 - 3
    // - 0.4375 = 15.3125. The tick uses t as it finds it and advances it afterwards.
    const float u = 0.5f;
    const float expected_x =
        (u * u * u * 30.0f) + (3 * u * u * u * 40.0f) + (3 * u * u * u * -8.0f) + (u * u * u * -3.5f);
    EXPECT_NEAR(craft.position[0], expected_x, 1e-4f);
    // A t of 1 ends the segment. 41 would pass the limit, so the craft starts again at segment 0,
    // and this tick leaves t at 0.
    craft.t = 1.0f;
    sky_craft_tick(craft, tables);
    EXPECT_EQ(craft.segment, 0);
    EXPECT_EQ(craft.t, 0.0f);
}

struct SkyStateCase {
    std::int32_t entered;
    std::int32_t state; // right after the step that enters it
};

TEST(SkyCraft, SegmentsSetTheStateTable)
{
    const SkyStateCase cases[] = {{1, 0},  {3, 0},  {11, 1}, {14, 0}, {21, 1}, {26, 0},
                                  {34, 0}, {38, 0}, {52, 0}, {53, 0}, {2, 0}};
    // The limit of 60 lies above the highest segment entered, 53, so no case wraps to 0.
    const StagePropTables tables = sky_tables(60);
    for (const SkyStateCase& c : cases) {
        SCOPED_TRACE("segment " + std::to_string(c.entered));
        SkyCraft craft;
        sky_craft_init(craft, tables, kSkySelector);
        // Standing at the end of the segment before makes the next tick enter the wanted one.
        // States are set on entry, so starting inside the segment would not test this.
        craft.segment = c.entered - 1;
        craft.t = 1.0f;
        sky_craft_tick(craft, tables);
        EXPECT_EQ(craft.segment, c.entered);
        // States 2, 3 and 4 fall back to cruise at once with the tilt still 0.
        EXPECT_EQ(craft.state, c.state);
    }
    // With a tilt to lose or keep, the states set by 14, 34 and 3 stay.
    const SkyStateCase tilted[] = {{14, 2}, {26, 2}, {34, 3}, {52, 3}, {3, 4}, {38, 4}, {11, 1}};
    for (const SkyStateCase& c : tilted) {
        SCOPED_TRACE("tilted, segment " + std::to_string(c.entered));
        SkyCraft craft;
        sky_craft_init(craft, tables, kSkySelector);
        craft.segment = c.entered - 1;
        craft.t = 1.0f;
        // 0.1 lies between the two ends that would stop a state: above 0, and below the 15 degrees
        // at which state 3 lets go.
        craft.tilt = 0.1f;
        sky_craft_tick(craft, tables);
        EXPECT_EQ(craft.state, c.state);
    }
}

TEST(SkyCraft, TiltsUpToThirtyDegreesAndBackDown)
{
    const StagePropTables tables = sky_tables(60);
    SkyCraft craft;
    sky_craft_init(craft, tables, kSkySelector);
    // Entering segment 11 sets state 1, the upward tilt.
    craft.segment = 10;
    craft.t = 1.0f;
    int ticks = 0;
    sky_craft_tick(craft, tables);
    ++ticks;
    ASSERT_EQ(craft.state, 1);
    // The cap on ticks turns a tilt that never ends into a failed check instead of a hang.
    while (craft.state == 1 && ticks < 2000) {
        sky_craft_tick(craft, tables);
        ++ticks;
    }
    EXPECT_EQ(craft.state, 0);
    // 30 degrees is 0.5235988 radians. The tilt stops on the first step that reaches it, so it
    // overshoots by less than one step of 0.001.
    EXPECT_GE(craft.tilt, 0.5235988f);
    EXPECT_LT(craft.tilt, 0.5235988f + 0.001f);
    // 0.5235988 / 0.001 = 523.6, so 524 steps; the margin of one allows for float rounding in the
    // sum.
    EXPECT_NEAR(ticks, 524, 1);
    const float kept = craft.tilt;
    sky_craft_tick(craft, tables);
    // Cruising keeps the tilt, and the previous tilt catches up with it, so the blended wings come
    // to rest.
    EXPECT_EQ(craft.tilt, kept);
    EXPECT_EQ(craft.previous_tilt, kept);

    // Tilting down loses 0.001 a tick until the tilt is 0 or less, then cruises.
    craft.state = 2;
    ticks = 0;
    while (craft.state == 2 && ticks < 2000) {
        sky_craft_tick(craft, tables);
        ++ticks;
    }
    EXPECT_EQ(craft.state, 0);
    EXPECT_LE(craft.tilt, 0.0f);
    EXPECT_GT(craft.tilt, -0.001f);
    EXPECT_NEAR(ticks, 524, 1);

    // Holding: left at 15 degrees or more, kept below.
    craft.state = 3;
    craft.tilt = 0.2f;
    sky_craft_tick(craft, tables);
    EXPECT_EQ(craft.state, 3);
    EXPECT_EQ(craft.tilt, 0.2f);
    // 0.2617994 radians is 15 degrees, exactly on the limit, which already counts as reached.
    craft.tilt = 0.2617994f;
    sky_craft_tick(craft, tables);
    EXPECT_EQ(craft.state, 0);
}

TEST(SkyCraft, OffStandsStill)
{
    const StagePropTables tables = sky_tables(1);
    SkyCraft craft;
    sky_craft_init(craft, tables, kSkySelector);
    for (int i = 0; i < 10; ++i)
        sky_craft_tick(craft, tables);
    craft.state = 5;
    const SkyCraft before = craft;
    sky_craft_tick(craft, tables);
    EXPECT_EQ(craft.t, before.t);
    EXPECT_EQ(craft.position[0], before.position[0]);
    EXPECT_EQ(craft.propeller, before.propeller);
    // Even when off, a tick copies current into previous. Without that, each frame would go on
    // blending over the last movement and the craft would jitter.
    EXPECT_EQ(craft.previous, before.current);
    EXPECT_EQ(craft.previous_propeller, before.propeller);
}

TEST(SkyCraft, PropellerWrapsWithItsPreviousAngle)
{
    const StagePropTables tables = sky_tables(1);
    SkyCraft craft;
    sky_craft_init(craft, tables, kSkySelector);
    craft.propeller = 6.28f;
    sky_craft_tick(craft, tables);
    // 6.28 + 0.015 = 6.295 passes a full turn and becomes 0.0118. The previous angle drops by the
    // same turn to -0.0032, so the gap stays 0.015 and a blend does not spin almost a whole turn
    // backwards.
    EXPECT_NEAR(craft.propeller, 6.28f + 0.015f - 6.2831855f, 1e-6f);
    EXPECT_NEAR(craft.previous_propeller, 6.28f - 6.2831855f, 1e-6f);
}

TEST(SkyCraft, LightFollowsTheSineOfItsPhase)
{
    const StagePropTables tables = sky_tables(1);
    SkyCraft craft;
    sky_craft_init(craft, tables, kSkySelector);
    sky_craft_tick(craft, tables);
    // The light takes the sine before the phase advances, so it lags one step: after 100 ticks it
    // is sin(99 * 0.025) = 0.618.
    EXPECT_EQ(craft.light, 0.0f);
    EXPECT_NEAR(craft.light_phase, 0.025f, 1e-7f);
    for (int i = 0; i < 99; ++i)
        sky_craft_tick(craft, tables);
    EXPECT_NEAR(craft.light, std::sin(99 * 0.025f), 1e-4f);
    for (int i = 0; i < 200; ++i)
        sky_craft_tick(craft, tables);
    EXPECT_LT(craft.light_phase, 6.2831855f);
    // 300 steps add up to 7.5, past one full turn, which leaves about 1.2168.
    EXPECT_NEAR(craft.light_phase, 300 * 0.025f - 6.2831855f, 1e-3f);
}

TEST(SkyCraft, ScreenSwitchesEveryTwoThousandTicks)
{
    const StagePropTables tables = sky_tables(1);
    SkyCraft craft;
    sky_craft_init(craft, tables, kSkySelector);
    int flips = 0;
    int last_flip = 0;
    std::uint8_t on = craft.screen_on;
    std::int32_t textures[3] = {};
    // 6100 ticks reach the switches near 2000, 4000 and 6000 but not a fourth one.
    for (int tick = 1; tick <= 6100; ++tick) {
        sky_craft_tick(craft, tables);
        if (craft.screen_on != on) {
            if (flips > 0) {
                EXPECT_NEAR(tick - last_flip, 2000, 2);
            }
            // The screens start on, so they come on again at odd flip counts: the second switch
            // has flips = 1 and fills entry 0. The bound keeps the index inside the array.
            if (craft.screen_on != 0 && flips / 2 < 3)
                textures[flips / 2] = craft.screen_texture;
            last_flip = tick;
            on = craft.screen_on;
            ++flips;
        }
        // Each tick must ask for a redraw by itself, so the flag is cleared here as a draw would
        // do.
        ASSERT_EQ(craft.refresh, 1);
        craft.refresh = 0;
    }
    EXPECT_EQ(flips, 3);
    EXPECT_NEAR(last_flip, 6000, 3);
    EXPECT_EQ(craft.screen_on, 0);
    EXPECT_EQ(textures[0], 1); // off after 2000, on with the next texture after 4000
    EXPECT_LT(craft.screen_scroll, 1.0f);
}

struct SkyBadRoute {
    const char* name;
    std::int32_t index;
    const char* message;
};

TEST(SkyCraft, BadRoutesStandStillAndAreReportedOnce)
{
    // The tables hold two routes, so 7 and -3 are out of range, while 0 exists but is empty and
    // gets its own message.
    const SkyBadRoute cases[] = {
        {"an empty route", 0, "sky craft: route 0 has no segments\n"},
        {"past the table", 7, "sky craft: route 7 is not in the stage tables\n"},
        {"negative", -3, "sky craft: route -3 is not in the stage tables\n"},
    };
    for (const SkyBadRoute& c : cases) {
        SCOPED_TRACE(c.name);
        StagePropTables tables = sky_tables(1);
        tables.sky_route_index[kSkySelector] = c.index;
        SkyCraft craft;
        // Capture starts before init, so the report is caught whichever call prints it. The exact
        // compare after 1500 ticks fails on a second report.
        testing::internal::CaptureStderr();
        sky_craft_init(craft, tables, kSkySelector);
        for (int i = 0; i < 1500; ++i)
            sky_craft_tick(craft, tables);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(craft.position[0], 0.0f);
        EXPECT_EQ(craft.segment, 0); // it still counts its segments
        // Without a route only the flight stops; the propeller goes on turning.
        EXPECT_GT(craft.propeller, 0.0f);
    }
}

TEST(SkyCraft, SelectorPastTheTablesFliesNoRoute)
{
    const StagePropTables tables = sky_tables(1);
    SkyCraft craft;
    testing::internal::CaptureStderr();
    // Selector 8 has no table entry. The craft gets route -1 and then takes the same path as any
    // other route out of range.
    sky_craft_init(craft, tables, 8);
    sky_craft_tick(craft, tables);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "sky craft: route -1 is not in the stage tables\n");
}

} // namespace
