/*
 * Runs read_model_viewer_layout over a StandFixture whose "model_viewer" tables are cut, dropped
 * or rewritten, and checks what reaches the stand and what is printed to stderr. The helpers at
 * the top find or remove one table in the Ui and build the expected messages. Before that read a
 * test either calls the fixture's start or writes the packs and hands the library to the Ui
 * itself. The stand's failed flag stays set once a read has failed, and later tests rely on that.
 * The last test calls the single-table readers on a bare Ui.
 */
#include "ui/stand/model_viewer_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "packs/pack_library.h"
#include "ui/stand/support/stand_fixture.h"

namespace {

using qt_test::StandFixture;

// The pointer leads into the Ui's own layout, so a write through it changes what the next read
// sees. Callers dereference it at once, so the name has to be a table the fixture builds; null
// means that no table has the name.
LayoutTable* viewer_test_table(Ui& ui, const std::string& name)
{
    for (LayoutTable& table : ui.layouts["model_viewer"])
        if (table.name == name)
            return &table;
    return nullptr;
}

// Removes the table itself, not just its values. A dropped table is reported first by the lookup
// and then by the stand, while one that is merely short gets the stand's line alone.
void viewer_test_drop(Ui& ui, const std::string& name)
{
    LayoutFile& file = ui.layouts["model_viewer"];
    std::erase_if(file, [&](const LayoutTable& t) { return t.name == name; });
}

std::string viewer_test_missing(const std::string& table)
{
    return "model stand: no " + table + " in ui/layouts/model_viewer.sexp (re-extract ui)\n";
}

std::string viewer_test_no_table(const std::string& table)
{
    return "ui: no table " + table + " in layouts/model_viewer.sexp\n";
}

// Shared by two failures below: absent part places and fewer than seven class points. Only the
// lookup's line in front of it tells the absent table from the short one.
const std::string kViewerTestPlacesMessage = "model stand: no D_00242038 or D_00242648 (re-extract ui)\n";

struct ViewerFailCase {
    const char* what;
    // Runs on a fresh fixture, after its packs are written and before the read, so each case has a
    // single defect.
    std::function<void(Ui&)> damage;
    std::string message;
};

TEST(ModelViewerLayout, ShortOrMissingTablesFailWithTheirMessageAndSetFailed)
{
    // The short number tables are one value below what the read takes: 34 of 35 places (seven rows
    // of five), 35 of 36 for spread_a, 251 of 252 for spread_b. A fit table has no fixed length,
    // but an empty one fails.
    const std::vector<ViewerFailCase> cases = {
        {"places of 34 values",
         [](Ui& ui) { viewer_test_table(ui, "model_viewer_places")->values.resize(34); },
         viewer_test_missing("model_viewer_places")},
        {"no cameras", [](Ui& ui) { viewer_test_drop(ui, "model_viewer_cameras"); },
         viewer_test_no_table("model_viewer_cameras") + viewer_test_missing("model_viewer_cameras")},
        {"cameras of 69 values",
         [](Ui& ui) { viewer_test_table(ui, "model_viewer_cameras")->values.resize(69); },
         viewer_test_missing("model_viewer_cameras")},
        {"spread_a of 35 values",
         [](Ui& ui) { viewer_test_table(ui, "model_viewer_spread_a")->values.resize(35); },
         viewer_test_missing("model_viewer_spread_a")},
        {"spread_b of 251 values",
         [](Ui& ui) { viewer_test_table(ui, "model_viewer_spread_b")->values.resize(251); },
         viewer_test_missing("model_viewer_spread_b")},
        {"an empty fit_leg", [](Ui& ui) { viewer_test_table(ui, "model_viewer_fit_leg")->values.clear(); },
         viewer_test_missing("model_viewer_fit_leg")},
        {"no fit_back", [](Ui& ui) { viewer_test_drop(ui, "model_viewer_fit_back"); },
         viewer_test_no_table("model_viewer_fit_back") + viewer_test_missing("model_viewer_fit_back")},
        {"no part places", [](Ui& ui) { viewer_test_drop(ui, "model_viewer_part_places"); },
         viewer_test_no_table("model_viewer_part_places") + kViewerTestPlacesMessage},
        {"six class points",
         [](Ui& ui) { viewer_test_table(ui, "model_viewer_class_points")->strings.resize(6); },
         kViewerTestPlacesMessage},
    };
    for (const ViewerFailCase& c : cases) {
        SCOPED_TRACE(c.what);
        StandFixture f;
        std::string error;
        ASSERT_TRUE(f.packs.write(error)) << error;
        f.ui.packs = &f.packs.library;
        c.damage(f.ui);
        // The output is compared whole, so a further complaint after the first failure would fail
        // the case too.
        testing::internal::CaptureStderr();
        read_model_viewer_layout(f.ui, f.stand, 2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_TRUE(f.stand.failed);
        EXPECT_FALSE(f.stand.ready);
        // The place is stored even though the tables failed.
        EXPECT_EQ(f.stand.place, 2);
    }
}

TEST(ModelViewerLayout, TheTablesGoIntoTheStand)
{
    StandFixture f;
    viewer_test_table(f.ui, "model_viewer_places")->values.push_back(99.0); // a 36th value is ignored
    // Six values make a row, so 20 give three rows and the last two values are dropped.
    viewer_test_table(f.ui, "model_viewer_part_places")->values.resize(20);
    viewer_test_table(f.ui, "model_viewer_fit_arm")->values = {1.9, -2.7, 3.0};
    // Entry 3 becomes -1 and not a set number, so 2 appears nowhere in the row expected below.
    viewer_test_table(f.ui, "model_viewer_class_points")->strings[3] = "model_viewer_points_c ";
    std::string error;
    // The table edits have to come before start, which does the read.
    ASSERT_TRUE(f.start(5, error)) << error;
    EXPECT_FALSE(f.stand.failed);
    EXPECT_EQ(f.stand.places[6], (std::array<float, 5>{7.0f, 12.0f, -9.0f, 1.5f, 3.0f}));
    EXPECT_EQ(f.stand.light_dirs[1], (std::array<float, 3>{2.0f, 4.0f, 4.0f}));
    EXPECT_FLOAT_EQ(f.stand.spread_a[35], 0.35f);
    // The 36 values kept are one unbroken run out of the larger table, 1216 up to 1251.
    EXPECT_EQ(f.stand.spread_b[0], 1216.0f);
    EXPECT_EQ(f.stand.spread_b[35], 1251.0f);
    ASSERT_EQ(f.stand.part_places.size(), 3u) << "20 values: three rows";
    EXPECT_EQ(f.stand.part_places[2], (std::array<float, 6>{12.0f, 13.0f, 14.0f, 15.0f, 16.0f, 17.0f}));
    EXPECT_EQ(f.stand.fit_arm, (std::vector<std::int32_t>{1, -2, 3})) << "truncated toward zero";
    EXPECT_EQ(f.stand.fit_body.size(), 9u);
    EXPECT_EQ(f.stand.class_point_sets, (std::array<std::int32_t, 7>{0, -1, 1, -1, -1, -1, 3}))
        << "a trailing blank is another name";
    EXPECT_FLOAT_EQ(f.stand.machine_yaw, 1.25f);
    EXPECT_FLOAT_EQ(f.stand.spin, 2.5f);
    EXPECT_EQ(f.stand.machine_pos, (std::array<float, 3>{6.0f, 10.0f, -8.0f}));
    // The read adds a row of the stand's own at the end, with -1 for no part and an empty name. A
    // later read must not add another, or the table would grow with every screen.
    ASSERT_EQ(f.stand.fighters.builds.size(), 2u);
    const FighterBuild& own = f.stand.fighters.builds.back();
    EXPECT_EQ(own.body, -1);
    EXPECT_EQ(own.weapons[3], -1);
    EXPECT_EQ(own.colour, 0);
    EXPECT_EQ(own.sticker, -1);
    EXPECT_TRUE(own.name.empty());
    EXPECT_FALSE(f.packs.library.is_cached("battle"));

    read_model_viewer_layout(f.ui, f.stand, 1);
    EXPECT_EQ(f.stand.fighters.builds.size(), 2u) << "the stand's row is appended once";
}

TEST(ModelViewerLayout, EveryReadResetsTheScreenAndOutOfRangePlacesArePlaceZero)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(6, error)) << error;
    SceneFighter machine;
    // Places run from 0 to 6. The value unsigned(-1) wraps to the largest unsigned number, so an
    // upper bound alone catches it along with 7 and 100.
    for (const unsigned place : {7u, unsigned(-1), 100u}) {
        // Every round makes the fields dirty again, so one that the read forgets to reset shows
        // up.
        f.stand.place = 4;
        f.stand.machine = &machine;
        f.stand.single_machine = &machine;
        f.stand.single_kind = 2;
        f.stand.build_changed = true;
        f.stand.dragging = true;
        f.stand.highlighted = 3;
        f.stand.slots[1].present = true;
        f.stand.slots[1].machine = &machine;
        f.stand.drag_rect = SpriteRect{40.0f, 70.0f, 330.0f, 200.0f, -1};
        read_model_viewer_layout(f.ui, f.stand, place);
        EXPECT_EQ(f.stand.place, 0);
        EXPECT_EQ(f.stand.machine, nullptr);
        EXPECT_EQ(f.stand.single_machine, nullptr);
        EXPECT_EQ(f.stand.single_kind, -1);
        EXPECT_FALSE(f.stand.build_changed);
        EXPECT_FALSE(f.stand.dragging);
        EXPECT_EQ(f.stand.highlighted, -1);
        EXPECT_FALSE(f.stand.slots[1].present);
        EXPECT_EQ(f.stand.slots[1].machine, nullptr);
        EXPECT_EQ(f.stand.drag_rect, (SpriteRect{340.0f, 96.0f, 640.0f, 330.0f, -1}));
    }
}

