/*
 * Tests the recorder that a Renderer without a core hands its calls to once renderer.recorder
 * points at it. Accepted calls get an id or true and are kept in the record's lists; refused ones
 * get -1 or false and leave no entry. The Renderer is given only the recorder's address, so each
 * test declares the record first and it outlives the Renderer.
 */
#include "render/renderer_recorder.h"
#include "render/scene_draw_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "render/renderer.h"
#include "render/renderer_meshes.h"
#include "render/renderer_scopes.h"
#include "render/renderer_textures.h"

namespace {

// A renderer that was never started hands its calls to a recorder when it has one.
TEST(RendererRecorder, KeepsResourceAndFrameCallsOfARendererWithoutACore)
{
    RendererRecorder record;
    Renderer renderer;
    renderer.recorder = &record;
    const std::vector<std::uint8_t> vertices(72, 1);
    const std::vector<std::uint8_t> indices(6, 0);
    renderer_set_scope(renderer, kScopeBattle);
    EXPECT_EQ(renderer_create_mesh(renderer, vertices, indices), 0);
    EXPECT_EQ(renderer_create_mesh(renderer, vertices, {}), 1);
    EXPECT_EQ(renderer_create_mesh(renderer, {}, indices), -1);
    // Mesh 1 holds 72 bytes: a shorter update is accepted, 73 bytes are one too many, and id 2 was
    // never handed out.
    EXPECT_TRUE(renderer_update_buffer(renderer, 1, std::vector<std::uint8_t>(36, 2)));
    EXPECT_FALSE(renderer_update_buffer(renderer, 1, std::vector<std::uint8_t>(73, 2)));
    EXPECT_FALSE(renderer_update_buffer(renderer, 2, vertices));
    // Texture ids start at 1 while mesh ids start at 0, so texture 1 is textures[0] in the record.
    EXPECT_EQ(renderer_create_texture_levels(renderer, 2, 4, 4, 1, std::vector<std::uint8_t>(16, 3)), 1);
    EXPECT_EQ(renderer_create_texture_levels(renderer, 3, 4, 4, 1, std::vector<std::uint8_t>(16, 3)), -1);
    renderer_set_scope(renderer, kScopePermanent);
    EXPECT_EQ(renderer_create_texture(renderer, 1, 1, std::vector<std::uint8_t>(4, 9)), 2);
    EXPECT_TRUE(renderer_update_texture(renderer, 2, std::vector<std::uint8_t>(4, 8)));
    // Texture 1 was made from 16 bytes, and these 4 are refused; a short update passes for a
    // buffer but not here.
    EXPECT_FALSE(renderer_update_texture(renderer, 1, std::vector<std::uint8_t>(4, 8)));
    // Releasing a scope only adds to released_scopes; the meshes and textures stay in the record,
    // as the counts below show. Releasing the permanent scope is not recorded at all.
    renderer_release_scope(renderer, kScopeBattle);
    renderer_release_scope(renderer, kScopePermanent);
    EXPECT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));

    ASSERT_EQ(record.meshes.size(), 2u);
    EXPECT_EQ(record.meshes[0].scope, kScopeBattle);
    EXPECT_EQ(record.meshes[0].indices, indices);
    EXPECT_TRUE(record.meshes[1].indices.empty());
    ASSERT_EQ(record.buffer_updates.size(), 1u);
    EXPECT_EQ(record.buffer_updates[0].id, 1);
    ASSERT_EQ(record.textures.size(), 2u);
    EXPECT_EQ(record.textures[0].code, 2);
    EXPECT_EQ(record.textures[0].scope, kScopeBattle);
    EXPECT_EQ(record.textures[1].code, RecordedTexture::kRecordedRgba8);
    EXPECT_EQ(record.textures[1].scope, kScopePermanent);
    ASSERT_EQ(record.texture_updates.size(), 1u);
    EXPECT_EQ(record.texture_updates[0].bytes, std::vector<std::uint8_t>(4, 8));
    EXPECT_EQ(record.released_scopes, (std::vector<std::int32_t>{kScopeBattle}));
    EXPECT_EQ(record.frames.size(), 1u);

    // With the flags set, even the mesh call that succeeded at the start now fails, which lets a
    // test act out a failed creation.
    record.refuse_meshes = true;
    record.refuse_textures = true;
    EXPECT_EQ(renderer_create_mesh(renderer, vertices, indices), -1);
    EXPECT_EQ(renderer_create_texture_levels(renderer, 0, 4, 4, 1, std::vector<std::uint8_t>(8, 3)), -1);
}

// Bytes handed over whole: the record keeps the very vectors, and the ids and failures are
// those of the copying call. The caller's record is left empty either way.
TEST(RendererRecorder, KeepsTakenMeshBytesWithoutACopy)
{
    RendererRecorder record;
    Renderer renderer;
    renderer.recorder = &record;
    struct Case {
        const char* name;
        std::size_t vertices;
        std::size_t indices;
        bool refuse;
        std::int32_t id;
    };
    // The rows share one record, so their order matters: the second id is 1 because the first row
    // took 0.
    const Case cases[] = {
        {"vertices and indices", 72, 6, false, 0},
        {"vertices only", 36, 0, false, 1},
        {"no vertices", 0, 6, false, -1},
        {"refused", 72, 6, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.refuse_meshes = c.refuse;
        MeshBytes bytes{std::vector<std::uint8_t>(c.vertices, 4), std::vector<std::uint8_t>(c.indices, 5)};
        // The addresses are taken before the move. A moved vector hands over its buffer, so the
        // record must show the same address, while a copy would have a new one.
        const std::uint8_t* vertices = bytes.vertices.data();
        const std::uint8_t* indices = bytes.indices.data();
        EXPECT_EQ(renderer_create_mesh_taking(renderer, std::move(bytes)), c.id);
        // std::move by itself moves nothing, so these checks hold only if the callee really takes
        // the vectors, also when it then refuses the mesh.
        EXPECT_TRUE(bytes.vertices.empty());
        EXPECT_TRUE(bytes.indices.empty());
        if (c.id < 0)
            continue;
        ASSERT_EQ(record.meshes.size(), std::size_t(c.id) + 1);
        const RecordedMesh& mesh = record.meshes.back();
        EXPECT_EQ(mesh.vertices, std::vector<std::uint8_t>(c.vertices, 4));
        EXPECT_EQ(mesh.indices, std::vector<std::uint8_t>(c.indices, 5));
        EXPECT_EQ(mesh.vertices.data(), vertices);
        // An empty vector need not own a buffer, so its address would prove nothing.
        if (c.indices > 0) {
            EXPECT_EQ(mesh.indices.data(), indices);
        }
    }
    EXPECT_EQ(record.meshes.size(), 2u);
}

} // namespace
