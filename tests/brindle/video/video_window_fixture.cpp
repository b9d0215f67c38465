/*
 * Prepares a context for window tests and undoes the process-wide changes afterwards. SetUp
 * records the video variables, fills the temporary folder and configures the paths; TearDown
 * destroys the video first and then puts hints, variables and paths back. Both use an empty
 * display string as the sign that the test was skipped.
 */
#include "brindle/video/video_window_fixture.h"

#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_stdinc.h>

#include <cstdlib>

#include "brindle/core/project_paths.h"
#include "brindle/video/video_lifecycle.h"

namespace brindle_test {

namespace {

const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// The text alone cannot tell unset from empty, since both give an empty string; the return value
// does, and TearDown uses it to choose between setting and unsetting.
bool remember(const char* name, std::string& out)
{
    const char* value = SDL_getenv(name);
    out = value == nullptr ? std::string() : std::string(value);
    return value != nullptr;
}

} // namespace

void VideoWindowTest::set_env(const char* name, const char* value)
{
    if (value == nullptr)
        SDL_unsetenv_unsafe(name);
    else
        SDL_setenv_unsafe(name, value, 1);
}

bool VideoWindowTest::video_already_running()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void VideoWindowTest::SetUp()
{
    remember("DISPLAY", display);
    if (display.empty())
        GTEST_SKIP() << "no X display to open windows on";
    had_driver_ = remember("SDL_VIDEODRIVER", saved_driver_);
    had_wayland_ = remember("WAYLAND_DISPLAY", saved_wayland_);
    std::error_code error;
    std::filesystem::create_directories(fonts(), error);
    for (const char* font : kSystemFonts) {
        // The error_code form makes a missing font an ordinary false, so the loop moves on to the
        // next path; if none can be copied, has_font stays false.
        if (std::filesystem::copy_file(font, fonts() / "Ui.ttf", error)) {
            has_font = true;
            break;
        }
    }
    BrindleStartConfig config;
    config.data_dir = (dir_ / "data").string();
    config.assets_dir = assets().string();
    config.app_name = "Video Test";
    config.manage_window_mode = false;
    configure_project_paths(config);
    context.config = config;
}

void VideoWindowTest::TearDown()
{
    // SDL keeps running: stopping it unloads the X and D-Bus libraries with their own
    // allocations still held, which the leak checker could then no longer name.
    destroy_video(context);
    SDL_ResetHints();
    // SetUp stopped before recording the other variables, so restoring now would unset ones that
    // were never saved.
    if (display.empty())
        return;
    set_env("DISPLAY", display.c_str());
    set_env("SDL_VIDEODRIVER", had_driver_ ? saved_driver_.c_str() : nullptr);
    set_env("WAYLAND_DISPLAY", had_wayland_ ? saved_wayland_.c_str() : nullptr);
    // Replaces the paths that point into this test's temporary folder.
    configure_project_paths(BrindleStartConfig{});
}

} // namespace brindle_test
