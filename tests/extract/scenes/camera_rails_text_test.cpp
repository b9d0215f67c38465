#include "extract/scenes/camera_rails_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

constexpr std::uint32_t kRailPoints = 0x300000;
constexpr std::uint32_t kRailZoneArray = 0x301000;
const std::string kRailsComment = ";; (rails MODE (points (x y z) ...) (zones (first end) x5)), port frame";
const std::string kNoZones = " (0 0) (0 0) (0 0) (0 0) (0 0)";

std::string rail_text(std::int32_t mode, const std::string& points, const std::string& zones = kNoZones)
{
    return "\n(rails " + std::to_string(mode) + "\n  (points" + points + ")\n  (zones" + zones + "))";
}

void rail_point(XbeImage& xbe, std::uint32_t at, float x, float y, float z)
{
    poke_f32(xbe, at, x);
    poke_f32(xbe, at + 4, y);
    poke_f32(xbe, at + 8, z);
}

TEST(CameraRails, EightRailsInThePortFrame)
{
    XbeImage xbe = game_tables_xbe();
    // Rail 1: z negated, zeros of either sign plain 0, the count as stored.
    poke_u32(xbe, extract::kCameraRailTable + 8, kRailPoints);
    poke_i32(xbe, extract::kCameraRailTable + 12, 3);
    rail_point(xbe, kRailPoints, 1.5f, 2, -3);
    rail_point(xbe, kRailPoints + 12, 0.1f, -0.0f, 0.0f);
    rail_point(xbe, kRailPoints + 24, -7, 8, -0.0f);
    // Rail 4: a count of -1 with a good address writes no points; its zones are read.
    poke_u32(xbe, extract::kCameraRailTable + 32, kRailPoints);
    poke_i32(xbe, extract::kCameraRailTable + 36, -1);
    poke_u32(xbe, extract::kCameraRailZones + 16, kRailZoneArray);
    for (std::uint32_t k = 0; k < 5; ++k) {
        poke_i32(xbe, kRailZoneArray + 8 * k, static_cast<std::int32_t>(k) - 1);
        poke_i32(xbe, kRailZoneArray + 8 * k + 4, 100 * static_cast<std::int32_t>(k));
    }
    // Rail 6: a count with no address.
    poke_i32(xbe, extract::kCameraRailTable + 52, 5);

    std::string want = kRailsComment;
    for (std::int32_t mode = 0; mode < 8; ++mode) {
        if (mode == 1)
            want += rail_text(1, " (1.5 2 3) (0.1 -0 0) (-7 8 0)");
        else if (mode == 4)
            want += rail_text(4, "", " (-1 0) (0 100) (1 200) (2 300) (3 400)");
        else
            want += rail_text(mode, "");
    }
    EXPECT_EQ(extract::camera_rails_text(xbe), want);

    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_camera_rails(run.context));
    EXPECT_EQ(read_table(run, "camera_rails"),
              ";; camera_rails: camera_rails, camera_rail_zone_ranges at 0x2329f8 in the retail XBE, 8 rows. "
              "Written by gs_extract (tables);\n;; see docs/tables.md.\n" +
                  want + "\n");
}

} // namespace
