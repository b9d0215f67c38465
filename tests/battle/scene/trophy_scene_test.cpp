/*
 * Checks how a trophy number is turned into queued draws: the manifest picks a model set and an
 * object, the set is loaded from its pack once, and later draws reuse it. The fixture writes real
 * packs to a temporary folder and gives the interface a recording renderer, so uploads, draw
 * commands and error output can all be inspected. The scene keeps its loaded sets, failures and
 * texture ids from draw to draw until trophy_scene_reset clears them. After a reset the texture
 * ids have to be seeded again before drawing.
 */
#include "battle/scene/trophy_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/scene/support/recording_renderer.h"
#include "model/scene_matrices.h"
#include "packs/asset_manifest.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/cooked_model_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace {

constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};

// A model set of count objects of one part and one triangle, textured with texture 0 of
// their set; the object at empty_object has no vertices and no parts.
CookedModelSet model_set(std::int32_t id, int count, int empty_object = -1)
{
    CookedModelSet set;
    set.asset = id;
    for (int i = 0; i < count; ++i) {
        ModelObject object;
        object.slot = i;
        // The empty object is still added to the set, so the objects after it keep their index.
        if (i != empty_object) {
            // Each object gets a different vertex count, so its mesh can be told apart: object 3
            // has 3 + 3 = 6.
            object.vertices.resize(3 + std::size_t(i));
            object.indices = {0, 1, 2};
            ModelSection section;
            section.tex[0] = 0;
            section.triangle_count = 1;
            section.half[0] = section.half[1] = section.half[2] = 1.0f;
            object.sections.push_back(section);
            ModelNode node{};
            node.parent = -1;
            node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
            node.section_count = 1;
            node.opaque_count = 1;
            node.half[0] = node.half[1] = node.half[2] = 1.0f;
            object.nodes.push_back(node);
        }
        set.objects.push_back(object);
    }
    return set;
}

// The renderer textures the tests give the trophies' first textures by name.
constexpr std::int32_t kTrophyCupsTexture = 1300;  // cups/00.png, texture base 300
constexpr std::int32_t kTrophyOtherTexture = 1000; // other/00.png, texture base 0

// The constant block of draw i: the lit mesh program's world, view and projection and
// then the light's rows.
std::array<float, 64> trophy_block(const SceneDrawList& list, std::size_t i)
{
    std::array<float, 64> out{};
    const SceneDraw& draw = list.records.at(i);
    EXPECT_GE(draw.data_length, sizeof(out));
    // EXPECT_GE doesn't stop the function, so the range is checked again before the copy; a block
    // that doesn't fit comes back as zeros.
    if (draw.data_length >= sizeof(out) && draw.data_offset + sizeof(out) <= list.arena.size())
        std::memcpy(out.data(), list.arena.data() + draw.data_offset, sizeof(out));
    return out;
}

// The block is four groups of 16 floats: 0 is the world matrix, 1 the view, 2 the projection and 3
// the light rows. Group 2 therefore starts at float 32.
std::array<float, 16> trophy_block_matrix(const std::array<float, 64>& block, std::size_t which)
{
    std::array<float, 16> m{};
    std::copy_n(block.begin() + std::ptrdiff_t(16 * which), 16, m.begin());
    return m;
}

std::vector<std::uint8_t> manifest_bytes(const AssetManifest& manifest)
{
    PackEntryWriter writer;
    encode_manifest_payload(writer, manifest);
    return writer.bytes;
}

std::vector<std::uint8_t> model_set_bytes(const CookedModelSet& set)
{
    PackEntryWriter writer;
    encode_model_set_payload(writer, set);
    return writer.bytes;
}

// A model set names its pack and, through texture_set, the texture set entry whose first slot is
// its texture base. A texture set names its image folder in dir instead.
ManifestEntry asset(const char* kind, const char* pack, std::int32_t first, std::int32_t count,
                    std::int32_t texture_set = -1, const char* dir = "")
{
    ManifestEntry entry;
    entry.kind = kind;
    entry.pack = pack;
    entry.dir = dir;
    entry.first_slot = first;
    entry.slot_count = count;
    entry.texture_set = texture_set;
    return entry;
}

