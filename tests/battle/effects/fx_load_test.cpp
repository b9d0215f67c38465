/*
 * Builds small packs, a manifest and a scenery, runs fx_load on them with a recording renderer,
 * and checks the resulting assets, meshes, texture ids and messages. The fixture prepares the
 * packs, a test may then change them, and load() writes them out and calls fx_load. The results
 * show the effects table read first, the model sets taken in a fixed order, and the quad, facing
 * quad and trail meshes made after them. A bad model set ends the load, whereas a missing texture
 * set only costs a message on stderr.
 */
#include "battle/effects/fx_load.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/fx_state.h"
#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "battle/scene/support/recording_renderer.h"
#include "battle/scene/support/scene_packs.h"
#include "packs/pack_format.h"
#include "render/renderer_scopes.h"
#include "support/fight_packs.h"

namespace {

// The position in this list is also the index in assets.model_sets, so a failure at set 197,
// position 2, leaves two sets loaded. kFxLoadFirst runs parallel to it.
constexpr std::int32_t kFxLoadSets[] = {194, 195, 197, 206, 214, 185, 216};
// The first object id of each set: the quad, the facing quad, the trail, then 917 and 918,
// 933 and two plain ones.
constexpr std::int32_t kFxLoadFirst[] = {1243, 1016, 1432, 917, 933, 1850, 2160};

// An object of four vertices, two triangles, two sections and a part with an opaque section.
ModelObject fx_load_object(float tag)
{
    // Several fields that loading rewrites start from values it does not produce: texture
    // coordinates 0.5 and 0.25 are no corner, texture 7 is neither 0 nor -1, and the bounds are
    // not all zero.
    ModelObject object;
    for (int v = 0; v < 4; ++v) {
        ModelVertex vertex{};
        vertex.position[0] = tag;
        vertex.position[1] = float(v);
        vertex.uv[0] = 0.5f;
        vertex.uv[1] = 0.25f;
        object.vertices.push_back(vertex);
    }
    object.indices = {0, 1, 2, 2, 1, 3};
    for (int s = 0; s < 2; ++s) {
        ModelSection section;
        section.flags = 0x4;
        section.layer[0] = 5;
        section.tex[0] = 7;
        section.first_triangle = s;
        section.triangle_count = 1;
        section.center[0] = 1.0f;
        section.half[1] = 2.0f;
        object.sections.push_back(section);
    }
    ModelNode node{};
    node.parent = -1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 2;
    node.opaque_count = 1;
    node.center[2] = 3.0f;
    node.half[0] = 4.0f;
    object.nodes.push_back(node);
    return object;
}

// The seven effect model sets in pack "fx" (set 206 with two objects), texture set 1566 of
// twelve pictures in "fxtex" with keys from 400, an empty texture set 1573 in "fxtex2", a
// texture set whose pack name leaves the folder, and an effects table.
struct FxLoadFixture {
    qt_test::ScenePacks packs;
    qt_test::RecordingRenderer recording;
    Scenery scenery;
    std::unique_ptr<FxState> fx = effects_state_create();
    std::string error;

    FxLoadFixture()
    {
        AssetManifest& manifest = *packs.manifest;
        for (std::size_t k = 0; k < std::size(kFxLoadSets); ++k) {
            const std::int32_t id = kFxLoadSets[k];
            ManifestEntry& entry = manifest[id];
            entry.kind = "model-set";
            entry.pack = "fx";
            entry.first_slot = kFxLoadFirst[k];
            // 9999 has no manifest entry, so set 195 falls back to its first object id, 1016, as
            // texture base; a set with 1566 gets 400, that texture set's first key.
            entry.texture_set = id == 195 ? 9999 : 1566;
            CookedModelSet set;
            set.asset = id;
            set.objects.push_back(fx_load_object(float(id)));
            if (id == 206)
                set.objects.push_back(fx_load_object(918.0f));
            qt_test::add_model_set(packs.packs["fx"], set);
        }
        manifest[1566] = ManifestEntry{"texture-set", "textures/fx_a", "fxtex", 400, 12, -1};
        for (int n = 0; n < 12; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "textures/fx_a/%02d.png", n);
            qt_test::add_texture(packs.packs["fxtex"], name, kPackTextureBc1, 4, 4, 1, std::uint8_t(n));
        }
        // One picture past the count stays out.
        qt_test::add_texture(packs.packs["fxtex"], "textures/fx_a/12.png", kPackTextureBc1, 4, 4, 1);
        // The count here is 0 although the pack holds a picture, and the picture stays out: the
        // manifest's count decides, not the pack's contents.
        manifest[1573] = ManifestEntry{"texture-set", "textures/fx_b", "fxtex2", 500, 0, -1};
        qt_test::add_texture(packs.packs["fxtex2"], "textures/fx_b/00.png", kPackTextureBc1, 4, 4, 1);
        // For a texture set, a pack missing from the plan costs one message and the load goes on;
        // the same in a model set makes fx_load fail.
        manifest[1567] = ManifestEntry{"texture-set", "textures/fx_c", "../outside", 600, 1, -1};
        packs.core.add_entry(pack_kind_sexp, kPackNoId, "tables/effects.sexp",
                             bytes_of(qt_test::FightPacks::fight_effects_table()));
        scenery_init(scenery);
        // Keys 400 and 320 end up as assets.textures[0] and [2]. Entry 1 finds no name and stays
        // at -1.
        scenery.texture_names[400] = "textures/fx_a/00.png";
        scenery.texture_names[320] = "textures/fx_a/11.png";
    }

