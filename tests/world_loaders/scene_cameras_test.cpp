/*
 * Loads one scene table through two loaders and checks what each keeps of it.
 * load_stage_scene_cameras takes the root motion and the camera durations, with curve values in
 * 16.16, while load_scene_cameras takes the camera curves with float values. cameras_load runs
 * both on the same pack and returns their results side by side. The tests then cover number
 * prefixes, odd forms, a missing table and the clearing of old data.
 */
#include "world_loaders/scene_cameras.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "world_loaders/core_pack_fixture.h"

namespace {

// Holds the odd cases in one text: scene numbers in decimal and binary, a time too large for 16
// bits, atoms where curves are expected, scenes lacking a camera or a root, and a form with
// another head.
const char* const kScenes = R"(
(scene 0 (relative 1) (camera (duration 120)
  (curves (curve 0x2000 (times 0 30 70000) (values 1 2.5 -1))))
  (root (flags 3) (rotate (curve 0x4000 (times 9) (values 7 7)) (curve 0x4000 (times 10) (values 0 1.5)) 5)
        (translate (curve 0x2000 (times 0 30 70000) (values 1 2.5 -1)) (curve 0 (times) (values -2)) bad)))
(scene 47 (camera (duration 9)) (root (translate (curve 0 (times) (values 1)))))
(scene 5 (camera (duration 40)))
(scene 0b110 (root (translate (curve 0 (times) (values 4)))))
(other 7 (camera (duration 1)))
)";

// Each loader has its own flag and message, so a test can compare how the two fail.
struct CamerasLoaded {
    bool ok = false;
    std::string error;
    SceneRootTracks tracks;
    std::array<SceneCameraEntry, kSceneCameraCount> cameras;
    bool cameras_ok = false;
    std::string cameras_error;
};

CamerasLoaded cameras_load(const std::map<std::string, std::string>& files)
{
    CorePackFixture fx;
    CamerasLoaded out;
    // GoogleTest's ASSERT macros need a function returning void, so this has to be EXPECT; the
    // loaders run even after a failed write.
    EXPECT_TRUE(fx.write(files, out.error)) << out.error;
    out.ok = load_stage_scene_cameras(out.tracks, fx.pack, out.error);
    out.cameras_ok = load_scene_cameras(out.cameras, fx.pack, out.cameras_error);
    return out;
}

TEST(SceneCameras, CurveKindTimesAndValuesInBothForms)
{
    const CamerasLoaded l = cameras_load({{"scene_cameras.sexp", kScenes}});
    ASSERT_TRUE(l.ok) << l.error;
    ASSERT_TRUE(l.cameras_ok) << l.cameras_error;
    const SceneCameraCurve<std::int32_t>& x = l.tracks.scenes[0].translate[0];
    EXPECT_EQ(x.present, 1);
    EXPECT_EQ(x.kind, 8192u);
    EXPECT_EQ(x.times, (std::vector<std::int16_t>{0, 30, 4464})) << "70000 keeps its low 16 bits";
    // The root tracks hold 16.16 integers, so 2.5 becomes 163840; the camera curve below has the
    // same source numbers and keeps them as floats.
    EXPECT_EQ(x.values, (std::vector<std::int32_t>{65536, 163840, -65536}));
    const SceneCameraCurve<float>& roll = l.cameras[0].curves[0];
    EXPECT_EQ(roll.kind, 8192u);
    EXPECT_EQ(roll.times, (std::vector<std::int16_t>{0, 30, 4464}));
    EXPECT_EQ(roll.values, (std::vector<float>{1.0f, 2.5f, -1.0f}));
    EXPECT_EQ(l.cameras[0].relative, 1);
    EXPECT_EQ(l.cameras[0].duration, 120);
    // The list holds one curve, so the second slot stays absent.
    EXPECT_EQ(l.cameras[0].curves[1].present, 0);
}

