#include "battle/scene/stage_zone.h"

#include <gtest/gtest.h>

namespace {

#include "battle/scene/stage_zone_expected.inc"

// The points the zone rules name, worked by hand.
TEST(StageZone, NamedPoints)
{
    const struct {
        std::int32_t selector;
        Vec3f p;
        std::int32_t zone;
    } cases[] = {
        {3, {30.522f, 0.0f, -59.5941f}, 1}, {3, {30.522f, -30.0f, -59.5941f}, 2},
        {4, {-150.0f, 0.0f, 0.0f}, 4},      {0, {30.522f, -30.0f, -59.5941f}, 0},
        {0, {-150.0f, 50.0f, 0.0f}, 0},     {5, {0.0f, 23.0f, 0.0f}, 3},
        {-1, {-150.0f, 0.0f, 0.0f}, 0}, // truncates to district 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(stage_zone_of_position(c.selector, c.p), c.zone);
    }
}

// Both sides of every float32 boundary and a sweep, against the numpy float32 model.
TEST(StageZone, AgreesWithTheFloat32Model)
{
    for (const StageZoneRow& row : kStageZoneRows) {
        SCOPED_TRACE(testing::Message() << row.selector << " " << row.x << " " << row.y << " " << row.z);
        EXPECT_EQ(stage_zone_of_position(row.selector, Vec3f{row.x, row.y, row.z}), row.zone);
    }
}

} // namespace