TEST(ModelViewerLayout, AfterAFailureLaterScreensAreResetButReadNothing)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.packs.write(error)) << error;
    f.ui.packs = &f.packs.library;
    // This table is read after the places, so the read stops with part of its work done.
    viewer_test_table(f.ui, "model_viewer_spread_b")->values.resize(251);
    testing::internal::CaptureStderr();
    read_model_viewer_layout(f.ui, f.stand, 0);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(f.stand.failed);
    EXPECT_EQ(f.stand.places[1][0], 2.0f) << "values copied before the failure stay";

    // Both tables are whole now and the places would read as 5.0, so the unchanged 2.0 below shows
    // that the failed flag stops the read, not the data. The reset of place and highlighted still
    // happens.
    viewer_test_table(f.ui, "model_viewer_spread_b")->values.resize(252);
    viewer_test_table(f.ui, "model_viewer_places")->values.assign(35, 5.0);
    f.stand.highlighted = 2;
    testing::internal::CaptureStderr();
    read_model_viewer_layout(f.ui, f.stand, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(f.stand.place, 3);
    EXPECT_EQ(f.stand.highlighted, -1);
    EXPECT_EQ(f.stand.places[1][0], 2.0f) << "nothing read";
    EXPECT_TRUE(f.stand.failed);
    EXPECT_FALSE(f.stand.ready);
}