// A core pack with the manifest below and a "trophy_a" pack with its model sets.
struct TrophyPacks {
    // Declared first, because data and cooked are built from it and members are initialised in
    // declaration order.
    qt_test::TempDir dir;
    std::filesystem::path data = dir / "data";
    std::filesystem::path cooked = dir / "packs";
    PackLibrary library;
    bool with_manifest = true;
    AssetManifest manifest = {
        {5, asset("model-set", "trophy_a", -1, 100)},       // no first index: never taken
        {10, asset("texture-set", "", 300, 2, -1, "cups")}, // trophy textures
        {11, asset("texture-set", "", 0, 1, -1, "other")},  //
        {20, asset("model-set", "trophy_a", 0, 4, 10)},     // trophies 0..3
        {30, asset("model-set", "trophy_a", 4, 2, 99)},     // 4..5, one object only
        {40, asset("model-set", "", 6, 1)},                 // no pack named
        {50, asset("model-set", "trophy_b", 7, 1)},         // a pack outside the plan
        {60, asset("model-set", "trophy_a", 8, 1)},         // not in its pack
        {70, asset("texture-set", "", 9, 1)},               // covers 9, not a model set
        {71, asset("model-set", "trophy_a", 9, 2, 11)},     // 9..10
        {72, asset("model-set", "trophy_a", 10, 1)},        // also covers 10; 71 comes first
    };
    // Set 20 has four objects with object 2 empty. Set 30 has one object although its manifest
    // entry covers two slots, which leaves trophy 5 without one. Sets 5, 60 and 72 are in the
    // manifest but not in the pack.
    std::vector<CookedModelSet> sets = {model_set(20, 4, 2), model_set(30, 1), model_set(71, 2)};

    bool write(std::string& error)
    {
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(cooked);
        // The plan names only these two packs, in the order the hashes below index them; trophy_b
        // stays out so that its lookup fails.
        CookPlan plan;
        plan.packs.push_back(PackPlan{"core", {}});
        plan.packs.push_back(PackPlan{"trophy_a", {}});
        PackBuilder core;
        if (with_manifest)
            core.add_entry(pack_kind_manifest, kPackNoId, "manifest", manifest_bytes(manifest));
        core.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
        PackBuilder trophies;
        for (const CookedModelSet& set : sets)
            trophies.add_entry(pack_kind_model_set, set.asset, "trophy", model_set_bytes(set));
        std::uint64_t size = 0;
        // Each step runs only if the one before it succeeded, so the library is opened after both
        // files are in place.
        return write_pack_file(core, pack_file_path(cooked.string(), "core"), data.string(),
                               pack_plan_hash(plan, plan.packs[0]), size, error) &&
               write_pack_file(trophies, pack_file_path(cooked.string(), "trophy_a"), data.string(),
                               pack_plan_hash(plan, plan.packs[1]), size, error) &&
               library.open(data.string(), cooked.string(), error);
    }
};

// Ties one set of packs, a recording renderer and an empty scene together for each test. The
// interface holds plain pointers into the other members, so a test that swaps in its own library
// must point it back before drawing from these packs again.
class TrophySceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure here keeps the test body from running against a library that didn't
        // open.
        ASSERT_TRUE(packs.write(error)) << error;
        ui.packs = &packs.library;
        ui.renderer = &recording.renderer;
        seed_textures();
    }

    // The renderer textures of the trophies' first textures, as if loaded before.
    void seed_textures()
    {
        // The packs written here hold no texture entries, so a draw gets its texture id from this
        // cache. The keys must match the names made from the manifest: folder, slash, two-digit
        // index.
        scene.texture_cache.ids["cups/00.png"] = kTrophyCupsTexture;
        scene.texture_cache.ids["other/00.png"] = kTrophyOtherTexture;
    }

    // Draws trophy with the given flags; returns what went to standard error.
    std::string draw(int trophy, int flags = kTrophyRecordsDrawFlags)
    {
        // The capture surrounds just this call, so the returned text is exactly what the load
        // reported.
        testing::internal::CaptureStderr();
        trophy_models_load(ui, scene, trophy, kZero, kZero, flags, 0.0f);
        return testing::internal::GetCapturedStderr();
    }

    TrophyPacks packs;
    qt_test::RecordingRenderer recording;
    // Bound to the member above, which must stay declared before it.
    Renderer& renderer = recording.renderer;
    Ui ui;
    TrophyScene scene;
};

