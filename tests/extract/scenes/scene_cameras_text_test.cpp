/*
 * Checks the text made from the scene camera rows of a made-up executable: a row points to a
 * camera of eight curves, a root track, both or neither. Small helpers poke rows, curves and
 * roots, and others build the expected forms, so each test sets only what it is about. The curves
 * of camera and root are stored as runs of key words and values at two addresses, read one after
 * another. Camera values are written as stored, while the root's y and z are negated.
 */
#include "extract/scenes/scene_cameras_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

constexpr std::uint32_t kCamRecords = 0x300000;
constexpr std::uint32_t kCamKeys = 0x301000;
constexpr std::uint32_t kCamValues = 0x302000;

const std::string kCamComment =
    ";; (scene STATE (relative 0|1) (camera (duration TICKS) (curves roll fov eye-x eye-y\n"
    ";; eye-z target-x target-y target-z)) (root (flags F) (rotate x y z) (translate x y z)))\n"
    ";; Camera z curves are already the port frame's z (retail reads them negated, the port\n"
    ";; frame negates z); the root track's signs are the motion family's (rotate and translate\n"
    ";; (x, -y, -z)).";

// Rows are 12 bytes: camera address, root address and one relative byte. A zero address means that
// part is absent.
void cam_row(XbeImage& xbe, std::uint32_t state, std::uint32_t camera, std::uint32_t root,
             std::uint8_t relative)
{
    const std::uint32_t row = extract::kSceneCameraRows + 12 * state;
    poke_u32(xbe, row, camera);
    poke_u32(xbe, row + 4, root);
    poke_u8(xbe, row + 8, relative);
}

// One-value curves (kind 0 with a key count of 1) at key and value, one per value.
void cam_curves(XbeImage& xbe, std::uint32_t key, std::uint32_t value, const std::vector<float>& values)
{
    // Key words are 2 bytes apart and values 4, so curve i is found only if the curves before it
    // were stepped over correctly.
    for (std::size_t i = 0; i < values.size(); ++i) {
        poke_u16(xbe, key + 2 * static_cast<std::uint32_t>(i), 0x0001);
        poke_f32(xbe, value + 4 * static_cast<std::uint32_t>(i), values[i]);
    }
}

std::string cam_curve(const std::string& value)
{
    return "\n      (curve 0x0 (times) (values " + value + "))";
}

// Fills the root's flags and its key and value addresses. The 0x100 offset keeps its curves clear
// of the camera's, which start at the same two blocks.
void cam_root(XbeImage& xbe, std::uint32_t root, std::uint32_t flags, const std::vector<float>& values)
{
    poke_u32(xbe, root + 4, flags);
    poke_u32(xbe, root + 8, kCamKeys + 0x100);
    poke_u32(xbe, root + 12, kCamValues + 0x100);
    cam_curves(xbe, kCamKeys + 0x100, kCamValues + 0x100, values);
}

// Returns the scenes alone, after checking that the text opens with the fixed comment. The count
// starts at -1, so an expected 0 passes only if the call has set it.
std::string cam_text(const XbeImage& xbe, std::int32_t expected_scenes)
{
    std::int32_t scenes = -1;
    const std::string text = extract::scene_cameras_text(xbe, scenes);
    EXPECT_EQ(scenes, expected_scenes);
    EXPECT_EQ(text.rfind(kCamComment, 0), 0u);
    return text.substr(kCamComment.size());
}

TEST(SceneCameras, AnEmptyTableKeepsTheCommentAndStatesNoRows)
{
    TablesRun run(game_tables_xbe());
    EXPECT_EQ(cam_text(run.disc.xbe, 0), "");
    ASSERT_TRUE(extract::write_scene_cameras(run.context));
    EXPECT_EQ(
        read_table(run, "scene_cameras"),
        ";; scene_cameras: scene_camera_rows at 0x258e68 in the retail XBE, 0 rows. Written by gs_extract "
        "(tables);\n;; see docs/tables.md.\n" +
            kCamComment + "\n");
    // The manifest entry states the number of scenes written, 0 here, and the table is recorded
    // even when it is empty.
    ASSERT_EQ(run.manifest.entries.size(), 1u);
    EXPECT_EQ(run.manifest.entries[0],
              "(table (file \"tables/scene_cameras.sexp\") (decomp \"scene_camera_rows\") "
              "(xbe 0x258e68) (rows 0))");
}

