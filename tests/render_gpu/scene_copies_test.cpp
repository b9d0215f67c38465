/*
 * Draws into the renderer's offscreen images and reads pixels back to prove two image copies: the
 * scene grabbed in the middle of its pass, and the composite copied into the default texture. The
 * first test records its own command buffer from quads in base-screen pixels, with one helper that
 * binds what a draw needs, so that a grab can sit between two draws. The second switches the frame
 * flag around copies recorded by hand. The third forces the targets to be remade and compares the
 * grab and resume objects with them. Submitted work is waited for before pixels are read.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_error.h>

#include <array>
#include <cstring>
#include <vector>

#include "render/frame_params.h"
#include "render/frame_uniform_block.h"
#include "render/one_shot_commands.h"
#include "render/pipeline_key.h"
#include "render/renderer_core.h"
#include "render/renderer_meshes.h"
#include "render/scene_copies.h"
#include "render/scene_draw_list.h"
#include "render/shader_interface.h"
#include "render/texture_sets.h"
#include "render/upload_batch.h"
#include "render_gpu/gpu_readback.h"
#include "render_gpu/support/gpu_fixture.h"

namespace {

using SceneCopies = render_test::GpuTest;

// A 28-byte screen vertex: base-screen position, colour, texture coordinates in base pixels.
struct CopiesVertex {
    float position[4];
    std::uint8_t colour[4];
    float uv[2];
};
// 16 + 4 + 8 bytes leave no padding, so the structs can be copied as raw bytes into the packed
// form the mesh takes.
static_assert(sizeof(CopiesVertex) == 28);

// A strip over the clip rectangle x0..x1, y0..y1 (y down, as this test's viewport is not
// flipped) sampling u0..u1, v0..v1, written as the base-screen pixels the program takes.
std::vector<std::uint8_t> copies_quad(float x0, float y0, float x1, float y1,
                                      std::array<std::uint8_t, 4> colour, float u0, float v0, float u1,
                                      float v1)
{
    // Clip -1, 0 and 1 become -0.5, 319.5 and 639.5: the half pixel puts quad edges between pixel
    // centres.
    const auto px = [](float x) { return (x + 1.0f) * 320.0f - 0.5f; };
    // The y axis turns over here: clip -1 becomes 479.5 and clip 1 becomes -0.5.
    const auto py = [](float y) { return (1.0f - y) * 240.0f - 0.5f; };
    x0 = px(x0);
    x1 = px(x1);
    y0 = py(y0);
    y1 = py(y1);
    u0 *= 640.0f;
    u1 *= 640.0f;
    v0 *= 480.0f;
    v1 *= 480.0f;
    // Strip order: the second and third corners are the diagonal shared by both triangles, so
    // swapping any two neighbours would fold the quad.
    const CopiesVertex corners[4] = {
        {{x0, y0, 0.5f, 1.0f}, {colour[0], colour[1], colour[2], colour[3]}, {u0, v0}},
        {{x1, y0, 0.5f, 1.0f}, {colour[0], colour[1], colour[2], colour[3]}, {u1, v0}},
        {{x0, y1, 0.5f, 1.0f}, {colour[0], colour[1], colour[2], colour[3]}, {u0, v1}},
        {{x1, y1, 0.5f, 1.0f}, {colour[0], colour[1], colour[2], colour[3]}, {u1, v1}},
    };
    std::vector<std::uint8_t> bytes(sizeof corners);
    std::memcpy(bytes.data(), corners, sizeof corners);
    return bytes;
}

// Must be called with a render pass open on the command buffer. It sets pipeline, viewport,
// scissor, sets, push constants and vertex buffer afresh each time, so a draw relies on no state
// from before a grab. It returns void because the ASSERT macros need that.
void copies_draw(RendererCore& core, VkCommandBuffer commands, std::int32_t mesh, std::int32_t texture)
{
    const VkPipeline pipeline = vk_get_pipeline(core, PipelineKey{21, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(pipeline, VK_NULL_HANDLE) << SDL_GetError();
    const VkDescriptorSet textures =
        vk_get_texture_set(core, TextureSetKey{TextureSlotKey{texture, 0, 0, 1}, {}, {}, {}});
    ASSERT_NE(textures, VK_NULL_HANDLE);
    const ImageRecord& scene = core.targets[kTargetScene];
    const VkViewport viewport{0.0f, 0.0f, float(scene.width), float(scene.height), 0.0f, 1.0f};
    const VkRect2D scissor{{0, 0}, {std::uint32_t(scene.width), std::uint32_t(scene.height)}};
    vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    vkCmdSetViewport(commands, 0, 1, &viewport);
    vkCmdSetScissor(commands, 0, 1, &scissor);
    // The array order gives the set numbers: frame 0, draw 1, textures 2. Vulkan wants one offset
    // for each dynamic descriptor in the bound sets, here a single one, at 0.
    const VkDescriptorSet sets[3] = {core.frame_set, core.draw_set, textures};
    const std::uint32_t offset = 0;
    vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, core.pipeline_layout, 0, 3, sets, 1,
                            &offset);
    const std::uint8_t untinted[16] = {};
    vkCmdPushConstants(commands, core.pipeline_layout,
                       VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, 16, untinted);
    const VkDeviceSize start = 0;
    // The mesh id is the index into core.meshes. The quads were created with no index bytes, hence
    // a plain four-vertex draw.
    vkCmdBindVertexBuffers(commands, 0, 1, &core.meshes[std::size_t(mesh)].vertices.buffer, &start);
    vkCmdDraw(commands, 4, 1, 0, 0);
}

// Takes tightly packed rows of four-byte texels: at width 640, texel (160, 120) starts at byte
// (120 * 640 + 160) * 4 = 307840. Nothing is range-checked, so x and y must lie inside the image.
std::array<std::uint8_t, 4> copies_texel(const std::vector<std::uint8_t>& pixels, std::int32_t width,
                                         std::int32_t x, std::int32_t y)
{
    const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

// The left half is drawn red above and green below; after the grab the right half samples -3
// one half-width to the left, so it shows the same two colours only if the grab holds them.
TEST_F(SceneCopies, AGrabbedSceneIsSampledByALaterDraw)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    const std::int32_t red =
        renderer_create_mesh(renderer, copies_quad(-1, -1, 0, 0, {255, 0, 0, 255}, 0, 0, 1, 1), {});
    const std::int32_t green =
        renderer_create_mesh(renderer, copies_quad(-1, 0, 0, 1, {0, 255, 0, 255}, 0, 0, 1, 1), {});
    // Its u runs 0 to 0.5 over the right half, so column 3w/4, halfway across the quad, samples u
    // = 0.25, the column w/4 where red and green were drawn.
    const std::int32_t grabbed = renderer_create_mesh(
        renderer, copies_quad(0, -1, 1, 1, {255, 255, 255, 255}, 0.0f, 0.0f, 0.5f, 1.0f), {});
    ASSERT_GE(grabbed, 0);
    // These draws bypass renderer_draw_frame, so the test itself has to flush the mesh uploads and
    // write the frame uniforms before submitting.
    ASSERT_TRUE(vk_flush_uploads(core));
    frame_uniform_block_write(core, FrameParams{});

    const ImageRecord& scene = core.targets[kTargetScene];
    const VkCommandBuffer commands = vk_begin_one_shot(core);
    ASSERT_NE(commands, VK_NULL_HANDLE);
    VkClearValue clears[2]{};
    // Blue occurs in none of the expected texels, so a quad that fails to draw cannot pass for red
    // or green.
    clears[0].color = {{0.0f, 0.0f, 1.0f, 1.0f}};
    clears[1].depthStencil = {1.0f, 0};
    VkRenderPassBeginInfo pass{};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = core.scene_pass;
    pass.framebuffer = core.framebuffers[kFramebufferScene];
    pass.renderArea = {{0, 0}, {std::uint32_t(scene.width), std::uint32_t(scene.height)}};
    pass.clearValueCount = 2;
    pass.pClearValues = clears;
    vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
    copies_draw(core, commands, red, 0);
    copies_draw(core, commands, green, 0);
    // A copy cannot be recorded inside a render pass, yet the next draw and vkCmdEndRenderPass
    // need one open, so the grab has to come back with a pass running again.
    vk_scene_grab(core, commands);
    copies_draw(core, commands, grabbed, kTextureSceneGrab);
    vkCmdEndRenderPass(commands);
    ASSERT_TRUE(vk_submit_and_wait(core, commands)) << SDL_GetError();

    const std::vector<std::uint8_t> pixels = render_test::read_image_level(core, scene, 0);
    ASSERT_FALSE(pixels.empty());
    const std::int32_t w = scene.width;
    const std::int32_t h = scene.height;
    using Texel = std::array<std::uint8_t, 4>;
    // The first two checks prove the source colours, the last two the grabbed ones; a wrong left
    // half would explain a wrong right half.
    EXPECT_EQ(copies_texel(pixels, w, w / 4, h / 4), (Texel{255, 0, 0, 255}));
    EXPECT_EQ(copies_texel(pixels, w, w / 4, 3 * h / 4), (Texel{0, 255, 0, 255}));
    EXPECT_EQ(copies_texel(pixels, w, 3 * w / 4, h / 4), (Texel{255, 0, 0, 255}));
    EXPECT_EQ(copies_texel(pixels, w, 3 * w / 4, 3 * h / 4), (Texel{0, 255, 0, 255}));
}

TEST_F(SceneCopies, TheDefaultTextureIsMadeOnceAndTakesTheCompositeWhenFlagged)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // Flagged before it exists: nothing to copy into.
    renderer_set_frame_flag(renderer, 1);
    // The copy is recorded with no default texture in place, and the otherwise empty command
    // buffer must still submit cleanly.
    const VkCommandBuffer idle = vk_begin_one_shot(core);
    vk_default_texture_copy(core, idle);
    ASSERT_TRUE(vk_submit_and_wait(core, idle));

    const std::int32_t id = renderer_default_texture(renderer);
    ASSERT_GT(id, 0) << SDL_GetError();
    EXPECT_EQ(renderer_default_texture(renderer), id);
    // Frames drawn in between must not make a new texture, so the id is asked for again after
    // each.
    for (int frame = 0; frame < 3; ++frame) {
        renderer_set_frame_flag(renderer, 0);
        ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""))
            << SDL_GetError();
        EXPECT_EQ(renderer_default_texture(renderer), id);
    }
    const ImageRecord& composite = core.targets[kTargetComposite];
    const ImageRecord& picture = core.textures[std::size_t(id)];
    EXPECT_EQ(picture.width, composite.width);
    EXPECT_EQ(picture.height, composite.height);

    // The composite target cleared to one colour through the screen pass, then copied.
    ASSERT_EQ(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, UINT64_MAX), VK_SUCCESS);
    // The frame fence has been waited for, so the last drawn frame is finished with the composite
    // before this buffer overwrites it.
    const VkCommandBuffer commands = vk_begin_one_shot(core);
    VkRenderPassBeginInfo pass{};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = core.screen_pass;
    pass.framebuffer = core.framebuffers[kFramebufferComposite];
    pass.renderArea = {{0, 0}, {std::uint32_t(composite.width), std::uint32_t(composite.height)}};
    vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
    // The pass begins without clear values, so the colour is set by a clear inside it. Magenta 1,
    // 0, 1, 1 reads back as 255, 0, 255, 255.
    VkClearAttachment clear{};
    clear.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    clear.clearValue.color = {{1.0f, 0.0f, 1.0f, 1.0f}};
    const VkClearRect rect{pass.renderArea, 0, 1};
    vkCmdClearAttachments(commands, 1, &clear, 1, &rect);
    vkCmdEndRenderPass(commands);
    renderer_set_frame_flag(renderer, 0);
    vk_default_texture_copy(core, commands); // flag off: untouched
    renderer_set_frame_flag(renderer, 1);
    vk_default_texture_copy(core, commands);
    ASSERT_TRUE(vk_submit_and_wait(core, commands));
    const std::vector<std::uint8_t> pixels = render_test::read_image_level(core, picture, 0);
    // Checked before indexing, since copies_texel trusts the size.
    ASSERT_EQ(pixels.size(), std::size_t(picture.width) * std::size_t(picture.height) * 4);
    EXPECT_EQ(copies_texel(pixels, picture.width, picture.width / 2, picture.height / 2),
              (std::array<std::uint8_t, 4>{255, 0, 255, 255}));
}

TEST_F(SceneCopies, TheGrabAndResumeImagesAreRemadeWithTheTargets)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    EXPECT_EQ(core.grab_image.width, core.targets[kTargetScene].width);
    // Kept to compare after the rebuild: the pass must survive it, while the framebuffer need only
    // exist and the image must match the new scene height.
    const VkRenderPass pass = core.resume_pass;
    core.rebuild_needed = 1;
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    EXPECT_EQ(core.resume_pass, pass); // made once for the run
    EXPECT_NE(core.resume_framebuffer, VK_NULL_HANDLE);
    EXPECT_EQ(core.resume_image.height, core.targets[kTargetScene].height);
}

} // namespace
