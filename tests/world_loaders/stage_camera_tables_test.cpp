/*
 * Loads the camera rails and the scene cameras together into one StageCameraTables and checks both
 * parts. Unlike a load for a single stage, it fills the rails numbered 0 to 7 at once, with float
 * coordinates. load_battle_camera_tables resets the tables, reads the scene cameras, then the
 * rails, and sets loaded when both succeed. A failure can therefore leave the scenes filled while
 * loaded is false, which the last test pins down.
 */
#include "world_loaders/stage_camera_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "world_loaders/core_pack_fixture.h"

namespace {

using SexpFiles = std::map<std::string, std::string>;

// A core pack holding the given tables.
class CorePack {
public:
    explicit CorePack(const SexpFiles& files)
    {
        std::string error;
        // GoogleTest's fatal assertions can't be used in a constructor, so a failed write is
        // recorded and the test continues.
        EXPECT_TRUE(fx_.write(files, error)) << error;
    }
    // The reference is valid while this object lives, so tests hold the CorePack in a variable and
    // not as a temporary.
    const PackFile& pack() const { return fx_.pack; }

private:
    CorePackFixture fx_;
};

// Scene 3 has a root but no camera, scene 47 is out of range, and scene 0x4 has a hex number and a
// negative duration.
const char* const kStageScenes = R"(
(scene 0 (relative 1) (camera (duration 120)
  (curves (curve 0x2000 (times 0 30 70000) (values 1 2.5 -1)) (curve 1 (times 5) (values 0.5)))))
(scene 47 (camera (duration 9)))
(scene 3 (root (translate)))
(scene 0x4 (relative 0) (camera (duration -2)))
)";

// Mixes good forms with bad ones: numbers out of range or absent, points that are short or hold
// atoms, more than five zones, and two forms for rail 2 whose order decides which zones remain.
const char* const kRails = R"(
(rails 8 (points (1 1 1)))
(rails -1 (points (1 1 1)))
(rails (points (9 8 7)))
(rails 0x3 (points (1.5) (1 2 3) atom (4 abc 6)) (zones (0 2) (1 5) x (2 3) (3) (4 4) (5 5) (6 6)))
(rails 2 (points (1 0 0) (2 0 0) (3 0 0)) (zones (0 1) (2 3)))
(rails 2 (points (4 0 0) (5 0 0) (6 0 0)) (zones (7 8)))
(other 5 (points (1 1 1)))
)";

SexpFiles camera_files()
{
    return {{"scene_cameras.sexp", kStageScenes}, {"camera_rails.sexp", kRails}};
}

TEST(StageCameraTables, LoadsRailsAndZones)
{
    CorePack core(camera_files());
    StageCameraTables tables;
    std::string error;
    ASSERT_TRUE(load_battle_camera_tables(tables, core.pack(), error)) << error;
    EXPECT_TRUE(tables.loaded);

    // Rail 0 from the form without a number; 8 and -1 skipped.
    ASSERT_EQ(tables.rails[0].size(), 1u);
    // Coordinates are plain floats here, not 16.16 integers.
    EXPECT_EQ(tables.rails[0][0].x, 9.0f);
    EXPECT_EQ(tables.rails[0][0].z, 7.0f);

    // Rail 3 from 0x3: the atom point is skipped, missing and bad coordinates read 0.
    ASSERT_EQ(tables.rails[3].size(), 3u);
    EXPECT_EQ(tables.rails[3][0].x, 1.5f);
    EXPECT_EQ(tables.rails[3][0].y, 0.0f);
    EXPECT_EQ(tables.rails[3][0].z, 0.0f);
    EXPECT_EQ(tables.rails[3][1].z, 3.0f);
    EXPECT_EQ(tables.rails[3][2].y, 0.0f);
    EXPECT_EQ(tables.rails[3][2].z, 6.0f);
    // Of the zone lists only the first five count; (3) has no end.
    const std::array<CameraZone, 5>& zones3 = tables.zones[3];
    // The atom x takes no slot, so (2 3) lands in zone 2 and (4 4) in zone 4; (5 5) and (6 6) are
    // dropped.
    const int32_t expected3[5][2] = {{0, 2}, {1, 5}, {2, 3}, {3, 0}, {4, 4}};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(zones3[k].first, expected3[k][0]) << k;
        EXPECT_EQ(zones3[k].end, expected3[k][1]) << k;
    }

    // Two forms for rail 2 concatenate their points; the second form's zones replace
    // only the zones it has.
    ASSERT_EQ(tables.rails[2].size(), 6u);
    EXPECT_EQ(tables.rails[2][5].x, 6.0f);
    EXPECT_EQ(tables.zones[2][0].first, 7);
    EXPECT_EQ(tables.zones[2][0].end, 8);
    EXPECT_EQ(tables.zones[2][1].first, 2);
    EXPECT_EQ(tables.zones[2][1].end, 3);
    EXPECT_EQ(tables.zones[2][2].end, 0);

    // Rail 5 is among the empty ones because its number appears just in the form headed other.
    for (int rail : {1, 4, 5, 6, 7}) {
        EXPECT_TRUE(tables.rails[size_t(rail)].empty()) << rail;
    }
}