TEST(SceneCameras, ACameraAloneWithItsEightUnscaledCurves)
{
    XbeImage xbe = game_tables_xbe();
    // State 10 is written in hex as 0xa, and the relative byte 2 goes out as it is rather than as
    // 0 or 1.
    cam_row(xbe, 10, kCamRecords, 0, 2);
    poke_i32(xbe, kCamRecords, -30);
    poke_u32(xbe, kCamRecords + 8, kCamKeys);
    poke_u32(xbe, kCamRecords + 12, kCamValues);
    cam_curves(xbe, kCamKeys, kCamValues, {0.5f, 1, 2, 3, -4, 5, 6, -7});
    std::string want = "\n(scene 0xa (relative 2)\n  (camera (duration -30) (address 0x300000)\n    (curves";
    for (const char* v : {"0.5", "1", "2", "3", "-4", "5", "6", "-7"})
        want += cam_curve(v);
    want += ")))";
    EXPECT_EQ(cam_text(xbe, 1), want);
}

// A negative duration keeps its sign, the widest one included: the camera's head line is
// written whole.
TEST(SceneCameras, TheWidestDurationIsWrittenWhole)
{
    XbeImage xbe = game_tables_xbe();
    cam_row(xbe, 4, kCamRecords, 0, 0);
    poke_i32(xbe, kCamRecords, INT32_MIN);
    std::string want =
        "\n(scene 0x4 (relative 0)\n  (camera (duration -2147483648) (address 0x300000)\n    (curves";
    // Only the duration was poked. A camera without key and value addresses still writes all eight
    // curve places, each as (none).
    for (int k = 0; k < 8; ++k)
        want += "\n      (none)";
    want += ")))";
    EXPECT_EQ(cam_text(xbe, 1), want);
}

TEST(SceneCameras, RootTracksByTheirFlags)
{
    struct Case {
        std::uint32_t flags;
        std::string sets;
    };
    const std::string rotate = "\n    (rotate" + cam_curve("1") + cam_curve("-2") + cam_curve("-3") + ")";
    // The flags choose the sets. 0x07E0 gives both, and translation then takes values 4 5 6, after
    // the three rotation curves. 0x0100 alone is enough for the whole rotation, and 0x1001 gives
    // neither, leaving a root with only its flags and address.
    const std::vector<Case> cases = {
        {0x07E0, rotate + "\n    (translate" + cam_curve("4") + cam_curve("-5") + cam_curve("-6") + ")"},
        // Translation alone starts at the root's own addresses.
        {0x00E0, "\n    (translate" + cam_curve("1") + cam_curve("-2") + cam_curve("-3") + ")"},
        {0x0100, rotate},
        {0x1001, ""},
    };
    for (const Case& c : cases) {
        // A fresh image for each case, so nothing from the previous flags remains.
        XbeImage xbe = game_tables_xbe();
        cam_row(xbe, 3, 0, kCamRecords + 0x40, 1);
        cam_root(xbe, kCamRecords + 0x40, c.flags, {1, 2, 3, 4, 5, 6});
        char head[96];
        std::snprintf(head, sizeof head, "\n(scene 0x3 (relative 1)\n  (root (flags 0x%x) (address 0x300040)",
                      c.flags);
        EXPECT_EQ(cam_text(xbe, 1), head + c.sets + "))") << c.flags;
    }
}

TEST(SceneCameras, RowsWithNeitherAreSkippedAndTheRestCounted)
{
    XbeImage xbe = game_tables_xbe();
    cam_row(xbe, 0, 0, 0, 1); // a relative byte alone writes nothing
    cam_row(xbe, 1, kCamRecords, kCamRecords + 0x40, 0);
    poke_i32(xbe, kCamRecords, 600);
    // A root with no flags still counts as present: its form is written with flags and address but
    // no curves.
    cam_root(xbe, kCamRecords + 0x40, 0x0000, {});
    // The row has an address, so the scene is written and counted even though nothing can be read
    // at 0x10. State 46 appears as 0x2e.
    cam_row(xbe, 46, 0x10, 0, 0); // unmapped: zeros and eight "(none)"
    const std::string text = cam_text(xbe, 2);
    std::string want = "\n(scene 0x1 (relative 0)\n  (camera (duration 600) (address 0x300000)\n    (curves";
    for (int k = 0; k < 8; ++k)
        want += "\n      (none)";
    want += "))\n  (root (flags 0x0) (address 0x300040)))";
    want += "\n(scene 0x2e (relative 0)\n  (camera (duration 0) (address 0x10)\n    (curves";
    for (int k = 0; k < 8; ++k)
        want += "\n      (none)";
    want += ")))";
    EXPECT_EQ(text, want);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_scene_cameras(run.context));
    // The header's row count is the number of scenes written, 2, so the row with only a relative
    // byte is left out.
    EXPECT_NE(read_table(run, "scene_cameras").find("0x258e68 in the retail XBE, 2 rows."),
              std::string::npos);
}

} // namespace
