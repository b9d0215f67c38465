/*
 * Checks how the data of a whole fight is built from packs on disk. Each test starts from a
 * complete set of packs, changes or removes one piece, writes them out and runs the stage builder
 * through one helper. The results are then read from the battle data, or the error text is
 * compared. Together they show which pieces a stage can do without, such as the ending and the
 * camera rails, and which ones stop the build. The last test goes through the entry point that
 * fills a World.
 */
#include "world_loaders/battle_data_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/fight_packs.h"
#include "world/data/battle_data.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"
#include "world_loaders/ai_tables_loader.h"

namespace {

using qt_test::FightPacks;

using fixed::kOne;

// A build with a body and legs only. The record starts as zeros, and 0 is a real part id, so the
// weapons, chip and options have to be set to -1 to stay empty.
FighterBuildRecord saved_build()
{
    FighterBuildRecord record{};
    record.body = 0;
    record.leg = 0;
    for (std::int32_t& weapon : record.weapons)
        weapon = -1;
    record.chip = -1;
    for (std::int32_t& option : record.options)
        option = -1;
    return record;
}

struct Built {
    bool ok = false;
    std::string error;
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
};

// Writes the packs and builds a stage from them. A test must make its changes to packs before this
// call, because the files are written here. The packs are taken by reference so that a test can
// look at the same library afterwards.
Built build(FightPacks& packs, std::int32_t area, const std::vector<std::int32_t>& builds,
            const std::vector<FighterBuildRecord>& extra = {})
{
    Built out;
    // EXPECT and not ASSERT, because gtest's ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_TRUE(packs.write(out.error)) << out.error;
    // Cleared so that the error a test sees can only come from build_stage.
    out.error.clear();
    out.ok = build_stage(*out.data, packs.library, area, builds, out.error, extra);
    return out;
}

// Builds 0 and 1 are asked for, and the saved build passed as an extra is appended behind the
// single stock one, which makes it build 1.
TEST(BuildStage, EveryPartOfTheFightReachesItsData)
{
    FightPacks packs;
    packs.tables["scene_ending.sexp"] = "(shot 9 (length 2))";
    const Built b = build(packs, 0, {0, 1}, {saved_build()});
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_TRUE(b.error.empty());
    const BattleData& d = *b.data;

    // The stock build, then the saved one.
    ASSERT_EQ(d.core.builds.size(), 2u);
    EXPECT_EQ(d.core.builds[1].chip, -1);
    const LegClassRecord& legs = d.leg_classes[FightPacks::kLegClass];
    EXPECT_EQ(legs.radius, kOne / 2);
    EXPECT_EQ(legs.motions_loaded, 1);
    EXPECT_EQ(d.leg_classes[0].motions_loaded, 0) << "no build stands on class 0";
    EXPECT_EQ(d.scene_roots.durations[0], 10);
    EXPECT_EQ(d.scene_ending.loaded, 1);
    // Shots are numbered from 8, so shot 9 is entry 9 - 8 = 1. Its length of 2 is stored in fixed
    // point.
    EXPECT_EQ(d.scene_ending.shots[1].length, 2 * kOne);
    ASSERT_EQ(d.ai.opponents.size(), 1u);
    EXPECT_EQ(d.ai.opponents[0].level, 3);
    EXPECT_EQ(d.ai.pilot_teams, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(d.ai.route_graph.nodes.size(), 1u);
    ASSERT_EQ(d.camera_rails.points.size(), 2u);
    EXPECT_EQ(d.camera_rails.points[1], (fixed::Vec3{10 * kOne, 5 * kOne, -20 * kOne}));
    EXPECT_EQ(d.camera_rails.zones[0].end, 2);
    EXPECT_EQ(d.collision.loaded, 1);
    EXPECT_EQ(d.entry_points.size(), 2u);

    // One model per build: the saved build is the fighter table's second.
    EXPECT_EQ(d.skeleton_nodes.size(), 1u);
    ASSERT_EQ(d.fighter_models.size(), 2u);
    for (const std::int32_t id : {0, 1}) {
        SCOPED_TRACE(id);
        // Models are looked up by build id, not by their place in the vector.
        const FighterModel* model = build_pose_find(d, id);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->leg_class, FightPacks::kLegClass);
        EXPECT_EQ(model->part_roots[0], 0);
        EXPECT_EQ(model->clip_maps[0].clips.size(), 1u) << "the legs play the leg motion set";
        EXPECT_TRUE(model->clip_maps[3].clips.empty()) << "the body has no motions";
    }
}

// The craft families' rows of states 8..18 are the ending's shots word for word: length,
// fade-in and fade-out as the three codes, capture, route, script and script time as flags.
TEST(BuildStage, TheEndingShotsAreTheLockTargetRows)
{
    FightPacks packs;
    packs.tables["scene_ending.sexp"] =
        "(shot 9 (length 2) (fade-in 1) (fade-out-at 3) (capture 4) (route 5) (script 7) "
        "(script-at 6) (paper 11 12 13 14 15 16 17))";
    const Built b = build(packs, 0, {0});
    ASSERT_TRUE(b.ok) << b.error;
    const std::vector<LockTargetPartRow>& rows = b.data->lock_target_parts;
    // States 8 to 18 make 11 rows, and row i belongs to shot 8 + i.
    ASSERT_EQ(rows.size(), 11u);
    LockTargetPartRow nine;
    nine.codes[0] = 2 * kOne;
    nine.codes[1] = 1 * kOne;
    nine.codes[2] = 3 * kOne;
    // Capture and script time are fixed point, while the route is a plain id. The script becomes a
    // flag: script 7 gives 1, not 7.
    const std::int32_t flags[4] = {4 * kOne, 5, 1, 6 * kOne};
    std::copy(std::begin(flags), std::end(flags), nine.flags);
    // The paper numbers are regrouped. The first, third and fifth come first, then the second,
    // fourth and sixth, then the seventh, so 11 12 13 14 15 16 17 turns into 11 13 15 12 14 16 17.
    const std::int32_t unread[7] = {11, 13, 15, 12, 14, 16, 17};
    std::copy(std::begin(unread), std::end(unread), nine.unread);
    EXPECT_EQ(rows[1], nine);
    // A shot the file does not list keeps its none values: route and paper ids -1.
    LockTargetPartRow eight;
    eight.codes[0] = eight.codes[1] = eight.codes[2] = 0;
    eight.flags[1] = -1;
    // After the regrouping the three paper ids are the first three entries, so these are the ones
    // that hold -1.
    eight.unread[0] = eight.unread[1] = eight.unread[2] = -1;
    EXPECT_EQ(rows[0], eight);
}

// A build named twice gets one model; an id past the fighter table's builds is assembled
// from its first build. Fighters on the same leg class load its motions once.
TEST(BuildStage, ModelsByBuildIdOnce)
{
    FightPacks packs;
    // Id 5 comes first and twice. The models keep the order in which the ids first appear, and the
    // borrowed build is still stored under 5, the id that was asked for.
    const Built b = build(packs, 0, {5, 0, 5});
    ASSERT_TRUE(b.ok) << b.error;
    ASSERT_EQ(b.data->fighter_models.size(), 2u);
    EXPECT_EQ(b.data->fighter_models[0].id, 5);
    EXPECT_EQ(b.data->fighter_models[0].leg_class, FightPacks::kLegClass);
    EXPECT_EQ(b.data->fighter_models[1].id, 0);
}

TEST(BuildStage, SelectorsOutsideTheStagesBuildStageZero)
{
    for (const std::int32_t area : {9, -1}) {
        SCOPED_TRACE(area);
        // Fresh packs for each selector, so the cache check below can't be met by a stage loaded
        // in the earlier pass.
        FightPacks packs;
        const Built b = build(packs, area, {0});
        ASSERT_TRUE(b.ok) << b.error;
        EXPECT_EQ(b.data->camera_rails.stage, 0);
        EXPECT_EQ(b.data->entry_points.size(), 2u);
        EXPECT_TRUE(packs.library.is_cached("stage_0"));
    }
}

TEST(BuildStage, AStageWithoutAnEndingStillBuilds)
{
    FightPacks packs;
    packs.tables.erase("scene_ending.sexp");
    const Built b = build(packs, 0, {0});
    ASSERT_TRUE(b.ok) << b.error;
    // A missing ending is no failure and leaves no text behind either.
    EXPECT_EQ(b.error, "");
    EXPECT_EQ(b.data->scene_ending.loaded, 0);
    // The rows are made from the ending's shots, so without an ending there are none, not 11 rows
    // of defaults.
    EXPECT_TRUE(b.data->lock_target_parts.empty());
}

// The rails' loader result is not tested: a stage without rails still builds, with none.
TEST(BuildStage, AStageWithoutRailsStillBuilds)
{
    // A null pointer means the table is removed, an empty string that it is present but blank. The
    // casts give both elements one type, which the braced list needs.
    for (const char* rails : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(rails == nullptr ? "no table" : "an empty table");
        FightPacks packs;
        if (rails == nullptr)
            packs.tables.erase("camera_rails.sexp");
        else
            packs.tables["camera_rails.sexp"] = rails;
        const Built b = build(packs, 0, {0});
        ASSERT_TRUE(b.ok) << b.error;
        EXPECT_TRUE(b.data->camera_rails.points.empty());
        EXPECT_EQ(b.data->entry_points.size(), 2u);
    }
}

// The text of the computer-pilot loader itself on the same packs.
std::string ai_loader_text(FightPacks& packs)
{
    // Call this after build(), which has written the packs, so that both loaders read the same
    // files. It loads area 0, so the pilots flag suits only cases for that area.
    AiTables tables;
    std::string error;
    EXPECT_FALSE(load_ai_tables(tables, packs.library.core(), packs.library, 0, error));
    return error;
}

TEST(BuildStage, FailureTexts)
{
    // An empty error asks only for some text, without fixing its wording. With pilots set, the
    // text must also equal the pilot loader's own message behind the "AI: " prefix, so a change of
    // wording there doesn't break the case.
    struct Case {
        const char* name;
        std::int32_t area;
        std::function<void(FightPacks&)> damage;
        std::string error;
        bool pilots = false; // the error is "AI: " and the pilot loader's own text
    };
    // Selectors 9 and -3 both read the pack of stage 0, but the message keeps the number that was
    // passed in. Leg motions are named in two places: a fault in the fighter assets table is
    // reported under the leg class, one in the fighter table under the build's pose.
    const Case cases[] = {
        {"no manifest", 0, [](FightPacks& p) { p.manifest.reset(); }, "pack core has no manifest"},
        {"no bodies", 0, [](FightPacks& p) { p.tables.erase("bodies.sexp"); }, ""},
        {"no fighter assets", 0, [](FightPacks& p) { p.tables.erase("fighter_assets.sexp"); },
         "pack core has no tables/fighter_assets.sexp"},
        {"no scene cameras", 0, [](FightPacks& p) { p.tables.erase("scene_cameras.sexp"); }, ""},
        {"no pilot tables", 0, [](FightPacks& p) { p.tables.erase("ai.sexp"); },
         "AI: pack core has no tables/ai.sexp"},
        {"no route graph", 0, [](FightPacks& p) { p.stage_entries.clear(); },
         "AI: stage_0: no route graph (gs_extract --only nav, then cook)", true},
        {"no opponents", 0, [](FightPacks& p) { p.tables.erase("opponents.sexp"); }, "", true},
        {"collision grid not in the stage pack", 0, [](FightPacks& p) { p.stage_collision = 8; },
         "stage 0 collision: pack stage_0 has no collision grid 8"},
        {"the passed selector names the collision", 9, [](FightPacks& p) { p.stage_collision = 8; },
         "stage 9 collision: pack stage_0 has no collision grid 8"},
        {"a negative selector keeps its sign", -3, [](FightPacks& p) { p.stage_collision = 8; },
         "stage -3 collision: pack stage_0 has no collision grid 8"},
        {"leg motions not in the manifest", 0, [](FightPacks& p) { p.manifest->clear(); },
         "leg class 3 motions: tables/fighter_assets.sexp leg-motions entry 3 names motion set 500, which "
         "the "
         "manifest doesn't list"},
        {"leg motions missing from the pack", 0, [](FightPacks& p) { p.motion_sets.clear(); },
         "leg class 3 motions: pack core has no motion set 500"},
        {"no fighter table", 0, [](FightPacks& p) { p.fighter_table.reset(); },
         "pack core has no fighter table"},
        {"part motions not in the manifest", 0, [](FightPacks& p) { p.fighter_table->leg_motions[3] = 777; },
         "build 0 pose: asset 777 is in no pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightPacks packs;
        // The damage has to come before build(), which writes the packs to disk.
        c.damage(packs);
        const Built b = build(packs, c.area, {0});
        EXPECT_FALSE(b.ok);
        if (c.pilots) {
            EXPECT_EQ(b.error, "AI: " + ai_loader_text(packs));
        }
        if (c.error.empty()) {
            EXPECT_FALSE(b.error.empty());
        } else {
            EXPECT_EQ(b.error, c.error);
        }
    }
}

// battle_data_build passes on the stage builder's text unchanged and leaves the World without
// battle data when the build fails.
TEST(BattleDataBuild, FailsWithTheStageBuildersText)
{
    FightPacks packs;
    packs.tables.erase("ai.sexp");
    std::string error;
    ASSERT_TRUE(packs.write(error)) << error;
    auto world = std::make_unique<World>();
    FightRoster roster;
    roster.build_ids = {0};
    EXPECT_FALSE(battle_data_build(*world, roster, packs.library, error));
    EXPECT_EQ(error, "AI: pack core has no tables/ai.sexp");
    EXPECT_FALSE(world->battle_data);
}

} // namespace
