/*
 * Writes the renderer's screen target to PNG files and has ImageMagick judge them from outside.
 * One test clears the target to a known colour at a raised render scale and compares the picture
 * pixel by pixel, one makes the path impossible, and one captures through a normal frame draw. The
 * clear must be submitted and finished before the capture reads the target.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include <SDL3/SDL_error.h>

#include "render/one_shot_commands.h"
#include "render/renderer_capture.h"
#include "render/renderer_core.h"
#include "render/renderer_settings.h"
#include "render/scene_draw_list.h"
#include "render/screen_clear.h"
#include "render/swapchain.h"
#include "render_gpu/support/gpu_fixture.h"
#include "support/test_support.h"

namespace {

using render_test::run_command;
using Capture = render_test::GpuTest;

// Clears the screen target to the colour (alpha 0) through the screen pass and leaves it
// ready to be copied from.
void clear_screen_target(RendererCore& core, float r, float g, float b)
{
    // A failed ASSERT returns from this helper only, not from the test that called it, and needs
    // the helper to return void.
    const VkCommandBuffer commands = vk_begin_one_shot(core);
    ASSERT_NE(commands, VK_NULL_HANDLE);
    vk_record_screen_clear(core, commands, {{r, g, b, 0.0f}});
    ASSERT_TRUE(vk_submit_and_wait(core, commands));
}

// ImageMagick's words in lower case, without the line end.
std::string trimmed(std::string text)
{
    // The cast keeps tolower defined for bytes above 127 where char is signed.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

TEST_F(Capture, ScreenTargetAsAnOpaquePngOfTheTargetSize)
{
    ASSERT_TRUE(start()) << error;
    // At 150 % the target is larger than the window: the picture has the target's size.
    RenderSettings settings = renderer.settings;
    settings.render_scale = 150;
    renderer_apply_settings(renderer, settings);
    ASSERT_TRUE(vk_build_swapchain(renderer));
    RendererCore& core = *renderer.core;
    clear_screen_target(core, 0.2f, 0.4f, 0.8f); // 51, 102, 204 in 8 bits

    qt_test::TempDir dir;
    // None of these folders exists yet, so the capture has to create them.
    const std::filesystem::path path = dir / "not/yet/there/shot.png";
    ASSERT_TRUE(renderer_capture_png(core, path.string()));
    ASSERT_TRUE(std::filesystem::exists(path));

    std::string out;
    // The target was cleared with alpha 0, so the answer "true" shows that the capture doesn't
    // pass the target's alpha on.
    ASSERT_TRUE(run_command("identify -format '%w %h %[opaque]' '" + path.string() + "'", out)) << out;
    EXPECT_EQ(trimmed(out),
              std::to_string(renderer.target_width) + " " + std::to_string(renderer.target_height) + " true");
    // Every pixel the cleared colour: compare against a flat picture of it.
    const std::filesystem::path flat = dir / "flat.png";
    ASSERT_TRUE(run_command("/usr/bin/convert -size " + std::to_string(renderer.target_width) + "x" +
                                std::to_string(renderer.target_height) + " 'xc:rgb(51,102,204)' PNG32:'" +
                                flat.string() + "'",
                            out));
    // AE counts the pixels that differ. ImageMagick prints the count on the error stream, hence
    // the redirection, and the count is what decides, not the command's result.
    run_command("compare -metric AE '" + path.string() + "' '" + flat.string() + "' null: 2>&1", out);
    EXPECT_EQ(trimmed(out), "0");
}

TEST_F(Capture, FolderInTheWayFailsTheCapture)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    clear_screen_target(core, 0.0f, 0.0f, 0.0f);
    qt_test::TempDir dir;
    // A plain file stands where the path needs a folder, so neither the folder nor the picture can
    // be made.
    qt_test::write_file(dir / "file", "x");
    EXPECT_FALSE(renderer_capture_png(core, (dir / "file" / "shot.png").string()));
}

TEST_F(Capture, FramesPresentAndCapture)
{
    ASSERT_TRUE(start()) << error;
    qt_test::TempDir dir;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // Frames 0 and 1 pass an empty path and only present; frame 2 also writes the picture.
        const std::string path = frame == 2 ? (dir / "last.png").string() : std::string();
        ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, path))
            << SDL_GetError();
    }
    std::string out;
    ASSERT_TRUE(run_command(
        "identify -format '%w %h %[fx:maxima.r] %[opaque]' '" + (dir / "last.png").string() + "'", out));
    // A red maximum of 0 means no pixel of the empty scene has any red in it.
    EXPECT_EQ(trimmed(out), std::to_string(renderer.target_width) + " " +
                                std::to_string(renderer.target_height) + " 0 true");
}

} // namespace