    static std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

    // Writes the packs and copies the manifest into the scenery only now, so a test can still
    // change both after the fixture is built. A failed write returns early and fx_load is not run.
    bool load()
    {
        if (!packs.write(error))
            return false;
        scenery.manifest = *packs.manifest;
        return fx_load(*fx, packs.library, scenery, recording.renderer, error);
    }

    // Finds the first reference with the id and follows its set and object index. An unknown id
    // fails the test and yields a static empty object, which keeps the returned reference valid.
    const ModelObject& loaded_object(std::int32_t id) const
    {
        for (const FxObjectRef& ref : fx->assets.objects)
            if (ref.id == id)
                return fx->assets.model_sets[std::size_t(ref.model_set)].set.objects[std::size_t(ref.object)];
        static const ModelObject none;
        ADD_FAILURE() << "no object " << id;
        return none;
    }
};

TEST(FxLoad, SetsSpecialObjectsAndMeshes)
{
    FxLoadFixture f;
    renderer_set_scope(f.recording.renderer, kScopeBattle);
    testing::internal::CaptureStderr();
    const bool loaded = f.load();
    // The capture ends before the first ASSERT, which could otherwise return from the test with
    // stderr still captured.
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loaded) << f.error;
    const FxAssets& assets = f.fx->assets;
    EXPECT_TRUE(assets.loaded);
    ASSERT_EQ(f.fx->tables.effects.size(), 62u);

    // Eight objects' meshes, then the quad's, the facing quad's and 200 trail meshes.
    const std::vector<RecordedMesh>& meshes = f.recording.record.meshes;
    ASSERT_EQ(meshes.size(), 8u + 202u);
    for (const RecordedMesh& mesh : meshes)
        EXPECT_EQ(mesh.scope, kScopeBattle);
    ASSERT_EQ(assets.model_sets.size(), 7u);
    ASSERT_EQ(assets.objects.size(), 8u);
    // Ids count up from a set's first id: set 206 has index 3 and starts at 917, so its second
    // object is 918. That extra object shifts later references by one, which puts set index 6 at
    // entry 7.
    EXPECT_EQ(assets.objects[3], (FxObjectRef{917, 3, 0}));
    EXPECT_EQ(assets.objects[4], (FxObjectRef{918, 3, 1}));
    EXPECT_EQ(assets.objects[7], (FxObjectRef{2160, 6, 0}));
    EXPECT_EQ(assets.model_sets[0].set.first_slot, 1243);
    EXPECT_EQ(assets.model_sets[0].texture_base, 400);
    EXPECT_EQ(assets.model_sets[1].texture_base, 1016); // its texture set is not in the manifest
    EXPECT_EQ(assets.quad_mesh, 8);
    EXPECT_EQ(assets.facing_quad_mesh, 9);
    // Mesh ids follow creation order: 0 to 7 for the objects, 8 and 9 for the quads, then four
    // rows of 50 trail meshes, so the last is 10 + 3 * 50 + 49 = 209.
    EXPECT_EQ(assets.trail_meshes[0][0], 10);
    EXPECT_EQ(assets.trail_meshes[3][49], 209);
    EXPECT_EQ(meshes[209].vertices.size(), 4u * sizeof(ModelVertex));
    EXPECT_EQ(meshes[209].indices.size(), 6u * sizeof(std::uint16_t));

    // The quad: corners in its texture coordinates, its sections and parts rewritten.
    for (int c = 0; c < 2; ++c) {
        const ModelObject& quad = assets.quad[c];
        ASSERT_EQ(quad.vertices.size(), 4u);
        const float corners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(quad.vertices[v].uv[0], corners[v][0]) << c << " " << v;
            EXPECT_EQ(quad.vertices[v].uv[1], corners[v][1]) << c << " " << v;
        }
        for (const ModelSection& s : quad.sections) {
            EXPECT_EQ(s.flags, 10u);
            EXPECT_EQ(s.layer[0], 64);
            EXPECT_EQ(s.tex[0], 0);
        }
        EXPECT_EQ(quad.nodes[0].opaque_count, 0);
        // Copy 0 moves its one opaque section to the middle count, while copy 1 ends with 0 in
        // both counts.
        EXPECT_EQ(quad.nodes[0].middle_count, c == 0 ? 1 : 0);
    }
    EXPECT_EQ(meshes[8].vertices.size(), 4u * sizeof(ModelVertex));
    ModelVertex first{};
    // Vertex 3 is copied out of the byte buffer. Its u was 0.5 in the pack, so 1.0 shows that the
    // corners were written before the mesh was made.
    std::memcpy(&first, meshes[8].vertices.data() + 3 * sizeof(ModelVertex), sizeof first);
    EXPECT_EQ(first.uv[0], 1.0f); // the mesh is made from copy 0
    // The loaded quad object itself is left as it was.
    EXPECT_EQ(f.loaded_object(1243).vertices[1].uv[1], 0.25f);

    // Flags and texture are replaced as in the quad, but the layer keeps its 5 where the quad's
    // becomes 64.
    EXPECT_EQ(assets.facing_quad.sections[1].flags, 2u);
    EXPECT_EQ(assets.facing_quad.sections[1].tex[0], 0);
    EXPECT_EQ(assets.facing_quad.sections[1].layer[0], 5);
    EXPECT_EQ(assets.facing_quad.nodes[0].opaque_count, 0);
    EXPECT_EQ(assets.facing_quad.nodes[0].middle_count, 1);

    // The trail models keep their indices but hold no vertices; four vertices are kept apart in
    // trail_vertices. Copies 0 and 1 have texture 0 and a middle section, copy 2 has texture -1
    // and stays opaque. The bounds, loaded as 1, 2, 3 and 4, are cleared to 0.
    for (int c = 0; c < 3; ++c) {
        const ModelObject& trail = assets.trail_models[c];
        EXPECT_TRUE(trail.vertices.empty()) << c;
        EXPECT_EQ(trail.indices.size(), 6u) << c;
        EXPECT_EQ(trail.sections[0].flags, 2050u) << c;
        EXPECT_EQ(trail.sections[0].tex[0], c == 2 ? -1 : 0) << c;
        EXPECT_EQ(trail.sections[0].center[0], 0.0f) << c;
        EXPECT_EQ(trail.sections[0].half[1], 0.0f) << c;
        EXPECT_EQ(trail.nodes[0].center[2], 0.0f) << c;
        EXPECT_EQ(trail.nodes[0].half[0], 0.0f) << c;
        EXPECT_EQ(trail.nodes[0].opaque_count, c == 2 ? 1 : 0) << c;
        EXPECT_EQ(trail.nodes[0].middle_count, c == 2 ? 0 : 1) << c;
    }
    EXPECT_EQ(assets.trail_vertices.size(), 4u);
    // Object 918 gains 0x800 on its first section, 0x4 to 0x804, but not on its second; 933 gains
    // 0x300. Object 917 comes from the same set as 918 and keeps its flags.
    EXPECT_EQ(f.loaded_object(918).sections[0].flags, 0x804u);
    EXPECT_EQ(f.loaded_object(918).sections[1].flags, 0x4u);
    EXPECT_EQ(f.loaded_object(933).sections[0].flags, 0x304u);
    EXPECT_EQ(f.loaded_object(917).sections[0].flags, 0x4u);

    // Twelve pictures of the first texture set, none of the empty one; the keys' ids.
    for (int n = 0; n < 12; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "textures/fx_a/%02d.png", n);
        EXPECT_GE(f.scenery.texture_cache.ids.count(name), 1u) << name;
    }
    EXPECT_EQ(f.scenery.texture_cache.ids.count("textures/fx_a/12.png"), 0u);
    EXPECT_EQ(f.scenery.texture_cache.ids.count("textures/fx_b/00.png"), 0u);
    EXPECT_EQ(assets.textures[0], f.scenery.texture_cache.ids["textures/fx_a/00.png"]);
    EXPECT_EQ(assets.textures[1], -1);
    EXPECT_EQ(assets.textures[2], f.scenery.texture_cache.ids["textures/fx_a/11.png"]);
    EXPECT_GE(assets.textures[0], 1);
    // The cache must not keep a pointer to a pack that the library has dropped, so both are
    // checked after the load.
    EXPECT_EQ(f.scenery.texture_cache.pack, nullptr);
    for (const char* pack : {"fx", "fxtex", "fxtex2"})
        EXPECT_FALSE(f.packs.library.is_cached(pack)) << pack;

    // A pack name from the manifest reaches the library only as a name of its plan.
    EXPECT_EQ(err, "effects: no pack ../outside in the plan\n"
                   "effects: no pack for texture set 1572\n"
                   "effects: no pack for texture set 1574\n"
                   "effects: no pack for texture set 1583\n"
                   "effects: no pack for texture set 1556\n"
                   "effects: no pack for texture set 1590\n");
}

