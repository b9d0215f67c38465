/*
 * Loads the ending's shot list and beep times from a table text and checks the stored record.
 * Shots that the table doesn't list keep defaults in which -1 marks an unset route or paper,
 * whereas a listed shot starts from zeros. A missing table fails the load and clears the loaded
 * flag.
 */
#include "world_loaders/scene_ending_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "world/data/scene_ending.h"
#include "world_loaders/core_pack_fixture.h"

namespace {

bool load_ending_text(const std::string& text, SceneEnding& ending, std::string& error)
{
    CorePackFixture fx;
    EXPECT_TRUE(fx.write({{"scene_ending.sexp", text}}, error)) << error;
    return load_scene_ending(ending, fx.pack, error);
}

TEST(SceneEnding, ShotsByStateWithTheirDefaults)
{
    SceneEnding e;
    std::string error;
    ASSERT_TRUE(
        load_ending_text("(shot 7 (length 1))\n(shot 19 (length 2))\n(shot 9 (length 300))\n"
                         "(shot 0x12 (length 1.5) (fade-in 2) (fade-out-at 3.25) (capture 4) (route 0b11)\n"
                         "  (script 5) (script-at 6) (paper 1 10 2 20 -1 30 99))\n"
                         "(shot 10 (script 0))\n(shot)\n(other 8 (length 5))\n",
                         e, error))
        << error;
    EXPECT_EQ(e.loaded, 1);
    // Shots are stored by number minus 8: 9 is entry 1, 10 is entry 2, and 0x12, which is 18, is
    // entry 10.
    const SceneEnding::Shot& s9 = e.shots[1];
    EXPECT_EQ(s9.length, 19660800);
    EXPECT_EQ(s9.route, 0) << "a listed shot replaces the defaults";
    EXPECT_EQ(s9.paper_ids[0], 0);
    EXPECT_EQ(s9.paper_ids[2], 0);
    const SceneEnding::Shot& s18 = e.shots[10];
    EXPECT_EQ(s18.length, 98304);
    EXPECT_EQ(s18.fade_in, 131072);
    // Times are 16.16, so 3.25 becomes 212992. The route stays a plain integer, and script 5 is
    // reduced to the flag 1.
    EXPECT_EQ(s18.fade_out_at, 212992);
    EXPECT_EQ(s18.capture, 262144);
    EXPECT_EQ(s18.route, 3);
    EXPECT_EQ(s18.script, 1);
    EXPECT_EQ(s18.script_at, 393216);
    // The paper form holds three pairs of id and frame, then the end frame 99.
    const std::int32_t ids[3] = {1, 2, -1};
    const std::int32_t frames[3] = {10, 20, 30};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s18.paper_ids[k], ids[k]) << k;
        EXPECT_EQ(s18.paper_frames[k], frames[k]) << k;
    }
    EXPECT_EQ(s18.paper_end_frame, 99);
    // An explicit script 0 stays 0: the value sets the flag, not the presence of the form.
    EXPECT_EQ(e.shots[2].script, 0);
    // Shots the file does not list, 7 and 19 among them, keep the defaults.
    for (int i : {0, 3, 9}) {
        // Entry 0 is shot 8, so this also shows that the form headed other was skipped.
        EXPECT_EQ(e.shots[i].route, -1) << i;
        EXPECT_EQ(e.shots[i].paper_ids[1], -1) << i;
        EXPECT_EQ(e.shots[i].length, 0) << i;
    }
}

TEST(SceneEnding, SixteenBeepsAtMost)
{
    SceneEnding e;
    std::string error;
    std::string beeps = "(beeps";
    for (int i = 1; i <= 20; ++i) {
        beeps += " " + std::to_string(i * 10);
    }
    ASSERT_TRUE(load_ending_text(beeps + ")", e, error)) << error;
    // Beeps after the sixteenth are dropped without failing the load. Their numbers aren't scaled
    // to 16.16.
    EXPECT_EQ(e.beep_count, 16);
    EXPECT_EQ(e.beeps[0], 10);
    EXPECT_EQ(e.beeps[15], 160);
}

TEST(SceneEnding, AMissingTableLeavesItUnloaded)
{
    CorePackFixture fx;
    std::string error;
    ASSERT_TRUE(fx.write({{"other.sexp", "(x)"}}, error)) << error;
    SceneEnding e;
    // Set beforehand, so the failed load has to clear it.
    e.loaded = 1;
    EXPECT_FALSE(load_scene_ending(e, fx.pack, error));
    EXPECT_EQ(e.loaded, 0);
    const std::string suffix = " (run gs_extract --only scenes)";
    ASSERT_GT(error.size(), suffix.size());
    EXPECT_EQ(error.substr(error.size() - suffix.size()), suffix) << error;
    EXPECT_NE(error.find("tables/scene_ending.sexp"), std::string::npos) << error;
}

} // namespace
