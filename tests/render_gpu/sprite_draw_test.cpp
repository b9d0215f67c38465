/*
 * Draws sprites through the renderer on a real Vulkan device and checks the pixels read back from
 * the scene and composite targets. A test builds quads with draw_quad and hands them to
 * renderer_set_sprites; draw_sprite_frame then records both sprite groups into one command buffer
 * and waits for it. After that read_image_level copies a target to memory, draw_texel_at finds the
 * texel under a frame point and draw_expect_near compares it. The sprites must be set, and the
 * swapchain targets built, before a frame is drawn.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_video.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "render/one_shot_commands.h"
#include "render/renderer_core.h"
#include "render/renderer_sprites.h"
#include "render/renderer_textures.h"
#include "render/sprite_batcher.h"
#include "render/swapchain.h"
#include "render/upload_batch.h"
#include "render_gpu/gpu_readback.h"
#include "render_gpu/support/gpu_fixture.h"

namespace {

using SpriteDrawing = render_test::GpuTest;
using DrawTexel = std::array<int, 4>;

// The layer value goes in the blend field. The colour has alpha in its top byte, then red, green
// and blue: 0x8000FF00 is green at 128 of 255. Fields not set here keep the defaults of
// SpriteQuad, and a quad left that way draws as a plain coloured rectangle; the caller fills in
// key, source and sheet size for a texture.
SpriteQuad draw_quad(std::int32_t layer, std::uint32_t colour, float x, float y, float w, float h)
{
    SpriteQuad quad;
    quad.blend = layer;
    quad.color = colour;
    quad.x = x;
    quad.y = y;
    quad.w = w;
    quad.h = h;
    return quad;
}

// The composite target cleared to black, the scene pass cleared to blue with the sprites under
// the scene, then the sprites over it: the frame's 2D in one submission.
void draw_sprite_frame(Renderer& renderer)
{
    RendererCore& core = *renderer.core;
    const VkCommandBuffer frame = core.frame_commands;
    const VkCommandBuffer commands = vk_begin_one_shot(core);
    // A failure here leaves before core.frame_commands is changed, so nothing has to be put back.
    ASSERT_NE(commands, VK_NULL_HANDLE) << SDL_GetError();
    // vk_record_sprites is given only the renderer, so the one-shot buffer stands in as the
    // frame's command buffer while the sprites are recorded.
    core.frame_commands = commands;

    const ImageRecord& composite = core.targets[kTargetComposite];
    VkRenderPassBeginInfo pass{};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = core.screen_pass;
    pass.framebuffer = core.framebuffers[kFramebufferComposite];
    pass.renderArea = {{0, 0}, {std::uint32_t(composite.width), std::uint32_t(composite.height)}};
    vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
    // This pass is begun without clear values, so the black is written by an explicit clear, which
    // Vulkan allows only inside a render pass.
    VkClearAttachment clear{};
    clear.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    clear.clearValue.color = {{0.0f, 0.0f, 0.0f, 1.0f}};
    const VkClearRect rect{pass.renderArea, 0, 1};
    vkCmdClearAttachments(commands, 1, &clear, 1, &rect);
    vkCmdEndRenderPass(commands);

    const ImageRecord& scene = core.targets[kTargetScene];
    // Clear values are matched to attachments by index: 0 is the colour, 1 the depth and stencil.
    // The blue differs from both the white sprite under the scene and the black of the composite,
    // so a texel tells which of them it came from.
    VkClearValue clears[2]{};
    clears[0].color = {{0.0f, 0.0f, 1.0f, 1.0f}};
    clears[1].depthStencil = {1.0f, 0};
    pass.renderPass = core.scene_pass;
    pass.framebuffer = core.framebuffers[kFramebufferScene];
    pass.renderArea = {{0, 0}, {std::uint32_t(scene.width), std::uint32_t(scene.height)}};
    pass.clearValueCount = 2;
    pass.pClearValues = clears;
    vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
    // Group 0 belongs inside the open scene pass. Group 1 is recorded after that pass has ended,
    // and lands on the composite target, which is why the black clear has to come earlier in the
    // buffer.
    vk_record_sprites(renderer, 0);
    vkCmdEndRenderPass(commands);
    vk_record_sprites(renderer, 1);

    // Put back before the submit is checked: the assertion returns on failure, and core would
    // otherwise keep a command buffer that is not the frame's.
    core.frame_commands = frame;
    ASSERT_TRUE(vk_submit_and_wait(core, commands)) << SDL_GetError();
}

// The texel under a point of the 640 x 480 frame, centred and scaled onto the target.
DrawTexel draw_texel_at(const std::vector<std::uint8_t>& pixels, const ImageRecord& image, float ux, float uy)
{
    // The smaller ratio keeps the whole frame visible. On 1280 x 720 the ratios are 2 and 1.5, so
    // s is 1.5, the picture is 960 wide and starts at x = 160; the point 150, 150 becomes texel
    // 385, 225. On 640 x 480 s is 1 and the points are unchanged.
    const float s = std::min(float(image.width) / 640.0f, float(image.height) / 480.0f);
    const int x = int((float(image.width) - 640.0f * s) / 2.0f + ux * s);
    const int y = int((float(image.height) - 480.0f * s) / 2.0f + uy * s);
    // Rows are packed without padding, four bytes a texel. The point has to lie inside the frame,
    // as the index is used as it is.
    const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

// Allows a difference of 2 in each channel for rounding in blending and in the 8-bit target. The
// checks do not stop at the first mismatch, so a failure shows every wrong channel.
void draw_expect_near(const DrawTexel& got, const DrawTexel& want, const char* what)
{
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(got[std::size_t(c)] - want[std::size_t(c)]), 2)
            << what << " channel " << c << ": " << got[std::size_t(c)] << " for " << want[std::size_t(c)];
}

// Solid, blended and textured sprites land where the fitted 640 x 480 picture puts them, on a
// 4:3 and a 16:9 target, with the layer clean.
TEST_F(SpriteDrawing, SpritesLandOnTheFittedPictureOnFourByThreeAndWideTargets)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // Red and green on the top row, blue and white below: four different texels, so a flipped or
    // swapped axis shows up.
    const std::uint8_t quadrants[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const std::int32_t texture = renderer_create_texture(renderer, 2, 2, quadrants);
    ASSERT_GE(texture, 0) << SDL_GetError();
    // The texture's pixels have to be on the device before the first frame samples them.
    ASSERT_TRUE(vk_flush_uploads(core)) << SDL_GetError();
    const std::vector<TextureSlot> slots = {{texture, 2, 2}};

    // The whole 2 x 2 sheet is stretched over 64 x 64, so each texel covers a 32 x 32 block: the
    // first spans x 400 to 432 and has its centre at 416, 316.
    SpriteQuad textured = draw_quad(5000, 0xFFFFFFFFu, 400, 300, 64, 64);
    textured.key = 0;
    textured.src_x1 = 2.0f;
    textured.src_y1 = 2.0f;
    textured.sheet_w = 2.0f;
    textured.sheet_h = 2.0f;
    SpriteQuad unloaded = draw_quad(5001, 0xFFFFFFFFu, 100, 300, 64, 64);
    unloaded.key = 1; // past the table: dropped
    // The white and the red quad overlap at 150, 150, so a sprite recorded in the wrong group
    // changes the colour read there. The half green one comes after the red and covers its right
    // half, x 200 to 300, where the blend is measured.
    const std::vector<SpriteQuad> quads = {
        draw_quad(5, 0xFFFFFFFFu, 100, 100, 100, 100),   // under the scene
        draw_quad(300, 0xFFFF0000u, 100, 100, 200, 100), // over it, red
        draw_quad(301, 0x8000FF00u, 200, 100, 100, 100), // half green over the red
        textured,
        unloaded,
    };
    renderer_set_sprites(renderer, quads, slots);

    // The quads are set once, before the loop, so the second size also shows that they are fitted
    // to the new targets after a rebuild.
    for (const auto size : {std::array<int, 2>{640, 480}, std::array<int, 2>{1280, 720}}) {
        ASSERT_TRUE(SDL_SetWindowSize(window, size[0], size[1]));
        ASSERT_TRUE(SDL_SyncWindow(window));
        core.rebuild_needed = 1;
        ASSERT_TRUE(vk_build_swapchain(renderer)) << SDL_GetError();
        // The texel checks mean something for the wide case only if the targets really took the
        // new width.
        ASSERT_EQ(core.targets[kTargetScene].width, size[0]);
        draw_sprite_frame(renderer);
        // A sprite setup that fails sets this flag while the frame is still submitted, so it is
        // checked before any pixel is blamed.
        ASSERT_FALSE(renderer.sprites->disabled) << SDL_GetError();

        const ImageRecord& scene = core.targets[kTargetScene];
        const std::vector<std::uint8_t> under = render_test::read_image_level(core, scene, 0);
        ASSERT_FALSE(under.empty());
        draw_expect_near(draw_texel_at(under, scene, 150, 150), {255, 255, 255, 255}, "under the scene");
        draw_expect_near(draw_texel_at(under, scene, 50, 50), {0, 0, 255, 255}, "scene clear");
        // The centre of the textured quad, which belongs to the group drawn over the scene; the
        // scene target must still hold its clear colour there.
        draw_expect_near(draw_texel_at(under, scene, 400 + 32, 300 + 32), {0, 0, 255, 255},
                         "top group not here");

        const ImageRecord& composite = core.targets[kTargetComposite];
        const std::vector<std::uint8_t> over = render_test::read_image_level(core, composite, 0);
        ASSERT_FALSE(over.empty());
        const float a = 128.0f / 255.0f; // premultiplied: green x a + red x (1 - a)
        // With a at 128 / 255 this is {127, 128, 0, 255}: the red keeps 127 parts, the green adds
        // 128, and the two alphas add up to full again.
        const DrawTexel blended = {int(255.0f * (1.0f - a) + 0.5f), int(255.0f * a + 0.5f), 0, 255};
        draw_expect_near(draw_texel_at(over, composite, 150, 150), {255, 0, 0, 255}, "red");
        draw_expect_near(draw_texel_at(over, composite, 250, 150), blended, "green over red");
        draw_expect_near(draw_texel_at(over, composite, 50, 50), {0, 0, 0, 255}, "composite clear");
        // The centre of the quad with key 1. Black shows that it was left out altogether, not
        // drawn as a plain white rectangle.
        draw_expect_near(draw_texel_at(over, composite, 132, 332), {0, 0, 0, 255}, "unloaded texture");
        // The four points are block centres, 16 and 48 from the quad's corner, so filtering near
        // the block edges matters least.
        draw_expect_near(draw_texel_at(over, composite, 416, 316), {255, 0, 0, 255}, "texel 0, 0");
        draw_expect_near(draw_texel_at(over, composite, 448, 316), {0, 255, 0, 255}, "texel 1, 0");
        draw_expect_near(draw_texel_at(over, composite, 416, 348), {0, 0, 255, 255}, "texel 0, 1");
        draw_expect_near(draw_texel_at(over, composite, 448, 348), {255, 255, 255, 255}, "texel 1, 1");
    }
}

// Sprites are set up on the first draw, not in start(), so clearing the module in between is
// enough to make the setup fail. Both frames must still submit without error, and the second must
// leave the pipeline layout null, which shows that the setup is not repeated.
TEST_F(SpriteDrawing, AMissingShaderDisablesSpritesForTheRun)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    core.shader_modules["sprite.frag"] = VK_NULL_HANDLE; // as though the file failed to load
    renderer_set_sprites(renderer, std::vector<SpriteQuad>{draw_quad(300, 0xFFFFFFFFu, 0, 0, 10, 10)}, {});
    draw_sprite_frame(renderer);
    EXPECT_TRUE(renderer.sprites->disabled);
    draw_sprite_frame(renderer);
    EXPECT_EQ(renderer.sprites->layout, VK_NULL_HANDLE) << "not tried again";
}

} // namespace