TEST(FxLoad, Failures)
{
    // The change runs after the fixture is built and before load(). sets_loaded equals the failing
    // set's position in kFxLoadSets: 216 is at 6 and 185 at 5.
    struct Case {
        const char* what;
        void (*change)(FxLoadFixture&);
        std::string error;
        std::size_t sets_loaded;
    };
    const Case cases[] = {
        {"no set 216", [](FxLoadFixture& f) { f.packs.manifest->erase(216); },
         "the manifest has no pack for model set 216", 6},
        {"194 without a pack", [](FxLoadFixture& f) { (*f.packs.manifest)[194].pack.clear(); },
         "the manifest has no pack for model set 194", 0},
        {"a hostile pack name", [](FxLoadFixture& f) { (*f.packs.manifest)[197].pack = "../../etc/fx"; },
         "no pack ../../etc/fx in the plan", 2},
        {"a pack without the set", [](FxLoadFixture& f) { (*f.packs.manifest)[185].pack = "fxtex"; },
         "pack fxtex has no model set 185", 5},
    };
    for (const Case& c : cases) {
        FxLoadFixture f;
        c.change(f);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(f.load()) << c.what;
        testing::internal::GetCapturedStderr();
        // Compared as a prefix, so text after the expected part is allowed.
        EXPECT_EQ(f.error.substr(0, c.error.size()), c.error) << c.what << ": " << f.error;
        EXPECT_EQ(f.fx->assets.model_sets.size(), c.sets_loaded) << c.what;
        EXPECT_FALSE(f.fx->assets.loaded) << c.what;
        EXPECT_EQ(f.fx->assets.quad_mesh, -1) << c.what;
        for (const char* pack : {"fx", "fxtex"})
            EXPECT_FALSE(f.packs.library.is_cached(pack)) << c.what << " " << pack;
    }
}

