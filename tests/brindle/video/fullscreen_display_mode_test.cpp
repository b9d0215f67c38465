/*
 * Checks how fullscreen display modes are listed, stored and applied, using SDL's own mode list as
 * the reference. A mode travels as text such as "800x600@60/1", or "desktop" for the default, and
 * the same text is the setting, the value of a choice and the record of what was applied. The
 * first tests run without a window; the others open one and adapt to whatever modes its display
 * reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL3/SDL_video.h>

#include <set>
#include <string>

#include "brindle/video/display_mode_text.h"
#include "brindle/video/fullscreen_display_mode.h"
#include "brindle/video/fullscreen_display_mode_choices.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"

namespace {

using testing::HasSubstr;
using DisplayModes = brindle_test::VideoWindowTest;

// With no window there is no desktop mode to describe, so the label is empty and the one remaining
// choice drops the bracketed mode that it has otherwise.
TEST(DisplayModeChoices, WithoutWindowOnlyTheDesktop)
{
    BrindleContext context;
    EXPECT_EQ(desktop_display_mode_label(context), "");
    const std::vector<SettingChoice> choices = fullscreen_display_mode_choices(context);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0], (SettingChoice{"desktop", "Desktop Default"}));
}

// A missing, empty or non-text setting reads as "desktop". Any other text comes back as stored;
// whether such a mode exists is only decided when it is applied.
TEST(DisplayModeChoices, StoredValue)
{
    BrindleContext context;
    EXPECT_EQ(display_mode_setting_helper(context), "desktop");
    SettingsStore& store = context.settings.top_level;
    store.set_string("brindle.video.fullscreen_display_mode", "");
    EXPECT_EQ(display_mode_setting_helper(context), "desktop");
    store.set_int("brindle.video.fullscreen_display_mode", 3);
    EXPECT_EQ(display_mode_setting_helper(context), "desktop");
    store.set_string("brindle.video.fullscreen_display_mode", "800x600@60/1");
    EXPECT_EQ(display_mode_setting_helper(context), "800x600@60/1");
}

// A null window makes the call return false before the text is judged: even "garbage" prints
// nothing, and the record of the applied mode keeps its old value.
TEST(DisplayModeChoices, NoWindowNoMessage)
{
    std::string applied = "kept";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(apply_fullscreen_display_mode(nullptr, "desktop", applied));
    EXPECT_FALSE(apply_fullscreen_display_mode(nullptr, "garbage", applied));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(applied, "kept");
}

// The choices against SDL's own list of the display's modes.
TEST_F(DisplayModes, ChoicesOfTheTestDisplay)
{
    ASSERT_TRUE(create_own_window(context));
    SDL_Window* window = context.video()->window;
    const SDL_DisplayID display = display_of_window(window);
    const SDL_DisplayMode* desktop = SDL_GetDesktopDisplayMode(display);
    ASSERT_NE(desktop, nullptr);
    const std::string desktop_label = desktop_display_mode_label(context);
    EXPECT_EQ(desktop_label, display_mode_label(*desktop));
    EXPECT_THAT(desktop_label, HasSubstr(std::to_string(desktop->w) + "x" + std::to_string(desktop->h)));

    int count = 0;
    SDL_DisplayMode** modes = SDL_GetFullscreenDisplayModes(display, &count);
    // Modes that differ only in something the text does not carry end up with the same value, so a
    // set is used to count them once.
    std::set<std::string> distinct;
    for (int i = 0; i < count; ++i)
        distinct.insert(display_mode_value(*modes[i]));
    // The list is a single allocation owned by the caller, and the modes go with it, so their
    // texts had to be copied out first.
    SDL_free(modes);

    const std::vector<SettingChoice> choices = fullscreen_display_mode_choices(context);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices[0], (SettingChoice{"desktop", "Desktop Default (" + desktop_label + ")"}));
    // The extra entry is the desktop default at index 0, which is why the loop below starts at 1.
    EXPECT_EQ(choices.size(), distinct.size() + 1);
    std::set<std::string> offered;
    // No value is offered twice and each one comes from SDL's list; together with the equal counts
    // this proves that no mode was left out. Each value must also parse, as it will be read back
    // from the settings.
    for (std::size_t i = 1; i < choices.size(); ++i) {
        EXPECT_TRUE(distinct.contains(choices[i].value)) << choices[i].value;
        EXPECT_TRUE(offered.insert(choices[i].value).second) << choices[i].value;
        EXPECT_TRUE(parse_display_mode_value(choices[i].value).valid) << choices[i].value;
    }
    // The framework's schema registered on window creation offers the same list.
    EXPECT_EQ(fullscreen_display_mode_choices(context), choices);
}

TEST_F(DisplayModes, ApplyingValues)
{
    ASSERT_TRUE(create_own_window(context));
    SDL_Window* window = context.video()->window;
    std::string applied;
    ASSERT_TRUE(apply_fullscreen_display_mode(window, "", applied));
    EXPECT_EQ(applied, "desktop");
    // Cleared so that the next check sees a value written by the call, not one left over from the
    // call before.
    applied.clear();
    ASSERT_TRUE(apply_fullscreen_display_mode(window, "desktop", applied));
    EXPECT_EQ(applied, "desktop");

    testing::internal::CaptureStderr();
    // Without a refresh rate the text is malformed. The call still returns true, because the
    // desktop default was applied in its place, and it records "desktop" rather than the rejected
    // text.
    ASSERT_TRUE(apply_fullscreen_display_mode(window, "1920x1080", applied));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Invalid fullscreen display mode '1920x1080'; using desktop default.\n");
    EXPECT_EQ(applied, "desktop");

    testing::internal::CaptureStderr();
    // This one is well formed but names a mode that the display lacks, so it takes the same
    // fallback with a different message.
    ASSERT_TRUE(apply_fullscreen_display_mode(window, "7x5@1/1", applied));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Fullscreen display mode '7x5@1/1' is unavailable; using desktop default.\n");
    EXPECT_EQ(applied, "desktop");

    const std::vector<SettingChoice> choices = fullscreen_display_mode_choices(context);
    // With only the desktop entry there is no real mode to apply; the checks above have already
    // run by then.
    if (choices.size() < 2)
        GTEST_SKIP() << "the display lists no fullscreen modes";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(apply_fullscreen_display_mode(window, choices[1].value, applied));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(applied, choices[1].value);
    // SDL returns null here for a window set to borderless desktop fullscreen, so a non-null mode
    // proves that an exclusive one was set.
    const SDL_DisplayMode* chosen = SDL_GetWindowFullscreenMode(window);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(display_mode_value(*chosen), choices[1].value);
}

} // namespace