TEST(SceneCameras, RootTracksTakeTheYRotationAndSkipOddForms)
{
    const CamerasLoaded l = cameras_load({{"scene_cameras.sexp", kScenes}});
    ASSERT_TRUE(l.ok) << l.error;
    const SceneRootTracks::Scene& s0 = l.tracks.scenes[0];
    EXPECT_EQ(s0.present, 1);
    EXPECT_EQ(s0.has_rotate, 1);
    EXPECT_EQ(s0.rotate.times, (std::vector<std::int16_t>{10})) << "element 2 of rotate is the y curve";
    // 1.5 x 65536 = 98304. Taking the first curve by mistake would give 7 x 65536 twice.
    EXPECT_EQ(s0.rotate.values, (std::vector<std::int32_t>{0, 98304}));
    // A curve with no times and a single value is still a curve and keeps that value.
    EXPECT_EQ(s0.translate[1].values, (std::vector<std::int32_t>{-131072}));
    EXPECT_EQ(s0.translate[2].present, 0) << "an atom is no curve";

    // Scene 47 is outside the table.
    EXPECT_EQ(l.tracks.durations[0], 120);
    EXPECT_EQ(l.tracks.durations[47], 0);
    // A camera without a root: duration kept, scene absent.
    EXPECT_EQ(l.tracks.durations[5], 40);
    EXPECT_EQ(l.tracks.scenes[5].present, 0);
    EXPECT_EQ(l.cameras[5].present, 1);
    // Translate without rotate, number in binary.
    EXPECT_EQ(l.tracks.scenes[6].present, 1);
    EXPECT_EQ(l.tracks.scenes[6].has_rotate, 0);
    // Scene 6 has no camera form to take a duration from; its root alone makes it present in the
    // tracks.
    EXPECT_EQ(l.tracks.durations[6], 0);
    EXPECT_EQ(l.cameras[6].present, 0) << "no camera list";
}

TEST(SceneCameras, AFormWithoutANumberIsSceneZero)
{
    const CamerasLoaded l = cameras_load({{"scene_cameras.sexp", "(scene (camera (duration 77)))"}});
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.tracks.durations[0], 77);
    EXPECT_EQ(l.cameras[0].duration, 77);
    EXPECT_EQ(l.cameras[0].present, 1);
}

TEST(SceneCameras, AMissingTableNamesTheExtraction)
{
    const CamerasLoaded l = cameras_load({{"other.sexp", "(x)"}});
    EXPECT_FALSE(l.ok);
    EXPECT_FALSE(l.cameras_ok);
    const std::string suffix = " (run gs_extract --only scenes)";
    ASSERT_GT(l.error.size(), suffix.size());
    EXPECT_EQ(l.error.substr(l.error.size() - suffix.size()), suffix) << l.error;
    EXPECT_NE(l.error.find("tables/scene_cameras.sexp"), std::string::npos) << l.error;
    // Both loaders read the same table, so they report its absence in the same words.
    EXPECT_EQ(l.cameras_error, l.error);
    EXPECT_EQ(l.tracks.scenes[0].present, 0);
}

TEST(SceneCameras, ALoadClearsWhatAnEarlierOneRead)
{
    CorePackFixture fx;
    std::string error;
    ASSERT_TRUE(fx.write({{"scene_cameras.sexp", "(scene 2 (camera (duration 5)))"}}, error)) << error;
    SceneRootTracks tracks;
    // Plants old data at an index the new text doesn't list. Without a reset, duration 44 would
    // survive and scene 9 would seem loaded.
    tracks.durations[9] = 44;
    tracks.scenes[9].present = 1;
    ASSERT_TRUE(load_stage_scene_cameras(tracks, fx.pack, error)) << error;
    EXPECT_EQ(tracks.durations[2], 5);
    EXPECT_EQ(tracks.durations[9], 0);
    EXPECT_EQ(tracks.scenes[9].present, 0);
}

} // namespace
