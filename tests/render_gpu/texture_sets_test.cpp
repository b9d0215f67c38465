/*
 * These tests run the renderer's texture code on a started GPU device and compare the results with
 * values worked out on the CPU, by a Python script or by hand. They cover mip chains,
 * block-compressed levels, the mapping from texture ids to image views, and the caches of samplers
 * and descriptor sets. Each test calls start() first and then reads the renderer's state directly
 * through renderer.core. Failures are brought about by vk_fail_inject with a step's name, and a
 * second call with a null name ends the injection before calls that must succeed.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_error.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "render/perf_state.h"
#include "render/renderer_core.h"
#include "render/renderer_settings.h"
#include "render/renderer_textures.h"
#include "render/scene_draw_list.h"
#include "render/texture_sets.h"
#include "render/upload_batch.h"
#include "render/vk_fail.h"
#include "render_gpu/gpu_readback.h"
#include "render_gpu/support/gpu_fixture.h"

namespace {

using TextureSetsGpu = render_test::GpuTest;

// A linear congruential generator whose unsigned arithmetic wraps, so the same seed gives the same
// bytes on each run. Bits 16 to 23 of the state are taken because the lowest bits of such a
// generator repeat after very few steps.
std::vector<std::uint8_t> sets_pixels(std::int32_t width, std::int32_t height, unsigned seed)
{
    // The sides are widened before they are multiplied, so the product is not formed in 32 bits;
    // the 4 is the bytes of a pixel.
    std::vector<std::uint8_t> bytes(std::size_t(width) * std::size_t(height) * 4);
    unsigned state = seed;
    for (std::uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = std::uint8_t(state >> 16);
    }
    return bytes;
}

// numpy's box-filter chain of the pixels, every level back to back.
std::vector<std::uint8_t> sets_numpy_chain(std::int32_t width, std::int32_t height,
                                           const std::vector<std::uint8_t>& pixels)
{
    // The process id keeps test processes running side by side apart, and the size keeps the
    // images of one run apart.
    const std::string base = "/tmp/qt_mip_" + std::to_string(getpid()) + "_" + std::to_string(width) + "x" +
                             std::to_string(height);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the command below opens the file.
    std::ofstream(base + ".in", std::ios::binary)
        .write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
    std::string out;
    const bool ran = render_test::run_command(std::string(QT_SYSTEM_PYTHON3) + " " + QT_MIP_CHECK + " " +
                                                  std::to_string(width) + " " + std::to_string(height) + " " +
                                                  base + ".in " + base + ".out",
                                              out);
    std::vector<std::uint8_t> chain;
    // When the command fails the chain stays empty, which the caller asserts against, so a missing
    // script or numpy cannot pass for a match.
    if (ran) {
        std::ifstream in(base + ".out", std::ios::binary);
        chain.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove((base + ".in").c_str());
    std::remove((base + ".out").c_str());
    return chain;
}

TEST_F(TextureSetsGpu, MipChainsOfOddImagesMatchABoxFilter)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    struct Size {
        std::int32_t width;
        std::int32_t height;
        std::int32_t levels;
    };
    // The level count follows the longer side, halved and rounded down until it is 1: 33x17 goes
    // 33, 16, 8, 4, 2, 1, which is 6 levels, and 1x9 goes 9, 4, 2, 1, which is 4. A side that
    // reaches 1 stays there.
    for (const Size size : {Size{5, 3, 3}, Size{7, 1, 3}, Size{1, 9, 4}, Size{33, 17, 6}, Size{64, 64, 7}}) {
        const std::vector<std::uint8_t> pixels =
            sets_pixels(size.width, size.height, unsigned(size.width * 100 + size.height));
        const std::vector<std::uint8_t> expected = sets_numpy_chain(size.width, size.height, pixels);
        ASSERT_FALSE(expected.empty());
        const std::int32_t id =
            renderer_create_texture_from_pixels(renderer, size.width, size.height, pixels);
        ASSERT_GE(id, 0) << SDL_GetError();
        const ImageRecord& image = core.textures[std::size_t(id)];
        ASSERT_EQ(image.level_count, size.levels) << size.width << "x" << size.height;
        std::vector<std::uint8_t> read;
        // The levels are joined from the largest down without gaps, as the script lays them out.
        // For 5x3 that is 60 bytes, then 8 for 2x1 and 4 for 1x1, 72 in all.
        for (std::int32_t level = 0; level < image.level_count; ++level) {
            const std::vector<std::uint8_t> bytes =
                render_test::read_image_level(core, image, std::uint32_t(level));
            read.insert(read.end(), bytes.begin(), bytes.end());
        }
        EXPECT_EQ(read, expected) << size.width << "x" << size.height;
    }
}

TEST_F(TextureSetsGpu, BlockLevelsTakeTheirCookedBytes)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // A 6x6 BC1 image of three levels: 4 blocks, 1 and 1, 48 bytes.
    std::vector<std::uint8_t> bytes(48);
    // The values run from 3 to 238 without wrapping, so all 48 bytes differ and a level read from
    // a wrong offset cannot match by chance.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i * 5 + 3);
    // One byte short of the 48 that three levels need.
    EXPECT_EQ(renderer_create_texture_levels(renderer, 0, 6, 6, 3, std::span(bytes).first(47)), -1);
    EXPECT_EQ(renderer_create_texture_levels(renderer, 0, 6, 6, 0, bytes), -1);
    // Four levels would take 32 + 8 + 8 + 8 = 56 bytes, so the 64 given are not too few; the
    // refusal has to come from the level count.
    EXPECT_EQ(renderer_create_texture_levels(renderer, 0, 6, 6, 4, std::vector<std::uint8_t>(64)),
              -1); // past 1x1
    EXPECT_EQ(renderer_create_texture_levels(renderer, 3, 6, 6, 1, bytes), -1);
    const std::int32_t id = renderer_create_texture_levels(renderer, 0, 6, 6, 3, bytes);
    ASSERT_GE(id, 0) << SDL_GetError();
    const ImageRecord& image = core.textures[std::size_t(id)];
    EXPECT_EQ(image.format, std::uint32_t(VK_FORMAT_BC1_RGB_UNORM_BLOCK));
    // Level 0 is 2 by 2 blocks of 8 bytes. Level 1 takes bytes 32 to 39, so level 2 starts at 40
    // and is the last block.
    EXPECT_EQ(render_test::read_block_level(core, image, 0, 32),
              std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 32));
    EXPECT_EQ(render_test::read_block_level(core, image, 2, 8),
              std::vector<std::uint8_t>(bytes.begin() + 40, bytes.end()));
    // BC3 and BC7 take 16 bytes a block.
    EXPECT_EQ(renderer_create_texture_levels(renderer, 1, 6, 6, 3, bytes), -1);
    // The same 4 + 1 + 1 blocks at 16 bytes make 96, which is why the 48 bytes above were refused.
    EXPECT_GE(renderer_create_texture_levels(renderer, 1, 6, 6, 3, std::vector<std::uint8_t>(96)), 0);
    EXPECT_GE(renderer_create_texture_levels(renderer, 2, 8, 4, 1, std::vector<std::uint8_t>(32)), 0);
}

TEST_F(TextureSetsGpu, SpecialIdsNameTheRenderersImages)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    struct Case {
        std::int32_t id;
        VkImageView view;
    };
    const Case cases[] = {
        {-2, core.targets[kTargetScene].view},
        {-3, core.grab_image.view},
        {-4, core.resume_image.view},
        {-10, core.targets[kTargetHalf].view},
        {-11, core.targets[kTargetQuarter].view},
        {-15, core.targets[kTargetComposite].view},
        {-16, core.targets[kTargetPost].view},
        {-13, core.wave_texture.view},
        {-14, core.colour_ramp.view},
        // Not the renderer's own, or not made yet: the white texture.
        {-1, core.textures[0].view},
        {-5, core.textures[0].view},
        {-7, core.textures[0].view},
        {-17, core.textures[0].view},
        {0, core.textures[0].view},
        {999, core.textures[0].view},
    };
    // The check against null comes first because two null handles compare equal: an image that was
    // never created would otherwise match its own missing view.
    for (const Case& c : cases) {
        const TextureSlotSource source = texture_slot_source(core, c.id);
        EXPECT_NE(source.view, VK_NULL_HANDLE) << c.id;
        EXPECT_EQ(source.view, c.view) << c.id;
        EXPECT_EQ(source.layout, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL) << c.id;
        EXPECT_FALSE(source.force_nearest) << c.id;
    }
    // Depth stands outside the table because it differs in each respect: it is read through the
    // target's second view, in the read-only depth layout, and with nearest filtering forced.
    const TextureSlotSource depth = texture_slot_source(core, -12);
    EXPECT_EQ(depth.view, core.targets[kTargetDepth].second_view);
    EXPECT_EQ(depth.layout, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
    EXPECT_TRUE(depth.force_nearest);

    // Every special id makes a set the layer accepts; an empty slot falls back too.
    for (std::int32_t id : {-2, -3, -4, -10, -11, -12, -13, -14, -15, -16, 999, -7}) {
        const TextureSetKey key{TextureSlotKey{id, 0, 0, 0}, {}, {}, {}};
        EXPECT_NE(vk_get_texture_set(core, key), VK_NULL_HANDLE) << id;
    }
    // The depth slot is read through a nearest sampler; its key keeps the slot's own flag.
    EXPECT_EQ(core.samplers.count(sampler_key(0, 0, 1)), 1u);
}

TEST_F(TextureSetsGpu, SetsAndSamplersAreCachedByValue)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // Starting the renderer may already have made sets, so the counter is compared with this value
    // and not with zero.
    const std::int32_t sets = perf_state().sets;
    const TextureSetKey key{TextureSlotKey{0, 1, 1, 0}, TextureSlotKey{0, 2, 0, 1},
                            TextureSlotKey{-2, 0, 0, 0}, TextureSlotKey{0, 0, 0, 0}};
    const VkDescriptorSet first = vk_get_texture_set(core, key);
    ASSERT_NE(first, VK_NULL_HANDLE);
    EXPECT_EQ(vk_get_texture_set(core, key), first);
    EXPECT_EQ(perf_state().sets, sets + 1);
    TextureSetKey wrapped = key;
    // A change to a single field of the last slot must be enough for a set of its own.
    wrapped[3].address_u = 1;
    EXPECT_NE(vk_get_texture_set(core, wrapped), first);
    EXPECT_EQ(perf_state().sets, sets + 2);

    // Modes outside 0..2 clamp to edge and share the clamp sampler: U 0 and V 3 are not U 1, V 0.
    EXPECT_EQ(vk_get_sampler(core, 0, 3, 0), vk_get_sampler(core, 0, 0, 0));
    EXPECT_NE(vk_get_sampler(core, 0, 3, 0), vk_get_sampler(core, 1, 0, 0));
    EXPECT_EQ(vk_get_sampler(core, 7, 255, 0), vk_get_sampler(core, 0, 0, 0));
    // V 9 falls back to 0, and a nearest flag other than zero counts as 1, so 4 and 1 share a
    // sampler.
    EXPECT_EQ(vk_get_sampler(core, 2, 9, 4), vk_get_sampler(core, 2, 0, 1));
    TextureSetKey odd = key;
    odd[0].address_u = 3;
    odd[0].address_v = 3;
    TextureSetKey clamped = key;
    clamped[0].address_u = 0;
    clamped[0].address_v = 0;
    // The two keys differ in value but resolve to the same samplers, so they must share one set as
    // well.
    EXPECT_EQ(vk_get_texture_set(core, odd), vk_get_texture_set(core, clamped));
    // Three modes for U, three for V and two filters give 18 combinations, so the keys run from 0
    // to 17.
    for (const auto& [sampler_id, sampler] : core.samplers)
        EXPECT_LT(sampler_id, 18u);

    // A sampler that cannot be made fails the set, and the draw asking for it is skipped.
    vk_fail_inject("sampler", VK_ERROR_OUT_OF_DEVICE_MEMORY);
    // This key needs a sampler no earlier call asked for. With a cached one the creation step, and
    // so the injected failure, would not be reached.
    TextureSetKey fresh = key;
    fresh[1].address_v = 2;
    EXPECT_EQ(vk_get_texture_set(core, fresh), VK_NULL_HANDLE);
    EXPECT_STREQ(SDL_GetError(), "Vulkan sampler failed (-2)");
    vk_fail_inject(nullptr, VK_SUCCESS);

    // A new anisotropy empties both caches.
    RenderSettings settings = renderer.settings;
    settings.anisotropy = 4;
    // Set handles taken before this call must not be used after it, as the caches that held them
    // are emptied.
    renderer_apply_settings(renderer, settings);
    EXPECT_TRUE(core.samplers.empty());
    EXPECT_TRUE(core.texture_sets.empty());
    EXPECT_NE(core.frame_set, VK_NULL_HANDLE);
    EXPECT_NE(vk_get_texture_set(core, fresh), VK_NULL_HANDLE);
}

TEST_F(TextureSetsGpu, AFailedFrameSetFailsTheBuildThatAskedForIt)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    vk_fail_inject("draw set", VK_ERROR_OUT_OF_POOL_MEMORY);
    // Asks the next frame for a rebuild, the path on which the draw set is requested.
    core.rebuild_needed = 1;
    EXPECT_FALSE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    EXPECT_STREQ(SDL_GetError(), "Vulkan draw set failed (-1000069000)");
    EXPECT_EQ(core.draw_set, VK_NULL_HANDLE);
    vk_fail_inject(nullptr, VK_SUCCESS);
    // The test does not ask for the rebuild again: a failed build must leave things so that the
    // next frame tries once more.
    EXPECT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    EXPECT_NE(core.draw_set, VK_NULL_HANDLE);
}

} // namespace