// The object is the trophy number less the first slot of its set: trophy 10 in set 71, which
// starts at 9, is object 1. The texture is the set's texture base plus the section's texture 0.
// Set 20 uses entry 10 and so slot 300, while set 30 names entry 99, which the manifest doesn't
// have, and falls back to base 0.
TEST_F(TrophySceneTest, TrophyNumbersPickTheirModelSetAndObject)
{
    struct Case {
        int trophy;
        std::int32_t set; // -1: no model set holds it
        bool shown;
        std::size_t draws;
        std::int32_t object;
        std::int32_t texture; // the texture its base leads to
    };
    // Trophy 2 is shown with no draws, since its object exists but is empty; trophy 5 isn't shown,
    // since object 5 - 4 = 1 is past the end of set 30.
    const Case cases[] = {
        {0, 20, true, 1, 0, kTrophyCupsTexture},
        {3, 20, true, 1, 3, kTrophyCupsTexture},
        {2, 20, true, 0, 2, 0}, // object 2 has no mesh and no parts
        {4, 30, true, 1, 0, kTrophyOtherTexture},
        {5, 30, false, 0, 0, 0}, // beyond its objects
        {9, 71, true, 1, 0, kTrophyOtherTexture},
        {10, 71, true, 1, 1, kTrophyOtherTexture}, // first in id order
        {-1, -1, false, 0, 0, 0},
        {11, -1, false, 0, 0, 0},
        {99, -1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trophy);
        // Only the queue and the shown flag are cleared. The scene is kept, so the sets add up
        // over the cases and can be counted at the end.
        ui.model_draws = SceneDrawList{};
        ui.model_shown = false;
        EXPECT_EQ(draw(c.trophy), "");
        EXPECT_EQ(scene.model_sets.count(c.set), c.set < 0 ? 0u : 1u);
        ASSERT_EQ(ui.model_draws.records.size(), c.draws);
        EXPECT_EQ(ui.model_shown, c.shown);
        if (c.draws > 0) {
            const SceneDraw& command = ui.model_draws.records[0];
            // The mesh is looked up by object index, which differs from the mesh id once an empty
            // object has been passed.
            EXPECT_EQ(command.mesh, scene.model_sets.at(c.set).model.meshes.mesh_ids[std::size_t(c.object)]);
            // The one triangle of the object's part.
            EXPECT_EQ(command.count, 3u);
            EXPECT_EQ(command.textures[0].texture, c.texture);
        }
    }
    // Trophy 5 found its set loaded by trophy 4; ids 5 (no first index) and 72 never loaded.
    EXPECT_EQ(scene.model_sets.size(), 3u);
}

