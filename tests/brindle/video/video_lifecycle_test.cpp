/*
 * Opens, resizes, reconfigures and tears down the context's video through a running SDL, and
 * checks the state left after each step. The fixture tests get a context with temporary folders
 * and then either open a window normally or first set environment variables and hints so that a
 * step of the start fails and the fallback shows. SDL's video stays up between tests of one
 * process, so the tests of a failing start skip when it already runs. Window and target sizes are
 * compared as one 64-bit value, with the width in the low half and the height in the high half.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_render.h>

#include <string>

#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_settings.h"
#include "brindle/video/video_window_fixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using VideoLifecycle = brindle_test::VideoWindowTest;

// An unset variable comes back as a marker text, so a check can tell it from one that is set but
// empty.
std::string env(const char* name)
{
    const char* value = SDL_getenv(name);
    return value == nullptr ? std::string("(unset)") : std::string(value);
}

// SDL's first render driver other than the software one, else "0" (no texture framebuffer).
std::string framebuffer_render_driver()
{
    // The order is SDL's own driver list, so the first hit is the one SDL ranks highest apart from
    // software.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        const std::string name = SDL_GetRenderDriver(i);
        if (name != "software")
            return name;
    }
    return "0";
}

TEST_F(VideoLifecycle, OwnWindowWithRendererTargetAndFont)
{
    // The name of the driver that started is printed to stdout, so the capture has to surround the
    // call.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(create_own_window(context));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("SDL video driver: "));
    VideoState* video = context.video();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->window, nullptr);
    ASSERT_NE(video->renderer, nullptr);
    ASSERT_NE(video->target, nullptr);
    EXPECT_TRUE(video->owns_window);
    EXPECT_TRUE(video->owns_renderer);
    // The font is optional: it must be loaded exactly when the fixture found a system font to
    // copy, so the test also passes on a machine without one.
    EXPECT_EQ(has_font, video->ui_font != nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(video->window), "Video Test");
    // The schema's defaults (a 1280x720 window, the target matching it) were applied.
    EXPECT_EQ(context.window_size(), 1280ull | 720ull << 32);
    // The shift binds before the or, so this is 720 in the upper 32 bits and 1280 in the lower.
    EXPECT_EQ(context.render_size(), 1280ull | 720ull << 32);
    EXPECT_EQ(context.settings.top_level.get_string("brindle.video.render_resolution", ""), "1280x720");

    SDL_Window* window = video->window;
    // A second call with a window already open succeeds and keeps that window; the pointer saved
    // above would differ if a new one had been made.
    EXPECT_TRUE(create_own_window(context));
    EXPECT_EQ(context.video()->window, window);

    destroy_video(context);
    EXPECT_EQ(context.video(), nullptr);
    EXPECT_EQ(context.render_size(), 0u);
    // Destroying twice must be harmless. With no video left, the size is 0 and the three setters
    // below report failure instead of touching a window.
    destroy_video(context);
    EXPECT_FALSE(context.set_window_size(640, 480));
    EXPECT_FALSE(context.create_render_target(64, 64));
    EXPECT_FALSE(context.set_window_mode(0));
}

// A failed start leaves no half-made video behind: the next call tries again and gets
// its window.
TEST_F(VideoLifecycle, FailedDriverLeavesNoVideoAndRetries)
{
    // A driver that is already up would let the start succeed whatever the variables say, so the
    // failures below could not be provoked.
    if (video_already_running())
        GTEST_SKIP() << "SDL video was started by an earlier test of this process";
    set_env("SDL_VIDEO_DRIVER", nullptr); // SDL's own hint would override the framework's choice
    set_env("SDL_VIDEODRIVER", "no-such-driver");
    // An empty DISPLAY counts as no display, so x11 is not attempted; the missing "(x11)" in the
    // errors below shows that.
    set_env("DISPLAY", "");
    set_env("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(create_own_window(context));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("SDL_InitSubSystem(no-such-driver) failed: "));
    EXPECT_THAT(errors, Not(HasSubstr("(x11)")));
    EXPECT_EQ(context.video(), nullptr);
    // The failed start leaves the variable as the caller set it, so the next attempt begins from
    // the same choice.
    EXPECT_EQ(env("SDL_VIDEODRIVER"), "no-such-driver");

    // x11 is tried when there is a display; failing too, it puts the name back.
    set_env("DISPLAY", ":31999");
    testing::internal::CaptureStderr();
    // The display named here has no server behind it, so x11 is attempted and fails as well. Its
    // name must not stay in the variable afterwards.
    EXPECT_FALSE(create_own_window(context));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("SDL_InitSubSystem(x11) failed: "));
    EXPECT_EQ(context.video(), nullptr);
    EXPECT_EQ(env("SDL_VIDEODRIVER"), "no-such-driver");

    // The named driver fails again, x11 is next now that there is a display.
    set_env("DISPLAY", display.c_str());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(create_own_window(context));
    // The named driver still fails first and reports it; ending the capture here drops that
    // expected noise.
    testing::internal::GetCapturedStderr();
    ASSERT_NE(context.video(), nullptr);
    EXPECT_NE(context.video()->window, nullptr);
    EXPECT_NE(context.video()->renderer, nullptr);
    // After a successful fallback the variable names the driver that worked, unlike after the
    // failures above, where the old name was put back.
    EXPECT_EQ(env("SDL_VIDEODRIVER"), "x11");
}

TEST_F(VideoLifecycle, WaylandIsTheLastResort)
{
    if (video_already_running())
        GTEST_SKIP() << "SDL video was started by an earlier test of this process";
    set_env("SDL_VIDEO_DRIVER", nullptr);
    set_env("SDL_VIDEODRIVER", nullptr);
    set_env("DISPLAY", "");
    // Any name here makes Wayland worth an attempt; this one has no compositor, so that attempt
    // fails too and the whole start reports false.
    set_env("WAYLAND_DISPLAY", "no-such-wayland-display");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(create_own_window(context));
    const std::string errors = testing::internal::GetCapturedStderr();
    // With no driver named, the first attempt leaves the choice to SDL and is reported as "auto".
    EXPECT_THAT(errors, HasSubstr("SDL_InitSubSystem(auto) failed: "));
    EXPECT_THAT(errors, HasSubstr("SDL_InitSubSystem(wayland) failed: "));
    EXPECT_THAT(errors, Not(HasSubstr("(x11)")));
    EXPECT_EQ(context.video(), nullptr);
    // The variable was unset before the call and is set but empty after it; env() would give
    // "(unset)" otherwise.
    EXPECT_EQ(env("SDL_VIDEODRIVER"), "");
}

TEST_F(VideoLifecycle, SoftwareRendererWhenTheChoiceFails)
{
    // The hint names a renderer that does not exist, so the first creation fails and the software
    // renderer has to take over.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "no-such-renderer");
    // The software renderer draws into the window's framebuffer, which SDL may put on a
    // texture of a render driver it takes from that same hint, once an earlier window of
    // this process had one: name a driver that exists for the framebuffer instead.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, framebuffer_render_driver().c_str());
    testing::internal::CaptureStderr();
    // The result is kept and asserted after the capture ends, so that a failure can print what SDL
    // reported.
    const bool made = create_own_window(context);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(made) << errors;
    EXPECT_THAT(errors, HasSubstr("SDL_CreateRenderer failed: "));
    EXPECT_STREQ(SDL_GetRendererName(context.video()->renderer), "software");
}

TEST_F(VideoLifecycle, RenderTargetSizesAndSampling)
{
    ASSERT_TRUE(create_own_window(context));
    VideoState& video = *context.video();
    SDL_Texture* before = video.target;
    // Sizes below the minimum are raised: 0x0 gives a 16x16 target, and render_size() reports the
    // raised size, not the requested one.
    ASSERT_TRUE(context.create_render_target(0, 0));
    EXPECT_NE(video.target, before);
    EXPECT_EQ(video.target->w, 16);
    EXPECT_EQ(video.target->h, 16);
    EXPECT_EQ(video.target->format, SDL_PIXELFORMAT_RGBA8888);
    EXPECT_EQ(context.render_size(), 16ull | 16ull << 32);
    // Starts at a value other than the expected one, so the check below cannot pass on an
    // untouched variable. The scale mode below does the same.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(video.target, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_NONE);
    SDL_ScaleMode scale = SDL_SCALEMODE_LINEAR;
    SDL_GetTextureScaleMode(video.target, &scale);
    EXPECT_EQ(scale, SDL_SCALEMODE_NEAREST);
    // The sample mode reaches the target that already exists, and the next target made below has
    // to start with it as well: 1 is linear, and the default seen above is nearest.
    context.set_sample_mode(1);
    SDL_GetTextureScaleMode(video.target, &scale);
    EXPECT_EQ(scale, SDL_SCALEMODE_LINEAR);
    ASSERT_TRUE(context.create_render_target(1280, 16));
    SDL_GetTextureScaleMode(video.target, &scale);
    EXPECT_EQ(scale, SDL_SCALEMODE_LINEAR);
    EXPECT_EQ(context.render_size(), 1280ull | 16ull << 32);

    // A target SDL refuses keeps the old one.
    testing::internal::CaptureStderr();
    // 1 << 20 is 1048576 pixels wide, more than the renderer accepts for a texture. The failed
    // call must leave the size, the texture and the state from the 1280x16 target in place.
    EXPECT_FALSE(context.create_render_target(1 << 20, 16));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("Failed to create render target 1048576x16: "));
    EXPECT_EQ(context.render_size(), 1280ull | 16ull << 32);
    EXPECT_NE(video.target, nullptr);
}

TEST_F(VideoLifecycle, WindowSizeIsWhatSdlReports)
{
    ASSERT_TRUE(create_own_window(context));
    VideoState& video = *context.video();
    // The width of 8 is raised to 16 while the height of 400 is within bounds and stays.
    ASSERT_TRUE(context.set_window_size(8, 400));
    // SDL may carry out a resize asynchronously, so the size is read after waiting for the window
    // system.
    SDL_SyncWindow(video.window);
    int w = 0, h = 0;
    SDL_GetWindowSize(video.window, &w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 400);
    ASSERT_TRUE(context.set_window_size(640, 360));
    // No wait this time: the stored size is compared with whatever SDL reports now, not with
    // 640x360, because the window system may still be working or may grant another size.
    SDL_GetWindowSize(video.window, &w, &h);
    EXPECT_EQ(video.window_width, w);
    EXPECT_EQ(video.window_height, h);
}

TEST_F(VideoLifecycle, WindowModes)
{
    ASSERT_TRUE(create_own_window(context));
    VideoState& video = *context.video();
    // Mode 1 uses the desktop's own display mode, which is what the label says.
    ASSERT_TRUE(context.set_window_mode(1));
    EXPECT_EQ(video.window_mode, 1);
    EXPECT_EQ(video.display_mode_label, "desktop");
    ASSERT_TRUE(context.set_window_mode(0));
    EXPECT_EQ(video.window_mode, 0);

    // A malformed stored mode falls back to the desktop mode.
    context.settings.top_level.set_string("brindle.video.fullscreen_display_mode", "1920x1080");
    testing::internal::CaptureStderr();
    // The bad text costs a message and not the switch: the call succeeds, the mode is stored as 2
    // and the label says which display mode was used instead.
    ASSERT_TRUE(context.set_window_mode(2));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("Invalid fullscreen display mode '1920x1080'; using desktop default.\n"));
    EXPECT_EQ(video.window_mode, 2);
    EXPECT_EQ(video.display_mode_label, "desktop");
    // Any other mode number means windowed and is stored as given.
    ASSERT_TRUE(context.set_window_mode(7));
    EXPECT_EQ(video.window_mode, 7);
}

TEST_F(VideoLifecycle, VideoSettingsApplied)
{
    ASSERT_TRUE(create_own_window(context));
    VideoState& video = *context.video();
    SettingsStore& store = context.settings.top_level;
    // The zoom is stored as an integer 2 and still ends as 1.0 below, while the pan stored as a
    // float is taken over as 12.5.
    store.set_int("brindle.video.preview_zoom", 2);
    store.set_float("brindle.video.preview_pan_x", 12.5f);
    store.set_float("brindle.video.safe_area_left", 0.75f);
    store.set_string("brindle.video.render_scale_mode", "stretch");
    store.set_string("brindle.video.render_sample_mode", "linear");
    store.set_float("brindle.audio.music_volume", 1.5f);
    // An integer 0 here must not mute the effects: the gain is expected to be 1.0. The music
    // volume is stored as a float, and 1.5 passes through without being cut to 1.
    store.set_int("brindle.audio.sfx_volume", 0);
    store.set_string("brindle.video.render_resolution", "64x32");
    store.set_string("brindle.video.window_mode", "Fullscreen");
    // Starts from a 64x64 target, so the 1280x720 found below must come from applying the
    // settings.
    ASSERT_TRUE(context.create_render_target(64, 64));
    apply_video_settings(context, true);
    EXPECT_FLOAT_EQ(video.preview_zoom, 1.0f);
    EXPECT_FLOAT_EQ(video.preview_pan_x, 12.5f);
    EXPECT_FLOAT_EQ(video.safe_area_left, 0.75f); // kept as given, clamped when drawn
    EXPECT_EQ(video.scale_mode, 1);
    EXPECT_EQ(video.sample_mode, 1);
    EXPECT_FLOAT_EQ(context.music_gain, 1.5f);
    EXPECT_FLOAT_EQ(context.sfx_gain, 1.0f);
    // The store asks for "Fullscreen", but the fixture's config has manage_window_mode off and the
    // window stays in mode 0.
    EXPECT_EQ(video.window_mode, 0);
    // Matching is on: the target follows the window and the store says so.
    EXPECT_EQ(store.get_string("brindle.video.render_resolution", ""), "1280x720");
    EXPECT_EQ(context.render_size(), 1280ull | 720ull << 32);

    // With matching off, the stored resolution decides. The text after the size is ignored, so
    // "64x32 (small)" gives 64x32, and "Fit" leaves the scale mode at the 1 that "stretch" set
    // before.
    store.set_int("brindle.video.match_render_to_window", 0);
    store.set_string("brindle.video.render_resolution", "64x32 (small)");
    store.set_string("brindle.video.render_scale_mode", "Fit");
    apply_video_settings(context, false);
    EXPECT_EQ(context.render_size(), 64ull | 32ull << 32);
    EXPECT_EQ(video.scale_mode, 1);
}

TEST(MatchRenderToWindow, ValueKinds)
{
    BrindleContext context;
    // With nothing stored, matching is on.
    EXPECT_TRUE(match_render_to_window(context));
    // An integer counts as true unless it is 0, negative values included. A float turns true
    // between 0.49 and 0.5. Strings and vectors give false, even "1" and {1, 1}.
    const std::pair<SettingValue, bool> cases[] = {
        {{std::int32_t{0}}, false},  {{std::int32_t{-3}}, true},   {{0.49f}, false}, {{0.5f}, true},
        {{std::string("1")}, false}, {{SettingVec2{1, 1}}, false},
    };
    for (const auto& [value, expected] : cases) {
        context.settings.top_level.set("brindle.video.match_render_to_window", value);
        EXPECT_EQ(match_render_to_window(context), expected) << static_cast<int>(value.kind());
    }
}

TEST(VideoWithoutWindow, EveryOperationReturnsEarly)
{
    // A plain context without the fixture: these calls need neither a display nor a running SDL,
    // because they stop at the missing video or the null window.
    BrindleContext context;
    apply_video_settings(context, true);
    sync_render_to_window(context);
    EXPECT_EQ(context.video(), nullptr);
    EXPECT_EQ(context.window_size(), 0u);
    EXPECT_FALSE(attach_host_renderer(context, nullptr, nullptr, 640, 360));
    EXPECT_EQ(context.video(), nullptr);
}

TEST_F(VideoLifecycle, HostWindowIsUsedAndNeverDestroyed)
{
    // Opens an own window first, so attaching has to replace a video that already exists.
    ASSERT_TRUE(create_own_window(context));
    SDL_Window* host_window = SDL_CreateWindow("host", 320, 200, 0);
    ASSERT_NE(host_window, nullptr);
    SDL_Renderer* host_renderer = SDL_CreateRenderer(host_window, nullptr);
    ASSERT_NE(host_renderer, nullptr);
    // The 8x100 passed here is not what ends up stored: the checks below expect 320x200, the size
    // the host's window really has.
    ASSERT_TRUE(attach_host_renderer(context, host_window, host_renderer, 8, 100));
    VideoState& video = *context.video();
    EXPECT_EQ(video.window, host_window);
    EXPECT_EQ(video.renderer, host_renderer);
    EXPECT_FALSE(video.owns_window);
    EXPECT_FALSE(video.owns_renderer);
    EXPECT_EQ(video.window_width, 320);
    EXPECT_EQ(video.window_height, 200);
    // The settings made the target; matching is on, so at the window size.
    EXPECT_EQ(context.render_size(), 320ull | 200ull << 32);
    // Both ownership flags are false, so this drops the framework's state and leaves the window
    // and renderer to the host.
    destroy_video(context);
    EXPECT_EQ(context.video(), nullptr);
    // Still the host's: drawing and destroying work.
    EXPECT_TRUE(SDL_RenderClear(host_renderer));
    // The renderer goes before the window it draws to.
    SDL_DestroyRenderer(host_renderer);
    SDL_DestroyWindow(host_window);
}

} // namespace
