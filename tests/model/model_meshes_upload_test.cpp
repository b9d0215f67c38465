/*
 * Uploads small model sets to a recording renderer and compares what it received with the set,
 * along with the mesh and texture ids handed back. The fixture writes a pack with two textures and
 * points the texture cache at it, so each test begins with nothing uploaded. Both paths are
 * covered: uploading straight from the set, and uploading from staged bytes, which must give the
 * same ids. Failures show up as ids of -1 while the call itself still succeeds.
 */
#include "model/model_meshes_upload.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/scene/support/recording_renderer.h"
#include "battle/scene/support/scene_packs.h"
#include "model/scene_textures.h"
#include "packs/pack_format.h"
#include "render/renderer_scopes.h"

namespace {

class ModelMeshesUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only these two names exist in the pack; a section that asks for another finds nothing.
        qt_test::add_texture(packs.packs["models"], "m/00.png", kPackTextureBc1, 4, 4, 1);
        qt_test::add_texture(packs.packs["models"], "m/01.png", kPackTextureBc7, 4, 4, 1);
        std::string error;
        // The pack must be written before the library can open it. A failed assertion ends the
        // set-up here, so the tests never run with a null pack.
        ASSERT_TRUE(packs.write(error)) << error;
        cache.pack = packs.library.get("models", error);
        ASSERT_NE(cache.pack, nullptr) << error;
    }

    // Members are destroyed in reverse order, so the library declared here outlives the cache that
    // points at one of its packs.
    qt_test::ScenePacks packs;
    qt_test::RecordingRenderer recording;
    SceneTextureCache cache;
};

TEST_F(ModelMeshesUploadTest, OneMeshPerObjectAndOneTexturePerSection)
{
    // Each inner list is one object and each name one section's texture. Object 2 mixes a known
    // name, an empty one and one the pack lacks.
    CookedModelSet set =
        qt_test::tiny_model_set(9, {{"m/00.png", "m/01.png"}, {}, {"m/00.png", "", "gone.png"}, {}});
    set.objects[1].vertices.clear(); // no vertices: no mesh
    set.objects[1].indices.clear();
    set.objects[3].indices.clear(); // vertices without indices: a mesh without an index buffer
    // The scope set now is the one every mesh recorded below must carry.
    renderer_set_scope(recording.renderer, 1);

    ModelMeshes out;
    // Leftovers from an earlier use, of the wrong length, which the upload must replace and not
    // append to.
    out.mesh_ids = {5, 5, 5};
    out.textures = {{1}};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(model_meshes_upload(recording.renderer, cache, set, out));
    // Exactly one message is expected: the missing file is reported, while the empty name passes
    // in silence.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "texture: no gone.png in pack " + cache.pack->path + "\n");

    // The lists stay parallel to the objects. Object 1 gets -1 and uses up no renderer id, so
    // objects 2 and 3 get 1 and 2.
    EXPECT_EQ(out.mesh_ids, (std::vector<std::int32_t>{0, -1, 1, 2}));
    const std::int32_t t0 = cache.ids.at("m/00.png");
    const std::int32_t t1 = cache.ids.at("m/01.png");
    // Two sections name m/00.png and share one id, which is why only two textures are recorded
    // below. Objects without sections keep an empty list.
    EXPECT_EQ(out.textures, (std::vector<std::vector<std::int32_t>>{{t0, t1}, {}, {t0, -1, -1}, {}}));
    ASSERT_EQ(recording.record.meshes.size(), 3u);
    EXPECT_EQ(recording.record.textures.size(), 2u);
    // Maps recorded meshes back to objects; object 1 made no mesh, so mesh 1 comes from object 2.
    const std::size_t objects[] = {0, 2, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        const RecordedMesh& mesh = recording.record.meshes[i];
        const ModelObject& object = set.objects[objects[i]];
        EXPECT_EQ(mesh.scope, 1);
        // A vertex takes 36 bytes and an index 2, and the bytes must arrive unchanged.
        ASSERT_EQ(mesh.vertices.size(), object.vertices.size() * 36);
        EXPECT_EQ(std::memcmp(mesh.vertices.data(), object.vertices.data(), mesh.vertices.size()), 0);
        ASSERT_EQ(mesh.indices.size(), object.indices.size() * 2);
        // An empty vector may return a null data pointer, which memcmp must not be given even for
        // a length of zero.
        if (!mesh.indices.empty()) {
            EXPECT_EQ(std::memcmp(mesh.indices.data(), object.indices.data(), mesh.indices.size()), 0);
        }
    }
    EXPECT_TRUE(recording.record.meshes[2].indices.empty());
}