TEST(StageCameraTables, LoadsSceneCameras)
{
    CorePack core(camera_files());
    StageCameraTables tables;
    std::string error;
    ASSERT_TRUE(load_battle_camera_tables(tables, core.pack(), error)) << error;
    const SceneCameraEntry& scene0 = tables.scenes[0];
    EXPECT_EQ(scene0.present, 1);
    EXPECT_EQ(scene0.relative, 1);
    EXPECT_EQ(scene0.duration, 120);
    const SceneCameraCurve<float>& roll = scene0.curves[0];
    EXPECT_EQ(roll.present, 1);
    EXPECT_EQ(roll.kind, 0x2000u);
    // Times are kept in 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(roll.times, (std::vector<int16_t>{0, 30, 4464}));
    EXPECT_EQ(roll.values, (std::vector<float>{1.0f, 2.5f, -1.0f}));
    EXPECT_EQ(scene0.curves[1].values, (std::vector<float>{0.5f}));
    EXPECT_EQ(scene0.curves[2].present, 0);
    // A scene without a camera stays absent; 0x4 is scene 4.
    EXPECT_EQ(tables.scenes[3].present, 0);
    EXPECT_EQ(tables.scenes[4].present, 1);
    EXPECT_EQ(tables.scenes[4].relative, 0);
    // A negative duration is stored as written, without clamping to 0.
    EXPECT_EQ(tables.scenes[4].duration, -2);
}

TEST(StageCameraTables, FailuresAndTheReset)
{
    struct Case {
        SexpFiles files;
        std::string error;
        // True where the cameras were read before the load failed on the rails.
        bool scenes_filled;
    };
    const Case cases[] = {
        {{{"camera_rails.sexp", kRails}},
         "pack core has no tables/scene_cameras.sexp (run gs_extract --only scenes)",
         false},
        {{{"scene_cameras.sexp", kStageScenes}},
         "pack core has no tables/camera_rails.sexp (run gs_extract --only scenes)",
         true},
        {{{"scene_cameras.sexp", kStageScenes}, {"camera_rails.sexp", "(rails 0 (points"}},
         "can't parse tables/camera_rails.sexp (run gs_extract --only scenes)",
         true},
    };
    for (const Case& c : cases) {
        // Start from a complete load so the reset shows.
        CorePack good(camera_files());
        StageCameraTables tables;
        std::string error;
        ASSERT_TRUE(load_battle_camera_tables(tables, good.pack(), error));

        CorePack core(c.files);
        error.clear();
        EXPECT_FALSE(load_battle_camera_tables(tables, core.pack(), error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(tables.loaded);
        // The good load filled rails 0, 2 and 3, and zone 0 of rail 3 ended at 2. These checks
        // fail unless the loader clears old data before it reports the error.
        for (const auto& rail : tables.rails) {
            EXPECT_TRUE(rail.empty());
        }
        EXPECT_EQ(tables.zones[3][0].end, 0);
        // A present scene doesn't prove a complete load; loaded has to be tested for that.
        EXPECT_EQ(tables.scenes[0].present, c.scenes_filled ? 1 : 0);
    }
}

} // namespace