TEST(ModelViewerLayout, AMissingManifestFailsWithThePacksReason)
{
    StandFixture f;
    // Has to be cleared before the write, so that the written packs carry no manifest.
    f.packs.manifest.reset();
    std::string error;
    ASSERT_TRUE(f.packs.write(error)) << error;
    f.ui.packs = &f.packs.library;
    AssetManifest manifest;
    std::string reason;
    // The same load is made directly to get its reason, so the test does not repeat the pack
    // code's wording.
    ASSERT_FALSE(pack_load_manifest(f.packs.library.core(), manifest, reason));
    testing::internal::CaptureStderr();
    read_model_viewer_layout(f.ui, f.stand, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "model stand: " + reason + "\n");
    EXPECT_TRUE(f.stand.failed);
    EXPECT_FALSE(f.stand.ready);
}

TEST(ModelViewerLayout, ReadersOfOneTable)
{
    Ui ui;
    ui.layouts["model_viewer"] = {qt_test::stand_numbers_table("forty", 40, 0.0, 1.0),
                                  qt_test::stand_numbers_table("none", 0, 0.0, 1.0)};
    std::array<float, 36> floats{};
    // Reading 36 floats from offset 4 takes values 4 to 39, exactly the end of the 40; offset 5
    // would need a 41st and fails.
    EXPECT_TRUE(read_model_viewer_floats(ui, "forty", floats, 4));
    EXPECT_EQ(floats[0], 4.0f);
    EXPECT_EQ(floats[35], 39.0f);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(read_model_viewer_floats(ui, "forty", floats, 5));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), viewer_test_missing("forty"));
    std::vector<std::int32_t> ints = {9};
    testing::internal::CaptureStderr();
    // A failed read leaves the caller's vector alone, hence the 9 put in beforehand.
    EXPECT_FALSE(read_model_viewer_ints(ui, "none", ints));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), viewer_test_missing("none"));
    EXPECT_EQ(ints, (std::vector<std::int32_t>{9}));
    // Index 1 is the table named none. -0.5 truncates to 0, and the other two lie outside 32 bits
    // and end at the nearest limit. The clamp has to come before the conversion, since converting
    // an out-of-range double to an integer is undefined.
    ui.layouts["model_viewer"][1].values = {-0.5, 2.9e10, -1e300};
    EXPECT_TRUE(read_model_viewer_ints(ui, "none", ints));
    EXPECT_EQ(ints, (std::vector<std::int32_t>{0, INT32_MAX, INT32_MIN}));
}

} // namespace
