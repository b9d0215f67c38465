/*
 * Tests which passes a frame needs, what each screen pass is made of and how the uniform blocks of
 * the scene's draws are packed into one buffer. It checks plain descriptions and sets up no Vulkan
 * device. The soft focus chain writes to the composite target, or to the post target when a post
 * pass follows; that pass then writes the composite, which the gamma pass reads for the screen.
 * Pass descriptions point into the RendererCore's targets, so the core has to outlive them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/builtin_resources.h"
#include "render/frame_params.h"
#include "render/frame_pass_plan.h"
#include "render/render_settings.h"
#include "render/renderer_core.h"
#include "render/scene_draw_list.h"
#include "render/scene_passes.h"
#include "render/screen_passes.h"
#include "render/shader_interface.h"
#include "render/texture_sets.h"

namespace {

// The fields up to after_post are inputs, and those from copy on are the expected plan. The two
// after flags go on the second record of the draw list.
struct PassPlanCase {
    const char* name;
    bool empty;
    std::uint8_t soft_focus, style, fxaa;
    std::int32_t brightness;
    std::uint8_t after_focus, after_post;
    bool copy;
    std::vector<std::int32_t> chain;
    bool post, sharp, overlay;
};

TEST(FramePasses, PassSequenceTable)
{
    const std::vector<std::int32_t> copy = {kScreenCopy};
    const std::vector<std::int32_t> dof = {kScreenBlur, kScreenBlur, kScreenDof};
    const std::vector<std::int32_t> ripple = {kScreenBlur, kScreenBlur, kScreenDofBlur};
    // Brightness 100 with FXAA off needs no post pass. The first row turns on soft focus, FXAA and
    // brightness 50 together to show that an empty list overrides them all. Focus style 0 ends the
    // chain in dof and style 3 in dofblur.
    const PassPlanCase cases[] = {
        {"empty list: a copy, no post", true, 1, 0, 1, 50, 0, 0, true, {}, false, false, false},
        {"plain copy", false, 0, 0, 0, 100, 0, 0, false, copy, false, false, false},
        {"blur, blur and dof", false, 1, 0, 0, 100, 0, 0, false, dof, false, false, false},
        {"blur, blur and dofblur", false, 1, 3, 0, 100, 0, 0, false, ripple, false, false, false},
        {"brightness 50 posts", false, 0, 0, 0, 50, 0, 0, false, copy, true, false, false},
        {"FXAA posts", false, 0, 0, 1, 100, 0, 0, false, copy, true, false, false},
        {"after_focus: the sharp pass", false, 0, 0, 0, 100, 1, 0, false, copy, false, true, false},
        {"after_post: the overlay pass", false, 0, 0, 0, 100, 0, 1, false, copy, false, false, true},
        {"both flags: both passes", false, 1, 0, 0, 100, 1, 1, false, dof, false, true, true},
    };
    for (const PassPlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameParams p;
        p.soft_focus = c.soft_focus;
        p.focus_style = c.style;
        RenderSettings settings;
        settings.fxaa = c.fxaa;
        settings.brightness = c.brightness;
        SceneDrawList list;
        if (!c.empty) {
            SceneDraw record;
            record.after_focus = c.after_focus;
            record.after_post = c.after_post;
            // A plain record goes first, so a flag on a later record alone must be enough to add
            // its pass.
            list.records.push_back(SceneDraw{});
            list.records.push_back(record);
        }
        const FramePassPlan plan = frame_pass_plan(p, settings, list);
        EXPECT_EQ(plan.composite_copy, c.copy);
        EXPECT_EQ(plan.chain, c.chain);
        EXPECT_EQ(plan.post, c.post);
        EXPECT_EQ(plan.sharp_pass, c.sharp);
        EXPECT_EQ(plan.overlay_pass, c.overlay);
    }
}

bool same_slot(const TextureSlotKey& a, const TextureSlotKey& b)
{
    return a.texture == b.texture && a.address_u == b.address_u && a.address_v == b.address_v &&
           a.nearest == b.nearest;
}

// The uniforms are one flat run of floats, four to a vector, so vector 4 starts at float 16. Only
// the first two floats of the vector are compared.
void expect_pair(const ScreenPass& pass, int vector, float a, float b)
{
    EXPECT_FLOAT_EQ(pass.uniforms[std::size_t(vector * 4)], a) << "vector " << vector;
    EXPECT_FLOAT_EQ(pass.uniforms[std::size_t(vector * 4 + 1)], b) << "vector " << vector;
}

// Reads a word at a byte offset. Copying the bytes avoids the alignment and aliasing rules that a
// pointer cast could break. The tests read the tint at 8 and a flag at 12 that is 1 for the copy
// and 0 for the blur.
std::uint32_t push_word(const ScreenPass& pass, int at)
{
    std::uint32_t word = 0;
    std::memcpy(&word, pass.push.data() + at, 4);
    return word;
}

TEST(FramePasses, PlainCopyIsTintedIntoTheChainsTarget)
{
    RendererCore core;
    FrameParams p;
    p.blur_tint = 0x80ff4000;
    for (bool post : {false, true}) {
        const std::vector<ScreenPass> passes = soft_focus_passes(core, p, post);
        ASSERT_EQ(passes.size(), 1u);
        const ScreenPass& copy = passes[0];
        EXPECT_EQ(copy.program, kScreenCopy);
        EXPECT_EQ(copy.quad, kQuadPixel);
        // With a post pass to come, the copy must land in the target that pass reads; without one
        // it goes straight to the composite.
        EXPECT_EQ(copy.target, post ? &core.targets[kTargetPost] : &core.targets[kTargetComposite]);
        EXPECT_TRUE(same_slot(copy.slots[0], TextureSlotKey{kTextureSceneColour, 0, 0, 0}));
        for (int s = 1; s < 4; ++s)
            EXPECT_TRUE(same_slot(copy.slots[std::size_t(s)], TextureSlotKey{0, 1, 1, 0})) << s;
        EXPECT_EQ(push_word(copy, 8), 0x80ff4000u);
        EXPECT_EQ(push_word(copy, 12), 1u);
        for (float u : copy.uniforms)
            EXPECT_EQ(u, 0.0f);
    }
}

TEST(FramePasses, SoftFocusChainBlursTwiceThenResolves)
{
    RendererCore core;
    FrameParams p;
    p.soft_focus = 1;
    p.blur_tint = 0x80ff4000;
    p.focus_amount = 1.7f;
    p.focus_pair[0] = 3.0f;
    p.focus_pair[1] = -2.0f;
    std::vector<ScreenPass> passes = soft_focus_passes(core, p, false);
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].program, kScreenBlur);
    EXPECT_EQ(passes[0].quad, kQuadTap640);
    EXPECT_EQ(passes[0].target, &core.targets[kTargetHalf]);
    EXPECT_EQ(passes[1].quad, kQuadTap320);
    EXPECT_EQ(passes[1].target, &core.targets[kTargetQuarter]);
    // Each blur uses one offset and one source texture for its four slots. The first steps by a
    // texel of 640 x 480; the second reads the half target that the first wrote and steps by a
    // texel of 320 x 240, so their order matters.
    for (int v = 0; v < 4; ++v) {
        expect_pair(passes[0], v, 1.0f / 640.0f, 1.0f / 480.0f);
        expect_pair(passes[1], v, 1.0f / 320.0f, 1.0f / 240.0f);
        EXPECT_EQ(passes[0].slots[std::size_t(v)].texture, kTextureSceneColour);
        EXPECT_EQ(passes[1].slots[std::size_t(v)].texture, kTextureHalf);
    }
    // The blurs push plain white, so the tint enters the chain once, in the resolve pass.
    EXPECT_EQ(push_word(passes[0], 8), 0xffffffffu);
    EXPECT_EQ(push_word(passes[0], 12), 0u);
    const ScreenPass& dof = passes[2];
    EXPECT_EQ(dof.program, kScreenDof);
    EXPECT_EQ(dof.quad, kQuadResolve);
    EXPECT_EQ(dof.target, &core.targets[kTargetComposite]);
    EXPECT_TRUE(same_slot(dof.slots[2], TextureSlotKey{kTextureDepth, 0, 0, 1}));
    expect_pair(dof, 0, 4.0f / 640.0f, 4.0f / 480.0f);
    expect_pair(dof, 1, 1.0f / 640.0f, 1.0f / 480.0f);
    expect_pair(dof, 2, 1.0f / 640.0f, 1.0f / 480.0f);
    // The tint (R, G, B, A) and the amount, clamped and kept to 8-bit steps.
    EXPECT_FLOAT_EQ(dof.uniforms[16], 1.0f);
    // The tint word holds alpha, red, green and blue from the top byte down: 0x80ff4000 has red
    // 255, green 64, blue 0 and alpha 128, each divided by 255.
    EXPECT_FLOAT_EQ(dof.uniforms[17], 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(dof.uniforms[18], 0.0f);
    EXPECT_FLOAT_EQ(dof.uniforms[19], 128.0f / 255.0f);
    // The focus amount of 1.7 is limited to 1.
    EXPECT_FLOAT_EQ(dof.uniforms[27], 1.0f);

    p.focus_style = 1;
    p.focus_amount = 0.3f;
    // This replaces the vector's contents, so the dof reference above must not be used from here
    // on. Style 1 also takes the dofblur route, like style 3 in the plan table.
    passes = soft_focus_passes(core, p, true);
    const ScreenPass& ripple = passes[2];
    EXPECT_EQ(ripple.program, kScreenDofBlur);
    EXPECT_EQ(ripple.quad, kQuadPlain);
    EXPECT_EQ(ripple.target, &core.targets[kTargetPost]);
    EXPECT_TRUE(same_slot(ripple.slots[0], TextureSlotKey{kTextureWave, 0, 0, 0}));
    EXPECT_TRUE(same_slot(ripple.slots[3], TextureSlotKey{0, 0, 0, 1}));
    expect_pair(ripple, 0, 1.0f, 1.0f);
    expect_pair(ripple, 1, 4.0f / 640.0f, 4.0f / 480.0f);
    expect_pair(ripple, 3, 1.0f / 640.0f, 1.0f / 480.0f);
    // 0.3 x 255 is 76.5, which rounds up to 77 steps.
    EXPECT_FLOAT_EQ(ripple.uniforms[27], 77.0f / 255.0f);
    // The last vector carries the focus pair twice over.
    EXPECT_EQ((std::vector<float>(ripple.uniforms.begin() + 28, ripple.uniforms.end())),
              (std::vector<float>{3.0f, -2.0f, 3.0f, -2.0f}));
}

TEST(FramePasses, PostAndGammaPasses)
{
    RendererCore core;
    struct Case {
        std::int32_t brightness;
        std::uint8_t fxaa;
        float exponent, flag;
    };
    // The exponent follows 100 / brightness, held between 0.25 and 4: 50 gives 2, while 800 would
    // give 0.125 and 10 would give 10, so both meet a limit.
    for (const Case& c : {Case{100, 1, 1.0f, 1.0f}, Case{50, 0, 2.0f, 0.0f}, Case{800, 0, 0.25f, 0.0f},
                          Case{10, 0, 4.0f, 0.0f}}) {
        core.settings.brightness = c.brightness;
        core.settings.fxaa = c.fxaa;
        const ScreenPass post = post_pass_spec(core);
        EXPECT_EQ(post.program, kScreenPost);
        EXPECT_EQ(post.quad, kQuadUnit);
        EXPECT_EQ(post.target, &core.targets[kTargetComposite]);
        EXPECT_EQ(post.slots[0].texture, kTexturePost);
        expect_pair(post, 4, c.exponent, c.flag);
    }
    const ScreenPass gamma = gamma_pass_spec(core);
    EXPECT_EQ(gamma.program, kScreenGamma);
    EXPECT_EQ(gamma.target, &core.targets[kTargetScreen]);
    EXPECT_TRUE(same_slot(gamma.slots[0], TextureSlotKey{kTextureComposite, 0, 0, 0}));
    EXPECT_TRUE(same_slot(gamma.slots[1], TextureSlotKey{kTextureRamp, 0, 0, 1}));
    // A slot without a texture of its own gets texture 0 with the same fallback key as in the
    // plain copy.
    EXPECT_TRUE(same_slot(gamma.slots[2], TextureSlotKey{0, 1, 1, 0}));
}

SceneDraw uniform_record(std::uint32_t length)
{
    SceneDraw record;
    record.data_length = length;
    return record;
}

TEST(FramePasses, UniformLayoutSkipsWhatDoesNotFitAndKeepsRoomForTheScreenPasses)
{
    const std::uint64_t size = kDrawUniformBytes;
    const std::uint64_t limit = scene_uniform_limit(size, 256);
    // Besides the 2048 bytes, five aligned blocks of 256 are held back for the screen passes,
    // which come after the scene's draws.
    EXPECT_EQ(limit, size - 2048 - 5 * 256);
    // Lengths 0 share the next offset; each block starts on the alignment.
    const SceneUniformLayout small =
        scene_uniform_layout({uniform_record(288), uniform_record(0), uniform_record(64)}, size, 256);
    // 288 bytes round up to 512, where the next block starts. The empty one takes no room, so the
    // third shares that offset, and its 64 bytes end at 576, which rounds up to the cursor of 768.
    EXPECT_EQ(small.offsets, (std::vector<std::uint32_t>{0, 512, 512}));
    EXPECT_EQ(small.fits, (std::vector<std::uint8_t>{1, 1, 1}));
    EXPECT_EQ(small.cursor, 768u);

    // A block that would pass the limit is skipped; a smaller one after it still fits.
    const std::uint32_t big = std::uint32_t(limit - 512);
    const SceneUniformLayout full = scene_uniform_layout(
        {uniform_record(big), uniform_record(1024), uniform_record(256), uniform_record(0)}, size, 256);
    // The big block leaves exactly 512 bytes below the limit. The 1024-byte block does not fit; it
    // is listed at the current offset without moving it, so the 256-byte block starts there too
    // and the empty one follows 256 bytes later.
    EXPECT_EQ(full.offsets,
              (std::vector<std::uint32_t>{0, std::uint32_t(limit - 512), std::uint32_t(limit - 512),
                                          std::uint32_t(limit - 256)}));
    EXPECT_EQ(full.fits, (std::vector<std::uint8_t>{1, 0, 1, 1}));
    // Every window at or after the cursor, five screen blocks on, still lies inside the buffer.
    EXPECT_LE(full.cursor + 4 * 256 + kDrawWindowBytes, size);
    // Even an empty record needs a whole window of bytes after its offset, not just its own
    // length.
    EXPECT_LE(std::uint64_t(full.offsets.back()) + kDrawWindowBytes, size);
}

} // namespace
