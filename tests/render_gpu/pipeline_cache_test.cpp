/*
 * Builds pipelines from keys against a started renderer and checks what the cache in the core
 * holds afterwards. vk_get_pipeline is asked for keys, and the tests then compare handles, the
 * sizes of core.pipelines and core.shader_modules, the perf counter and the SDL error text. Shader
 * files are read from the folder beside the executable, and one test writes its own broken files
 * there and removes them again. The last test needs no renderer: it runs the SPIR-V validator over
 * the files named by the program table.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_filesystem.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "render/perf_state.h"
#include "render/pipeline_key.h"
#include "render/renderer_core.h"
#include "render/scene_draw_list.h"
#include "render/shader_interface.h"
#include "render/shader_program.h"
#include "render_gpu/support/gpu_fixture.h"

namespace {

using PipelineCache = render_test::GpuTest;

// SDL_GetBasePath ends in a path separator, so the folder name is joined without one.
std::string pipeline_shader_folder()
{
    return std::string(SDL_GetBasePath()) + "shaders/";
}

// The keys the scene and screen passes ask for, every row of the program table through each.
TEST_F(PipelineCache, EveryProgramBuildsForTheKeysOfBothPasses)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // Each program gets 13 keys per pass, 5 blends, 5 stencils and 3 culls, so 26 over both
    // passes. No two of them are equal, so every call here asks for a pipeline not built before.
    for (std::int32_t program = 0; program < kShaderProgramCount; ++program) {
        for (std::uint8_t pass = 0; pass < 2; ++pass) {
            for (std::uint8_t blend = 0; blend <= 4; ++blend) {
                const PipelineKey key{program, blend, 1, 1, 1, 0, pass};
                EXPECT_NE(vk_get_pipeline(core, key), VK_NULL_HANDLE)
                    << "program " << program << " pass " << int(pass) << " blend " << int(blend) << ": "
                    << SDL_GetError();
            }
            for (std::uint8_t stencil = 0; stencil <= 4; ++stencil) {
                const PipelineKey key{program, 0, 1, 0, 0, stencil, pass};
                EXPECT_NE(vk_get_pipeline(core, key), VK_NULL_HANDLE) << "stencil " << int(stencil);
            }
            for (std::uint8_t cull = 0; cull <= 2; ++cull) {
                const PipelineKey key{program, 1, 0, 0, cull, 0, pass};
                EXPECT_NE(vk_get_pipeline(core, key), VK_NULL_HANDLE) << "cull " << int(cull);
            }
        }
    }
    // Programs 2 to 5 share their two files; every distinct file is read once.
    std::set<std::string> files;
    // The expected count comes from the table itself. A program without a fragment stage has a
    // null name there, which must be skipped because a std::string can't be built from a null
    // pointer.
    for (std::int32_t program = 0; program < kShaderProgramCount; ++program) {
        files.insert(shader_program(program)->vertex);
        if (shader_program(program)->fragment != nullptr)
            files.insert(shader_program(program)->fragment);
    }
    EXPECT_EQ(core.shader_modules.size(), files.size());
    EXPECT_EQ(core.shader_modules.count("point.vert"), 1u);
}

TEST_F(PipelineCache, HitsAndMissesCountInThePerfState)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // Counted from a baseline, so pipelines counted earlier in the same process don't matter.
    const std::int32_t before = perf_state().pipelines;
    const PipelineKey key{0, 1, 1, 0, 0, 0, 0};
    const VkPipeline first = vk_get_pipeline(core, key);
    ASSERT_NE(first, VK_NULL_HANDLE) << SDL_GetError();
    // The same key again must give the same handle, and the counter stays at one more than before:
    // only a miss counts.
    EXPECT_EQ(vk_get_pipeline(core, key), first);
    EXPECT_EQ(perf_state().pipelines, before + 1);
    PipelineKey culled = key;
    culled.cull = 1;
    const VkPipeline second = vk_get_pipeline(core, culled);
    EXPECT_NE(second, first);
    EXPECT_EQ(perf_state().pipelines, before + 2);
    EXPECT_EQ(core.pipelines.size(), 2u);

    // Both constants of programs 2 to 5 give pipelines of their own from the same two files.
    for (std::int32_t program = 2; program <= 5; ++program)
        EXPECT_NE(vk_get_pipeline(core, PipelineKey{program, 0, 1, 1, 0, 0, 0}), VK_NULL_HANDLE);
    // The two pipelines from above plus one for each of the four programs make 6.
    EXPECT_EQ(core.pipelines.size(), 6u);

    // Program 10 has a vertex stage only, program 13 no vertex input at all.
    EXPECT_NE(vk_get_pipeline(core, PipelineKey{10, 3, 1, 1, 1, 0, 0}), VK_NULL_HANDLE);
    EXPECT_NE(vk_get_pipeline(core, PipelineKey{13, 4, 1, 0, 0, 0, 0}), VK_NULL_HANDLE);

    // A pipeline built before a swapchain rebuild is the one handed out after it.
    core.rebuild_needed = 1;
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    EXPECT_EQ(vk_get_pipeline(core, key), first);
}

TEST_F(PipelineCache, ProgramsOutsideTheTableTouchNoFile)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    // Cleared first, so an empty error text at the end shows that the refused keys set none.
    SDL_ClearError();
    for (std::int32_t program : {24, -1, 1000}) {
        EXPECT_EQ(vk_get_pipeline(core, PipelineKey{program, 0, 0, 0, 0, 0, 0}), VK_NULL_HANDLE);
        EXPECT_EQ(vk_get_pipeline(core, PipelineKey{program, 0, 0, 0, 0, 0, 1}), VK_NULL_HANDLE);
    }
    EXPECT_TRUE(core.shader_modules.empty());
    EXPECT_STREQ(SDL_GetError(), "");
    EXPECT_TRUE(core.pipelines.empty());
}

TEST_F(PipelineCache, AShaderOfAPartWordIsReadOnceAndRefused)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    const std::string path = pipeline_shader_folder() + "odd_size_test.vert.spv";
    // SPIR-V is made of 4-byte words, and 1023 is 255 words and 3 bytes over. The unnamed stream
    // closes at the end of the statement, so the file is complete before the load.
    std::ofstream(path, std::ios::binary) << std::string(1023, '\x07');
    EXPECT_EQ(vk_load_shader(core, "odd_size_test.vert"), VK_NULL_HANDLE);
    EXPECT_EQ(std::string(SDL_GetError()), "can't read the shader " + path);

    // A good file in its place does not help until the next run.
    std::filesystem::copy_file(pipeline_shader_folder() + "ff_mesh.vert.spv", path,
                               std::filesystem::copy_options::overwrite_existing);
    // With the old text cleared, a null handle and a still empty error show that the refusal was
    // remembered and the file not tried again.
    SDL_ClearError();
    EXPECT_EQ(vk_load_shader(core, "odd_size_test.vert"), VK_NULL_HANDLE);
    EXPECT_STREQ(SDL_GetError(), "");
    std::filesystem::remove(path);

    // A missing and an empty file fail the same way.
    EXPECT_EQ(vk_load_shader(core, "missing_test.frag"), VK_NULL_HANDLE);
    EXPECT_EQ(std::string(SDL_GetError()),
              "can't read the shader " + pipeline_shader_folder() + "missing_test.frag.spv");
    const std::string empty = pipeline_shader_folder() + "empty_test.frag.spv";
    // Opening and closing the stream leaves a file of zero bytes, which would pass a check for
    // whole words alone.
    std::ofstream(empty, std::ios::binary).close();
    EXPECT_EQ(vk_load_shader(core, "empty_test.frag"), VK_NULL_HANDLE);
    EXPECT_EQ(std::string(SDL_GetError()), "can't read the shader " + empty);
    std::filesystem::remove(empty);
}

TEST(ShaderFiles, EveryProgramFileIsValidSpirV)
{
    const std::string folder = std::string(SDL_GetBasePath()) + "shaders/";
    std::set<std::string> files;
    for (std::int32_t program = 0; program < kShaderProgramCount; ++program) {
        files.insert(shader_program(program)->vertex);
        if (shader_program(program)->fragment != nullptr)
            files.insert(shader_program(program)->fragment);
    }
    // The set holds each shared file once, so it is validated once. The validator's error stream
    // is folded into its output to show the reason for a failure.
    for (const std::string& name : files) {
        const std::string path = folder + name + ".spv";
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        std::string out;
        EXPECT_TRUE(render_test::run_command(
            std::string(QT_SPIRV_VAL) + " --target-env vulkan1.1 '" + path + "' 2>&1", out))
            << path << ": " << out;
    }
}

} // namespace
