/*
 * Builds the made-up disc from seed 1, runs the scenes extraction on it into a temporary folder
 * and checks the tables that come out. Two helpers parse a written table again and hand back child
 * counts, so most checks compare the shape of the forms, while a few search the raw text. The
 * extraction has to succeed before a table is opened, so a failed run ends the test first.
 */
#include "make_test_disc/disc_scenes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/families.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/game_disc.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "support/test_support.h"

namespace {

// The forms of a written table with the head word, each as its child count.
std::vector<std::uint32_t> scenes_disc_forms(const std::filesystem::path& file, const char* head)
{
    // The head word is itself a child and is part of each count: a form (beeps 3 -1) gives 3. A
    // parse failure is recorded here, but the caller still gets a list.
    std::vector<std::uint32_t> forms;
    const bsexp::SexpDocument document = bsexp::sexp_parse(qt_test::read_file(file));
    EXPECT_TRUE(document.ok) << file;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(document); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(document, i);
        if (bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), head))
            forms.push_back(bsexp::sexp_child_count(form));
    }
    return forms;
}

// Number of points in one rails form, with rail counted from 0 in file order. The 1 taken off is
// the head word of the points list. When the table has too few rails forms the result is 0, which
// the caller's lower bound of 2 turns into a failure.
std::uint32_t scenes_disc_points(const std::filesystem::path& file, std::uint32_t rail)
{
    const bsexp::SexpDocument document = bsexp::sexp_parse(qt_test::read_file(file));
    std::uint32_t seen = 0;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(document); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(document, i);
        // The && keeps seen from moving on forms with another head, so rail 2 picks the third
        // rails form whatever stands between them.
        if (bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "rails") && seen++ == rail)
            return bsexp::sexp_child_count(bsexp::sexp_find_list(form, "points")) - 1;
    }
    return 0;
}

TEST(ScenesFamily, WritesTheMadeUpDiscsSceneTables)
{
    std::vector<TestDiscFile> files;
    std::string error;
    ASSERT_TRUE(build_test_disc(1, files, error)) << error;
    GameDisc disc;
    ASSERT_TRUE(xbe_parse(disc.xbe, files.at(0).bytes, "default.xbe", error)) << error;
    qt_test::TempDir dir;
    ExtractContext context;
    context.out_dir = (dir / "data").string();
    FamilyManifest manifest;
    testing::internal::CaptureStdout();
    const bool ran = extract::extract_scenes(disc, context, manifest);
    // The capture is ended before ran is asserted, so that a failed run does not leave stdout
    // redirected.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "scenes: 5 files\n");
    ASSERT_TRUE(ran);
    const std::filesystem::path tables = dir / "data/tables";

    // Every placed state has its camera (eight curves) and its root (both sets).
    const std::vector<std::uint32_t> scenes = scenes_disc_forms(tables / "scene_cameras.sexp", "scene");
    // One form per placed state, each with the head word and four more children. The parentheses
    // build a vector of that many fives.
    EXPECT_EQ(scenes, std::vector<std::uint32_t>(std::size(kTestDiscSceneStates), 5u));
    const std::string cameras = qt_test::read_file(tables / "scene_cameras.sexp");
    EXPECT_EQ(cameras.find("(none)"), std::string::npos);
    EXPECT_NE(cameras.find("(scene 0x2e "), std::string::npos);
    for (std::uint32_t rail = 0; rail < 8; ++rail) {
        const std::uint32_t points = scenes_disc_points(tables / "camera_rails.sexp", rail);
        EXPECT_GE(points, 2u) << rail;
        EXPECT_LE(points, 6u) << rail;
    }
    // Braces matter here: they make a list of one element, whereas parentheses would make that
    // many zeros. The 1 added is the head word.
    EXPECT_EQ(scenes_disc_forms(tables / "trophies.sexp", "trophy-map"),
              std::vector<std::uint32_t>{kTestDiscTrophyPairs + 1});
    const std::vector<std::uint32_t> beeps = scenes_disc_forms(tables / "scene_ending.sexp", "beeps");
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_GE(beeps[0], 3u); // at least one beep and the end mark
    EXPECT_NE(qt_test::read_file(tables / "scene_ending.sexp").find(" -1)\n(route-speeds "),
              std::string::npos);
    EXPECT_EQ(scenes_disc_forms(tables / "barks.sexp", "speaker-rule"), std::vector<std::uint32_t>{36});
}

} // namespace
