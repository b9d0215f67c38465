/*
 * Builds camera rails in a made-up executable and checks the text made from them, both as returned
 * and as written to the table file. Each rail joins a row of the rail table, which gives a point
 * address and a count, with an entry of a second table that gives the address of its five zones.
 * The first test covers ordinary, empty and half-filled rows; the second covers counts that reach
 * or pass the end of a section. Points are stored as three floats and written with z negated.
 */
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

// The expected form of one rail. A rail without a zone address still writes five zones, all (0 0),
// hence the default.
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
    // A rail row is 8 bytes, address first and count second, so rail 1 has its count at 8 * 1 + 4
    // = 12.
    poke_i32(xbe, extract::kCameraRailTable + 12, 3);
    rail_point(xbe, kRailPoints, 1.5f, 2, -3);
    // Zero signs differ by axis: y is written as stored and gives -0, while z gives a plain 0 here
    // and for the -0.0f of the next point.
    rail_point(xbe, kRailPoints + 12, 0.1f, -0.0f, 0.0f);
    rail_point(xbe, kRailPoints + 24, -7, 8, -0.0f);
    // Rail 4: a count of -1 with a good address writes no points; its zones are read.
    poke_u32(xbe, extract::kCameraRailTable + 32, kRailPoints);
    poke_i32(xbe, extract::kCameraRailTable + 36, -1);
    // The zone table has one 4-byte address per rail, so rail 4 is at 16.
    poke_u32(xbe, extract::kCameraRailZones + 16, kRailZoneArray);
    for (std::uint32_t k = 0; k < 5; ++k) {
        // The pairs are (k - 1, 100 * k), from (-1 0) to (3 400), so a negative first value is
        // covered as well.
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
    std::string text;
    std::string error;
    ASSERT_TRUE(extract::camera_rails_text(xbe, text, error)) << error;
    EXPECT_EQ(text, want);

    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_camera_rails(run.context));
    EXPECT_EQ(read_table(run, "camera_rails"),
              ";; camera_rails: camera_rails, camera_rail_zone_ranges at 0x2329f8 in the retail XBE, 8 rows. "
              "Written by gs_extract (tables);\n;; see docs/tables.md.\n" +
                  want + "\n");
}

} // namespace

// A rail's points must lie within the section that holds their address, counted as stored.
TEST(CameraRails, ACountIsBoundByTheSectionItPointsInto)
{
    struct Case {
        const char* name;
        std::uint32_t points;
        std::int32_t count;
        const char* refusal; // null: the points are written
    };
    // A point takes 12 bytes. Three of them from 36 bytes before the end fit exactly; from 24
    // bytes before it the third passes the end. The largest count guards the arithmetic: in 32
    // bits, 0x7FFFFFFF * 12 + 0x300000 wraps to 0x2FFFF4, which would look like an end inside the
    // section.
    const Case cases[] = {
        {"to the section's last byte", kGameTablesEnd - 36, 3, nullptr},
        {"a point past it", kGameTablesEnd - 24, 3,
         "camera rail 2: point count 3 doesn't fit the executable at 0x40ffe8"},
        {"the largest count", kRailPoints, 0x7FFFFFFF,
         "camera rail 2: point count 2147483647 doesn't fit the executable at 0x300000"},
        {"no section at the address", 0x900000, 1,
         "camera rail 2: point count 1 doesn't fit the executable at 0x900000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XbeImage xbe = game_tables_xbe();
        poke_u32(xbe, extract::kCameraRailTable + 16, c.points);
        poke_i32(xbe, extract::kCameraRailTable + 20, c.count);
        // Starts non-empty so that a refusal is seen to clear it.
        std::string text = "left";
        std::string error;
        const bool ok = extract::camera_rails_text(xbe, text, error);
        EXPECT_EQ(ok, c.refusal == nullptr);
        if (c.refusal == nullptr) {
            EXPECT_NE(text.find("\n(rails 2\n  (points (0 0 0) (0 0 0) (0 0 0))"), std::string::npos);
        } else {
            EXPECT_EQ(error, c.refusal);
            EXPECT_EQ(text, "");
        }
    }
}