// Bytes made ready beforehand go to the renderer as they are, in the same order and with the
// same ids as the set's own copied, and are taken rather than copied.
TEST_F(ModelMeshesUploadTest, StagedBytesAreTakenWithTheIdsOfACopiedUpload)
{
    CookedModelSet set = qt_test::tiny_model_set(9, {{"m/00.png"}, {}, {"m/01.png"}});
    set.objects[1].vertices.clear();
    set.objects[1].indices.clear();
    set.objects[2].indices.clear();
    std::vector<MeshBytes> staged = model_mesh_bytes(set);
    // One entry per object, empty ones included, so that the staged bytes can be matched to
    // objects by position.
    ASSERT_EQ(staged.size(), 3u);
    EXPECT_TRUE(staged[1].vertices.empty());
    EXPECT_TRUE(staged[2].indices.empty());
    // Remembered so that the end of the test can tell a move from a copy: a moved vector keeps its
    // storage.
    const std::uint8_t* first_vertices = staged[0].vertices.data();

    qt_test::RecordingRenderer copied;
    // Copied before either upload, so both runs start with no texture ids and can be expected to
    // hand out equal ones.
    SceneTextureCache copied_cache = cache;
    ModelMeshes copied_out;
    model_meshes_upload(copied.renderer, copied_cache, set, copied_out);
    ModelMeshes out;
    std::size_t spent = 0;
    // With SIZE_MAX as the limit nothing is put off, and all three objects are handled in one
    // call.
    EXPECT_EQ(model_meshes_upload_some(recording.renderer, cache, set, out, 0, spent, SIZE_MAX, staged), 3u);

    EXPECT_EQ(out.mesh_ids, (std::vector<std::int32_t>{0, -1, 1}));
    EXPECT_EQ(out.mesh_ids, copied_out.mesh_ids);
    EXPECT_EQ(out.textures, copied_out.textures);
    // The count covers vertices and indices of object 0 and only the vertices of object 2, whose
    // indices were cleared; object 1 adds nothing.
    EXPECT_EQ(spent, set.objects[0].vertices.size() * 36 + set.objects[0].indices.size() * 2 +
                         set.objects[2].vertices.size() * 36);
    ASSERT_EQ(recording.record.meshes.size(), copied.record.meshes.size());
    for (std::size_t m = 0; m < recording.record.meshes.size(); ++m) {
        EXPECT_EQ(recording.record.meshes[m].vertices, copied.record.meshes[m].vertices) << m;
        EXPECT_EQ(recording.record.meshes[m].indices, copied.record.meshes[m].indices) << m;
    }
    // The same address means the renderer received the staged buffer itself.
    EXPECT_EQ(recording.record.meshes[0].vertices.data(), first_vertices);
    for (const MeshBytes& bytes : staged)
        EXPECT_TRUE(bytes.vertices.empty() && bytes.indices.empty());
}

TEST_F(ModelMeshesUploadTest, RendererFailuresAreMinusOnes)
{
    const CookedModelSet set = qt_test::tiny_model_set(9, {{"m/00.png"}, {"m/01.png"}});
    recording.record.refuse_meshes = true;
    recording.record.refuse_textures = true;
    ModelMeshes out;
    testing::internal::CaptureStderr();
    // Refusals by the renderer do not fail the upload. The lists keep their full shape, with -1
    // for each mesh and texture that was refused.
    EXPECT_TRUE(model_meshes_upload(recording.renderer, cache, set, out));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.mesh_ids, (std::vector<std::int32_t>{-1, -1}));
    EXPECT_EQ(out.textures, (std::vector<std::vector<std::int32_t>>{{-1}, {-1}}));
}

TEST_F(ModelMeshesUploadTest, AnEmptySetClearsTheLists)
{
    ModelMeshes out;
    out.mesh_ids = {1};
    out.textures = {{1}};
    // Returns true although there is nothing to upload, and the old entries must not survive.
    EXPECT_TRUE(model_meshes_upload(recording.renderer, cache, CookedModelSet{}, out));
    EXPECT_TRUE(out.mesh_ids.empty());
    EXPECT_TRUE(out.textures.empty());
}

TEST_F(ModelMeshesUploadTest, DestroyFreesTheSetButNoRendererResource)
{
    LoadedModelSet loaded;
    loaded.set = qt_test::tiny_model_set(9, {{"m/00.png"}});
    loaded.texture_base = 12;
    testing::internal::CaptureStderr();
    model_meshes_upload(recording.renderer, cache, loaded.set, loaded.meshes);
    testing::internal::GetCapturedStderr();
    model_meshes_destroy(loaded);
    EXPECT_TRUE(loaded.set.objects.empty());
    EXPECT_TRUE(loaded.meshes.mesh_ids.empty());
    EXPECT_TRUE(loaded.meshes.textures.empty());
    // The mesh is still recorded and no scope was released: destroying the set only drops the data
    // and ids held on the caller's side.
    EXPECT_EQ(recording.record.meshes.size(), 1u);
    EXPECT_TRUE(recording.record.released_scopes.empty());
}

} // namespace
