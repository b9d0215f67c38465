#include <gtest/gtest.h>

#include <array>

#include "battle/scene/frame_lighting.h"
#include "battle/scene/nearest_lights.h"
#include "battle/scene/point_light_choice.h"
#include "battle/scene/stage_lighting.h"

namespace {

FrameLighting lights_at(const std::array<std::array<float, 3>, 6>& places)
{
    FrameLighting l;
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < 3; ++k)
            l.point_lights[i].position[k] = places[std::size_t(i)][std::size_t(k)];
        l.point_lights[i].colour = std::uint32_t(i);
        l.point_lights[i].range = float(i);
    }
    return l;
}

TEST(PointLightChoice, NearestThreeBelowTenThousandLowestIndexOnTies)
{
    struct Case {
        std::array<std::array<float, 3>, 6> places;
        std::array<int, 3> chosen;
    };
    const float far = 20000.0f;
    const Case cases[] = {
        // None in reach: light 0 three times.
        {{{{far, 0, 0}, {far, 0, 0}, {far, 0, 0}, {far, 0, 0}, {far, 0, 0}, {far, 0, 0}}}, {0, 0, 0}},
        // One in reach; the other picks fall back to light 0.
        {{{{far, 0, 0}, {far, 0, 0}, {far, 0, 0}, {3, 0, 0}, {far, 0, 0}, {far, 0, 0}}}, {3, 0, 0}},
        // Ties: 2 and 4 at the same distance, 1 nearer, 5 at exactly 10000 is out.
        {{{{9, 0, 0}, {1, 0, 0}, {0, 5, 0}, {far, 0, 0}, {0, 0, 5}, {10000, 0, 0}}}, {1, 2, 4}},
        // Several in reach: only the three nearest.
        {{{{6, 0, 0}, {5, 0, 0}, {4, 0, 0}, {3, 0, 0}, {2, 0, 0}, {1, 0, 0}}}, {5, 4, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(point_lights_choose(lights_at(c.places), {0, 0, 0}), c.chosen);
}

TEST(NearestLights, PointLightWithinFiveHundredElseTheTableDefault)
{
    StageLighting table;
    table.point_light_position[0] = 1.0f;
    table.point_light_colour = 0xABCDEF;
    table.point_light_range = 9.0f;
    FrameLighting l =
        lights_at({{{900, 0, 0}, {0, 600, 0}, {0, 0, 499}, {0, 0, 499}, {700, 0, 0}, {0, 0, 800}}});
    l.table = &table;
    FrameLighting::PointLight light = nearest_point_light(l, {0, 0, 0});
    EXPECT_EQ(light.colour, 2u); // the tie goes to the lower index
    light = nearest_point_light(l, {0, 0, -10});
    EXPECT_EQ(light.colour, 0xABCDEFu);
    EXPECT_EQ(light.range, 9.0f);
    EXPECT_EQ(light.position[0], 1.0f);
}

TEST(NearestLights, ZoneLampOfTheFightersZone)
{
    StageLighting table;
    table.lamp_default_position[0] = -7.0f;
    LightingRecord& record = table.lighting[2];
    record.lamp_count = 4;
    record.lamps.resize(4);
    for (int i = 0; i < 4; ++i) {
        record.lamps[std::size_t(i)].position[0] = 100.0f + float(i);
        record.lamps[std::size_t(i)].position[1] = -50.0f;
        record.lamps[std::size_t(i)].colour[0] = float(i);
        record.lamps[std::size_t(i)].direction[2] = 1.0f;
    }
    record.lamp_ranges[0] = {0, 2};
    record.lamp_ranges[4] = {2, 4};
    FrameLighting l;
    l.table = &table;
    l.record = &record;
    l.row = 2;
    // (102, -50, 0) lies in zone 4 of selector 2: only lamps 2 and 3 count; 2 is nearest.
    StageLamp lamp = nearest_zone_lamp(l, {102.0f, -50.0f, 0.0f});
    EXPECT_EQ(lamp.colour[0], 2.0f);
    EXPECT_EQ(lamp.direction[2], 1.0f);
    // Other rows take zone 0 wherever the fighter is.
    l.row = 4;
    lamp = nearest_zone_lamp(l, {102.0f, -50.0f, 0.0f});
    EXPECT_EQ(lamp.colour[0], 1.0f);
    // Too far from every lamp of the zone: the default position, no direction, no colour.
    l.row = 2;
    lamp = nearest_zone_lamp(l, {102.0f, -50.0f, 600.0f});
    EXPECT_EQ(lamp.position[0], -7.0f);
    EXPECT_EQ(lamp.direction[2], 0.0f);
    EXPECT_EQ(lamp.colour[0], 0.0f);
    // No lamps counted: the default even beside one.
    record.lamp_count = 0;
    lamp = nearest_zone_lamp(l, {102.0f, -50.0f, 0.0f});
    EXPECT_EQ(lamp.position[0], -7.0f);
}

} // namespace