TEST(FxLoad, MissingTablesLeaveTheAssets)
{
    FxLoadFixture f;
    // An empty core pack has no effects table. fx_load then returns before it touches the assets,
    // so the marker 77 survives and no mesh is made.
    f.packs.core = PackBuilder{};
    f.fx->assets.quad_mesh = 77;
    EXPECT_FALSE(f.load());
    EXPECT_EQ(f.error, "pack core has no tables/effects.sexp (run gs_extract --only effects)");
    EXPECT_EQ(f.fx->assets.quad_mesh, 77);
    EXPECT_TRUE(f.recording.record.meshes.empty());
}

TEST(FxLoad, TwiceGivesTheSameButNewMeshes)
{
    FxLoadFixture f;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(f.load()) << f.error;
    const std::unique_ptr<FxState> second = effects_state_create();
    // A second state loads through the same library, scenery and renderer. Texture ids repeat
    // because the cache holds them, while meshes are made anew: 8 + 2 + 200 = 210 per load, so the
    // ids compared below differ by 210.
    ASSERT_TRUE(fx_load(*second, f.packs.library, f.scenery, f.recording.renderer, f.error)) << f.error;
    testing::internal::GetCapturedStderr();
    const FxAssets& a = f.fx->assets;
    const FxAssets& b = second->assets;
    EXPECT_TRUE(f.fx->tables == second->tables);
    EXPECT_EQ(a.objects, b.objects);
    ASSERT_EQ(a.model_sets.size(), b.model_sets.size());
    EXPECT_NE(a.model_sets[0].meshes.mesh_ids, b.model_sets[0].meshes.mesh_ids);
    EXPECT_EQ(a.model_sets[0].meshes.textures, b.model_sets[0].meshes.textures); // cached
    EXPECT_EQ(a.quad_mesh + 210, b.quad_mesh);
    EXPECT_EQ(a.trail_meshes[2][7] + 210, b.trail_meshes[2][7]);
    EXPECT_EQ(a.textures[0], b.textures[0]);
    EXPECT_EQ(f.recording.record.meshes.size(), 420u);
}

} // namespace