TEST_F(TrophySceneTest, ModelSetsLoadOnceWithTheirPackOpenOnlyForTheLoad)
{
    EXPECT_EQ(draw(1), "");
    EXPECT_FALSE(packs.library.is_cached("trophy_a"));
    ASSERT_TRUE(scene.model_sets.at(20).loaded);
    // Ids are given out in upload order. The empty object 2 uploads nothing and gets -1, so object
    // 3 has the third mesh, id 2.
    EXPECT_EQ(scene.model_sets.at(20).model.meshes.mesh_ids, (std::vector<std::int32_t>{0, 1, -1, 2}));
    ASSERT_EQ(recording.record.meshes.size(), 3u);
    for (const RecordedMesh& mesh : recording.record.meshes) {
        // The same scope that the reset releases, which is how the meshes are given back.
        EXPECT_EQ(mesh.scope, 2);
        // Three indices of two bytes each.
        EXPECT_EQ(mesh.indices.size(), 3u * 2u);
    }
    // The third upload is object 3 with its six vertices.
    EXPECT_EQ(recording.record.meshes[2].vertices.size(), 6u * 36u);
    EXPECT_EQ(recording.record.scope, 0); // the scope is put back after the upload
    EXPECT_EQ(scene.texture_cache.pack, nullptr);
    // Every texture set of the manifest is listed, used or not, at its first slot plus the image
    // index. Set 10 starts at 300 with two images and fills 300 and 301; set 70 has no folder, so
    // its name begins with the slash.
    EXPECT_EQ(
        scene.textures,
        (TextureNameMap{{0, "other/00.png"}, {300, "cups/00.png"}, {301, "cups/01.png"}, {9, "/00.png"}}));

    // With the pack gone, later draws of the same set still work from what was loaded.
    std::filesystem::remove(pack_file_path(packs.cooked.string(), "trophy_a"));
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_EQ(draw(3), "");
        EXPECT_EQ(draw(0), "");
    }
    // One draw before the file was removed and two in each of three rounds: 1 + 3 * 2 = 7. The
    // queue isn't cleared in between.
    EXPECT_EQ(ui.model_draws.records.size(), 7u);
    EXPECT_EQ(recording.record.meshes.size(), 3u);
    EXPECT_FALSE(packs.library.is_cached("trophy_a"));
}

// The load closes a pack only if it opened it itself; one that another user already has open must
// survive the draw.
TEST_F(TrophySceneTest, APackOpenBeforeTheLoadStaysOpen)
{
    std::string error;
    ASSERT_NE(packs.library.get("trophy_a", error), nullptr) << error;
    EXPECT_EQ(draw(0), "");
    EXPECT_EQ(ui.model_draws.records.size(), 1u);
    EXPECT_TRUE(packs.library.is_cached("trophy_a"));
}

TEST_F(TrophySceneTest, BrokenModelSetsAreReportedOnceAndNotDrawn)
{
    struct Case {
        int trophy;
        std::int32_t set;
        std::string message;
    };
    const Case cases[] = {
        {6, 40, "trophy 40: \n"},
        {7, 50, "trophy 50: no pack trophy_b in the plan\n"},
        {8, 60, "trophy 60: pack trophy_a has no model set 60\n"},
    };
    // The second draw is silent because the failed set stays in model_sets with loaded false, and
    // finding it there prevents another try.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trophy);
        EXPECT_EQ(draw(c.trophy), c.message);
        EXPECT_EQ(draw(c.trophy), "");
        ASSERT_EQ(scene.model_sets.count(c.set), 1u);
        EXPECT_FALSE(scene.model_sets.at(c.set).loaded);
        EXPECT_TRUE(scene.model_sets.at(c.set).model.set.objects.empty());
    }
    EXPECT_TRUE(ui.model_draws.records.empty());
    EXPECT_FALSE(ui.model_shown);
    EXPECT_FALSE(packs.library.is_cached("trophy_a"));
    // A broken set affects only its own trophies. The manifest was read, so the scene as a whole
    // counts as loaded.
    EXPECT_TRUE(scene.loaded);
    EXPECT_FALSE(scene.failed);
}

