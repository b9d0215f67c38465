/*
 * Runs the resource, scope, statistics and drawing calls on one Renderer that has no core, and
 * pins what they give back. Creations give -1 and updates give false, yet drawing a frame reports
 * true. The calls share the Renderer, so the zero statistics and the null core near the end also
 * show that nothing before them left a trace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render/renderer.h"
#include "render/renderer_memory_stats.h"
#include "render/renderer_meshes.h"
#include "render/renderer_scopes.h"
#include "render/renderer_textures.h"
#include "render/scene_copies.h"
#include "render/scene_draw_list.h"

namespace {

// What headless tests and tools hold: a Renderer that was never started. Every call is safe.
TEST(NullCoreRenderer, CreationsFailAndTheRestDoesNothing)
{
    Renderer renderer;
    const std::vector<std::uint8_t> bytes(4096, 0x11);
    const std::vector<std::uint8_t> indices(6, 0);
    struct Creation {
        const char* name;
        std::function<std::int32_t()> call;
    };
    // The lambdas capture by reference and run only in the loop below, after the scope has been
    // set, not while this table is built.
    const Creation creations[] = {
        {"mesh", [&] { return renderer_create_mesh(renderer, bytes, indices); }},
        {"mesh without indices", [&] { return renderer_create_mesh(renderer, bytes, {}); }},
        {"mesh taking its bytes",
         [&] {
             // The braces copy both vectors into the MeshBytes, so the taking call consumes the
             // copies and the later rows can still read bytes.
             return renderer_create_mesh_taking(renderer, MeshBytes{bytes, indices});
         }},
        {"texture", [&] { return renderer_create_texture(renderer, 4, 4, bytes); }},
        {"texture from pixels", [&] { return renderer_create_texture_from_pixels(renderer, 4, 4, bytes); }},
        {"texture levels", [&] { return renderer_create_texture_levels(renderer, 0, 4, 4, 1, bytes); }},
        {"default texture", [&] { return renderer_default_texture(renderer); }},
    };
    renderer_set_scope(renderer, kScopeBattle);
    for (const Creation& creation : creations)
        EXPECT_EQ(creation.call(), -1) << creation.name;
    EXPECT_FALSE(renderer_update_buffer(renderer, 0, bytes));
    EXPECT_FALSE(renderer_update_texture(renderer, 0, bytes));
    renderer_set_frame_flag(renderer, 1);
    for (std::int32_t scope : {0, 1, 2, 7})
        renderer_release_scope(renderer, scope);
    renderer_set_scope(renderer, kScopePermanent);
    const RendererMemoryStats stats = renderer_memory_stats(renderer);
    EXPECT_EQ(stats.meshes, 0);
    EXPECT_EQ(stats.textures, 0);
    EXPECT_EQ(stats.mesh_bytes, 0u);
    EXPECT_EQ(stats.texture_bytes, 0u);
    EXPECT_EQ(stats.handles, 0);
    EXPECT_FALSE(renderer.core);
    EXPECT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
}

} // namespace
