#include <gtest/gtest.h>

#include "brindle/input/shape_axis.h"

namespace {

TEST(ShapeAxis, Table)
{
    struct Case {
        float value, scale, dead_zone, expected;
    };
    const Case cases[] = {
        {0.5f, 2.0f, 0.1f, 1.0f},    // clamped
        {0.05f, 1.0f, 0.1f, 0.0f},   // inside the dead zone
        {0.1f, 1.0f, 0.1f, 0.0f},    // the dead zone is inclusive
        {-0.3f, 1.0f, -0.5f, -0.3f}, // a negative dead zone counts as 0
        {-0.8f, -2.0f, 0.0f, 1.0f},  // a negative scale flips and clamps
        {0.0f, 1.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(shape_axis(c.value, c.scale, c.dead_zone), c.expected)
            << c.value << " " << c.scale << " " << c.dead_zone;
}

TEST(ShapeStick, DeadZoneOnTheLengthAndClampPerComponent)
{
    EXPECT_EQ(shape_stick({0.03f, 0.04f}, 1.0f, 1.0f, 0.1f), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(shape_stick({0.6f, 0.8f}, 2.0f, 2.0f, 0.1f), std::make_pair(1.0f, 1.0f));
    // Each component alone is inside the dead zone, the pair is not.
    const auto pair = shape_stick({0.08f, 0.08f}, 1.0f, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(pair.first, 0.08f);
    EXPECT_FLOAT_EQ(pair.second, 0.08f);
}

} // namespace