TEST_F(TrophySceneTest, AMissingManifestFailsOnceUntilTheReset)
{
    // Has a folder and library of its own, so the fixture's packs stay usable for the second half.
    TrophyPacks bare;
    bare.with_manifest = false;
    std::string error;
    ASSERT_TRUE(bare.write(error)) << error;
    ui.packs = &bare.library;

    EXPECT_EQ(draw(0), "trophies: pack core has no manifest\n");
    EXPECT_TRUE(scene.failed);
    EXPECT_FALSE(scene.loaded);
    // The failed flag ends the draw before the manifest is looked for again, so the message isn't
    // repeated each frame.
    EXPECT_EQ(draw(0), "");
    EXPECT_TRUE(ui.model_draws.records.empty());

    // After the reset the scene reads the manifest again, from the pack now at hand.
    ui.packs = &packs.library;
    // Needed before the next draw: pointing at a good library doesn't clear the failed flag by
    // itself.
    trophy_scene_reset(ui, scene);
    EXPECT_FALSE(scene.failed);
    // The reset emptied the texture id cache along with the rest.
    seed_textures();
    EXPECT_EQ(draw(0), "");
    EXPECT_TRUE(scene.loaded);
    EXPECT_EQ(ui.model_draws.records.size(), 1u);
}

TEST_F(TrophySceneTest, NothingHappensWithoutARenderer)
{
    ui.renderer = nullptr;
    EXPECT_EQ(draw(0), "");
    // Neither flag is set, so a missing renderer isn't remembered as a failure.
    EXPECT_FALSE(scene.loaded);
    EXPECT_FALSE(scene.failed);
    EXPECT_TRUE(ui.model_draws.records.empty());
}

TEST_F(TrophySceneTest, ResetRestoresTheDefaults)
{
    // Loads a set first, so the reset has meshes, textures and a manifest to clear.
    EXPECT_EQ(draw(0), "");
    // Changes the scene's own lighting and the last record of the table, so the checks below can't
    // pass on values that were never touched.
    scene.lighting.fog_kind = 3;
    scene.lighting_table.lighting[7].lamps.push_back(StageLamp{});
    trophy_scene_reset(ui, scene);

    EXPECT_FALSE(scene.loaded);
    EXPECT_FALSE(scene.failed);
    EXPECT_TRUE(scene.manifest.empty());
    EXPECT_TRUE(scene.texture_cache.ids.empty());
    EXPECT_EQ(scene.texture_cache.pack, nullptr);
    // Released exactly once, and it is the scope the trophy meshes were uploaded in.
    EXPECT_EQ(recording.record.released_scopes, (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(scene.textures.empty());
    EXPECT_TRUE(scene.model_sets.empty());
    // The scene's own record and the table's eight get the same defaults, so one loop checks all
    // nine.
    std::vector<const LightingRecord*> entries{&scene.lighting};
    for (const LightingRecord& entry : scene.lighting_table.lighting)
        entries.push_back(&entry);
    ASSERT_EQ(entries.size(), 9u);
    for (const LightingRecord* entry : entries) {
        EXPECT_EQ(entry->fog_kind, 0);
        EXPECT_EQ(entry->fog_colour, 0u);
        EXPECT_EQ(entry->fog_density, 0.0f);
        EXPECT_EQ(entry->fog_start, 0.0f);
        EXPECT_EQ(entry->fog_end, 1.0f);
        EXPECT_EQ(entry->light_direction[0], 0.0f);
        EXPECT_EQ(entry->light_direction[1], -1.0f);
        EXPECT_EQ(entry->light_direction[2], 0.0f);
        EXPECT_EQ(entry->light_colour, 0xFFFFFFu);
        EXPECT_EQ(entry->diffuse, 1.0f);
        EXPECT_EQ(entry->ambient, 0.25f);
        for (std::int32_t tint : entry->tint)
            EXPECT_EQ(tint, 255);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(entry->gamma_low[i], 0);
            EXPECT_EQ(entry->gamma_high[i], 255);
        }
        EXPECT_EQ(entry->shadow_colour, 0u);
        EXPECT_EQ(entry->dof_level, 80.0f);
        EXPECT_FALSE(entry->heat_wave);
        EXPECT_TRUE(entry->lamps.empty());
    }
    const StageLighting& table = scene.lighting_table;
    // By default the point light is black, far below the origin and of tiny range.
    EXPECT_EQ(table.point_light_position[1], -1000.0f);
    EXPECT_EQ(table.point_light_position[0], 0.0f);
    EXPECT_EQ(table.point_light_position[2], 0.0f);
    EXPECT_EQ(table.point_light_colour, 0u);
    EXPECT_EQ(table.point_light_range, 0.01f);
    EXPECT_EQ(table.point_height_scale, 100.0f);
    EXPECT_EQ(table.lamp_default_position[0], 0.0f);
    EXPECT_EQ(table.lamp_default_position[1], -1000.0f);
    EXPECT_EQ(table.lamp_default_position[2], 0.0f);

    // The next draw loads the set afresh.
    seed_textures();
    EXPECT_EQ(draw(0), "");
    EXPECT_TRUE(scene.loaded);
    // Only the set just drawn is back.
    EXPECT_EQ(scene.model_sets.size(), 1u);
}

// The draw flags decide whether the command is marked after_post, which of these cases only the
// result flags do. The aspect comes from the renderer instead: 1920 / 1080, about 1.78, or 4 / 3
// when fit_43 is set.
TEST_F(TrophySceneTest, ClosingFlagAndViewOfAQueuedTrophy)
{
    renderer.target_width = 1920;
    renderer.target_height = 1080;
    struct Case {
        int flags;
        bool fit;
        std::uint8_t closing; // drawn over the menu, among the top sprites
        float aspect;
    };
    const Case cases[] = {
        {kTrophyResultDrawFlags, false, 1, 1920.0f / 1080.0f},
        {kTrophyRecordsDrawFlags, false, 0, 1920.0f / 1080.0f},
        {kTrophyRecordsDrawFlags, true, 0, 4.0f / 3.0f},
        {12, false, 0, 1920.0f / 1080.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        renderer.settings.fit_43 = c.fit ? 1 : 0;
        ui.model_draws = SceneDrawList{};
        EXPECT_EQ(draw(1, c.flags), "");
        ASSERT_EQ(ui.model_draws.records.size(), 1u);
        const SceneDraw& command = ui.model_draws.records[0];
        EXPECT_EQ(command.after_post, c.closing);
        EXPECT_EQ(command.program, 0) << "the lit mesh program: no point lights for trophies";
        const std::array<float, 64> block = trophy_block(ui.model_draws, 0);
        // The camera ten units out on +z looking back at the origin, with the aspect asked.
        SceneCamera camera;
        // The expected matrices come from the scene's own camera function, so this checks the
        // position, angles and aspect passed to it, not the matrix arithmetic. The half turn of pi
        // makes the camera at z = 10 face the origin.
        camera_view_matrix_build(camera, Vec3f{0.0f, 0.0f, 10.0f}, 3.14159265f, 0.0f, c.aspect, 52.0f, 0.0f);
        const std::array<float, 16> view = trophy_block_matrix(block, 1);
        const std::array<float, 16> projection = trophy_block_matrix(block, 2);
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_NEAR(view[i], camera.view[i], 1e-5f) << "view " << i;
            EXPECT_NEAR(projection[i], camera.projection[i], 1e-5f) << "projection " << i;
        }
        // The x scale is the y scale divided by the aspect, so their ratio gives the aspect back
        // whatever the field of view.
        EXPECT_FLOAT_EQ(projection[5] / projection[0], c.aspect);
        // Light along -z, full diffuse, a quarter ambient, no tint.
        EXPECT_EQ(trophy_block_matrix(block, 3),
                  (std::array<float, 16>{0.0f, 0.0f, -1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.25f, 0.25f, 0.25f,
                                         1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
    }
    // Without a scene target the aspect is 1.
    renderer.target_height = 0;
    // The width is still 1920 and fit_43 is 0 from the last case, so a plain division would be by
    // zero.
    ui.model_draws = SceneDrawList{};
    EXPECT_EQ(draw(1), "");
    const std::array<float, 64> block = trophy_block(ui.model_draws, 0);
    // The projection starts at float 32, so these are its y and x scales.
    EXPECT_FLOAT_EQ(block[32 + 5] / block[32], 1.0f);
}

// Where the model matrix takes a point, worked out by hand turn by turn.
struct Placement {
    float position[3];
    // Radians: element 0 tilts about X and element 2 rolls about Z. No case here sets element 1.
    float rotation[3];
    // The turn about Y, in radians, passed as a separate argument of the load.
    float angle;
    float point[3];
    float expected[3];
};

// With position, rotation and angle all zero, and a node of scale 1 with no parent, nothing may be
// left in the world matrix.
TEST_F(TrophySceneTest, ModelMatrixOfNoPlacementIsTheIdentity)
{
    EXPECT_EQ(draw(0), "");
    ASSERT_EQ(ui.model_draws.records.size(), 1u);
    EXPECT_EQ(trophy_block_matrix(trophy_block(ui.model_draws, 0), 0),
              (std::array<float, 16>{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                                     0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(TrophySceneTest, ModelMatrixTurnsThenTiltsThenMoves)
{
    const float quarter = 1.57079633f;
    // The last case settles the order. Tilting first would leave +x where it is, and the turn
    // would then give (5, 0, 1) instead of (5, 1, 0).
    const Placement cases[] = {
        // Position z is negated.
        {{1, 2, 3}, {0, 0, 0}, 0.0f, {0, 0, 0}, {1, 2, -3}},
        // Turn by a quarter: about Y by -angle takes +x to +z.
        {{0, 0, 0}, {0, 0, 0}, quarter, {1, 0, 0}, {0, 0, 1}},
        // Tilt by a quarter: about X by -tilt takes +y to -z.
        {{0, 0, 0}, {quarter, 0, 0}, 0.0f, {0, 1, 0}, {0, 0, -1}},
        // Roll: about Z by +rotation[2] takes +x to +y.
        {{0, 0, 0}, {0, 0, quarter}, 0.0f, {1, 0, 0}, {0, 1, 0}},
        // Turned first, then tilted: +x turns to +z, which the tilt takes to +y; then moved.
        {{5, 0, 0}, {quarter, 0, 0}, quarter, {1, 0, 0}, {5, 1, 0}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.rotation[0] << " " << c.position[0]);
        ui.model_draws = SceneDrawList{};
        // Calls the load directly, since the fixture's draw passes a zero placement.
        trophy_models_load(ui, scene, 0, c.position, c.rotation, kTrophyRecordsDrawFlags, c.angle);
        ASSERT_EQ(ui.model_draws.records.size(), 1u);
        const std::array<float, 16> m = trophy_block_matrix(trophy_block(ui.model_draws, 0), 0);
        for (int r = 0; r < 3; ++r) {
            // The matrix is stored by columns with the translation in elements 12 to 14, so row r
            // is read in steps of four. In the first case the point is the origin and row 2 comes
            // down to m[14] = -3.
            const float got = m[r] * c.point[0] + m[4 + r] * c.point[1] + m[8 + r] * c.point[2] + m[12 + r];
            EXPECT_NEAR(got, c.expected[r], 1e-5f) << "row " << r;
        }
        // The bottom row stays 0 and 1 at its ends, as a transform without perspective needs.
        EXPECT_NEAR(m[3], 0.0f, 1e-6f);
        EXPECT_NEAR(m[15], 1.0f, 1e-6f);
    }
}

// The record is filled by hand and no renderer is passed, so this covers the record's own vectors
// and not the release of meshes on the device.
TEST(TrophyModelSetFree, EmptiesTheVectors)
{
    TrophyModelSet record;
    record.model.set = model_set(20, 3);
    record.model.meshes.mesh_ids = {1, 2, 3};
    record.model.meshes.textures = {{}, {4}, {}};
    trophy_model_set_free(record);
    EXPECT_TRUE(record.model.set.objects.empty());
    EXPECT_TRUE(record.model.meshes.mesh_ids.empty());
    EXPECT_TRUE(record.model.meshes.textures.empty());
}

} // namespace
