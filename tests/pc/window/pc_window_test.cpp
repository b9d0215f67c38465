/*
 * Tests the fullscreen mode lists, the windowed sizes, the handling of window events and the
 * applying of settings to a real window. The first groups use a PcSettings without a window and
 * hand-made modes and events, so they need no display. WindowOnDisplay adds a real SDL window and
 * skips its tests where video cannot start. State passes between the steps of a test through
 * PcSettings, so the order of the calls within a test matters.
 */
#include "pc/window/pc_window.h"

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <memory>
#include <vector>

#include "audio/audio.h"
#include "pc/settings/pc_settings.h"
#include "pc/window/window_frame.h"

namespace {

SDL_DisplayMode mode(int w, int h, float hz, float density = 1.0f)
{
    // Zeroed first, so the exact rate fraction is 0 / 0 unless a test fills it in.
    SDL_DisplayMode m{};
    m.w = w;
    m.h = h;
    m.refresh_rate = hz;
    m.pixel_density = density;
    return m;
}

std::vector<SDL_DisplayMode> sorted(std::vector<SDL_DisplayMode> modes)
{
    // These point into the parameter, which lives until the function returns. The result holds
    // modes by value, so nothing in it refers back to them.
    std::vector<const SDL_DisplayMode*> pointers;
    for (const SDL_DisplayMode& m : modes)
        pointers.push_back(&m);
    return sorted_distinct_modes(pointers.data(), int(pointers.size()));
}

// Reduces modes to pixel size and rate, the values the lists are compared by; the density is
// already multiplied in.
std::vector<ModeChoice> choices(const std::vector<SDL_DisplayMode>& modes)
{
    std::vector<ModeChoice> out;
    for (const SDL_DisplayMode& m : modes)
        out.push_back({mode_pixel_width(m), mode_pixel_height(m), mode_rate(m)});
    return out;
}

TEST(FullscreenModes, SortedBySizeThenHighestRateFirst)
{
    const auto list = sorted({mode(1920, 1080, 60), mode(1920, 1080, 144), mode(1280, 720, 60)});
    const std::vector<ModeChoice> expected = {{1280, 720, 60}, {1920, 1080, 144}, {1920, 1080, 60}};
    EXPECT_EQ(choices(list), expected);
}

TEST(FullscreenModes, NearEqualRatesOnceAndDensityCounts)
{
    SDL_DisplayMode exact = mode(1920, 1080, 0);
    // 60000 / 1001 is about 59.94006 Hz. The plain rate field is 0 here, so the rate has to come
    // from the fraction.
    exact.refresh_rate_numerator = 60000;
    exact.refresh_rate_denominator = 1001;
    // 960 x 540 at density 2 is 1920 x 1080 in pixels, so three modes share a size, with rates
    // within about 0.005 Hz of each other, and fold into one. The mode with width 0 is dropped.
    const auto list =
        sorted({mode(960, 540, 59.94f, 2.0f), exact, mode(0, 1080, 60), mode(1920, 1080, 59.945f)});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(mode_pixel_width(list[0]), 1920);
    EXPECT_EQ(mode_pixel_height(list[0]), 1080);
    EXPECT_EQ(list[0].pixel_density, 2.0f) << "the first of the near-equal modes stays";
}

TEST(FullscreenModes, NearestModeScoresSizeThenRate)
{
    const auto list = sorted({mode(1920, 1080, 60), mode(1920, 1080, 144), mode(1280, 720, 60)});
    // Both 1920 x 1080 modes match the size, so the rate decides: 60 is 15 Hz away and 144 is 69
    // Hz away, at 100 points per hertz.
    const SDL_DisplayMode* m = nearest_mode(list, {1920, 1080, 75.0f});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(mode_rate(*m), 60.0f) << "score 1500 against 6900";
    // No mode has this size, so the closest one, 1920 x 1080, is taken.
    m = nearest_mode(list, {2560, 1440, 0.0f});
    EXPECT_EQ(mode_rate(*m), 144.0f) << "a rate of 0 takes the size's first, highest rate";
    EXPECT_EQ(mode_pixel_width(*m), 1920);
    EXPECT_EQ(nearest_mode({}, {1, 1, 0}), nullptr);
}

TEST(WindowedSizes, FitTheUsableAreaWithTheStartUpAndStoredSizes)
{
    PcSettings s;
    s.startup_width = 1280;
    s.startup_height = 720;
    s.values.window_width = 1920;
    s.values.window_height = 1080;
    // 1920 x 1080 is taller than the usable 1040 but is listed because it is the stored size. The
    // check after it shows that the stored and start-up sizes, which the table already has, are
    // not added twice.
    const std::vector<ModeChoice> expected = {{640, 480},  {800, 600},  {960, 720},  {1024, 768},
                                              {1280, 720}, {1280, 800}, {1280, 960}, {1366, 768},
                                              {1600, 900}, {1920, 1080}};
    EXPECT_EQ(windowed_sizes_within(s, 1920, 1040), expected);
    EXPECT_EQ(windowed_size_list(s).size(), windowed_size_table().size()) << "no window: 16384 x 16384";
}

TEST(WindowedSizes, StepStopsAtTheEndsAndStartsAtTheFirst)
{
    PcSettings s; // no window: every table size fits
    s.startup_width = 640;
    s.startup_height = 480;
    // The test has stored no size of its own, so stepping begins from the start-up size, which is
    // the first entry. A step past either end returns false instead of wrapping round.
    EXPECT_FALSE(step_window_size(s, -1)) << "at the first";
    EXPECT_TRUE(step_window_size(s, +1));
    EXPECT_EQ(s.values.window_width, 800);
    s.values.window_width = 3840;
    s.values.window_height = 2160;
    EXPECT_FALSE(step_window_size(s, +1)) << "at the last";
    EXPECT_TRUE(step_window_size(s, -1));
    EXPECT_EQ(s.values.window_width, 3440) << "sorted by width: 3440 x 1440 comes before 3840 x 2160";
    // The modes are 0 for windowed, 1 for borderless and 2 for exclusive fullscreen. Size steps
    // are refused in borderless mode, and rate steps are refused in both 0 and 1.
    s.values.window_mode = 1;
    EXPECT_FALSE(step_window_size(s, +1)) << "borderless takes the desktop's size";
    EXPECT_FALSE(step_refresh_rate(s, +1)) << "rates only in exclusive fullscreen";
    s.values.window_mode = 0;
    EXPECT_FALSE(step_refresh_rate(s, +1));
}

SDL_Event key_down(SDL_Scancode code, SDL_Keymod mod = SDL_KMOD_NONE, bool repeat = false)
{
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = code;
    e.key.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST(WindowFrameCheck, FullscreenToggleKeys)
{
    PcSettings s;
    // Starting from exclusive fullscreen shows that the toggle does not remember it: the modes go
    // 2, 0, 1.
    s.values.window_mode = 2;
    EXPECT_TRUE(window_frame_check(s, key_down(SDL_SCANCODE_F11)));
    EXPECT_EQ(s.values.window_mode, 0) << "exclusive fullscreen returns to windowed";
    EXPECT_TRUE(window_frame_check(s, key_down(SDL_SCANCODE_F11)));
    EXPECT_EQ(s.values.window_mode, 1) << "then borderless, not exclusive";
    EXPECT_FALSE(window_frame_check(s, key_down(SDL_SCANCODE_F11, SDL_KMOD_NONE, true)));
    EXPECT_EQ(s.values.window_mode, 1) << "a held key toggles once";
    // Return toggles only together with Alt. The right Alt key counts, and Ctrl held as well does
    // not stop it; Return alone or with Ctrl is left alone and returns false.
    EXPECT_TRUE(
        window_frame_check(s, key_down(SDL_SCANCODE_RETURN, SDL_Keymod(SDL_KMOD_RALT | SDL_KMOD_LCTRL))));
    EXPECT_EQ(s.values.window_mode, 0);
    EXPECT_FALSE(window_frame_check(s, key_down(SDL_SCANCODE_RETURN)));
    EXPECT_FALSE(window_frame_check(s, key_down(SDL_SCANCODE_RETURN, SDL_KMOD_LCTRL)));
    EXPECT_EQ(s.values.window_mode, 0);
}

TEST(WindowFrameCheck, FocusSendsTheMixLevels)
{
    auto audio_owner = std::make_unique<Audio>();
    Audio& audio = *audio_owner;
    PcSettings s;
    s.audio = &audio;
    s.values.master_volume = 80;
    s.values.music_volume = 40;
    s.values.effects_volume = 120; // clamped by the sound
    SDL_Event e{};
    e.type = SDL_EVENT_WINDOW_FOCUS_LOST;
    // Focus events update the state and the gains but still return false, unlike a toggle key.
    EXPECT_FALSE(window_frame_check(s, e));
    EXPECT_FALSE(s.focused);
    // Muting acts on the master gain alone; music keeps 40 / 100 = 0.4, and the effects level of
    // 120 is limited to 1. mute_unfocused has not been touched yet, so this also relies on muting
    // being on by default.
    EXPECT_EQ(audio.master_gain, 0.0f);
    EXPECT_FLOAT_EQ(audio.music_gain, 0.4f);
    EXPECT_EQ(audio.effects_gain, 1.0f);
    s.values.mute_unfocused = 0;
    // The same event is sent again so that the gains are worked out anew with muting off: 80 / 100
    // = 0.8 although the window is still unfocused.
    window_frame_check(s, e);
    EXPECT_FLOAT_EQ(audio.master_gain, 0.8f);
    e.type = SDL_EVENT_WINDOW_FOCUS_GAINED;
    window_frame_check(s, e);
    EXPECT_TRUE(s.focused);
    EXPECT_FLOAT_EQ(audio.master_gain, 0.8f);
}

// The window tests need a display: Xvfb in the test runs.
class WindowOnDisplay : public ::testing::Test {
protected:
    // A skip leaves here before the window is made, and GoogleTest still runs TearDown, which is
    // why that one checks for null.
    void SetUp() override
    {
        if (!SDL_InitSubSystem(SDL_INIT_VIDEO))
            GTEST_SKIP() << "no display: " << SDL_GetError();
        window_ = SDL_CreateWindow("pc window test", 640, 480, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        settings_.window = window_;
        settings_.startup_width = 640;
        settings_.startup_height = 480;
    }
    void TearDown() override
    {
        // Video stays up for the process: quitting it unloads the X libraries, whose
        // allocations then read as leaks.
        if (window_ != nullptr)
            SDL_DestroyWindow(window_);
    }
    // Builds the event for a direct call to the check. The real window keeps its size, so only the
    // numbers in the event count.
    SDL_Event resized(int w, int h) const
    {
        SDL_Event e{};
        e.type = SDL_EVENT_WINDOW_RESIZED;
        e.window.windowID = SDL_GetWindowID(window_);
        e.window.data1 = w;
        e.window.data2 = h;
        return e;
    }

    SDL_Window* window_ = nullptr;
    PcSettings settings_;
};

TEST_F(WindowOnDisplay, DisplayAndModeListsComeFromTheDisplay)
{
    const SDL_DisplayID display = settings_display(settings_);
    EXPECT_NE(display, 0u);
    const std::vector<ModeChoice> sizes = fullscreen_size_list(settings_);
    // Starting at 1 compares neighbours and also copes with an empty list.
    for (std::size_t i = 1; i < sizes.size(); ++i)
        EXPECT_LE(sizes[i - 1].width, sizes[i].width);
    SDL_Rect usable{};
    ASSERT_TRUE(SDL_GetDisplayUsableBounds(display, &usable));
    for (const ModeChoice& c : windowed_size_list(settings_)) {
        // 640 x 480 is the start-up size, listed even if the display's usable area is smaller, so
        // it is exempt from the check.
        if (c.width != 640 || c.height != 480) {
            EXPECT_TRUE(c.width <= usable.w && c.height <= usable.h) << c.width << "x" << c.height;
        }
    }
    // Returns whether the stored name changed, so the second call on the same display gives false.
    EXPECT_TRUE(remember_window_display(settings_));
    EXPECT_FALSE(settings_.values.display_name.empty());
    EXPECT_FALSE(remember_window_display(settings_)) << "unchanged the second time";
    EXPECT_EQ(settings_display(settings_), display) << "the stored display is found by name";
    settings_.values.display_name = "no such display";
    EXPECT_EQ(settings_display(settings_), display) << "a gone display falls back to the window's";
}

TEST_F(WindowOnDisplay, WindowedModeSizesTheWindowWithinTheUsableArea)
{
    settings_.values.window_width = 800;
    settings_.values.window_height = 600;
    apply_window_settings(settings_, true);
    const ModeChoice size = pc_window_size(settings_);
    EXPECT_EQ(size.width, 800);
    EXPECT_EQ(size.height, 600);
    settings_.values.window_width = 100000;
    settings_.values.window_height = 100000;
    // The limit applies to the window and not to the setting: the window shrinks to the usable
    // area while 100000 x 100000 stays stored.
    apply_window_mode(settings_);
    SDL_Rect usable{};
    ASSERT_TRUE(SDL_GetDisplayUsableBounds(settings_display(settings_), &usable));
    EXPECT_LE(pc_window_size(settings_).width, usable.w);
    EXPECT_EQ(settings_.values.window_width, 100000) << "the stored size stays";
}

TEST_F(WindowOnDisplay, ResizeArmsOneSaveOnlyInWindowedMode)
{
    EXPECT_FALSE(window_frame_check(settings_, resized(640, 480)));
    EXPECT_EQ(settings_.pending_save_ns, 0u) << "the size already stored";
    // A width of 0 is ignored: it neither arms a save nor replaces the stored size.
    window_frame_check(settings_, resized(0, 480));
    EXPECT_EQ(settings_.pending_save_ns, 0u);
    window_frame_check(settings_, resized(700, 500));
    EXPECT_NE(settings_.pending_save_ns, 0u);
    EXPECT_EQ(settings_.values.window_width, 700);
    EXPECT_EQ(settings_.values.window_height, 500);
    // Cleared by hand, because the time left from the 700 x 500 resize would hide whether the next
    // event arms a save.
    settings_.pending_save_ns = 0;
    settings_.values.window_mode = 1;
    // In borderless mode the event's 900 x 700 must not overwrite the windowed size, so 700 stays.
    window_frame_check(settings_, resized(900, 700));
    EXPECT_EQ(settings_.pending_save_ns, 0u) << "borderless";
    EXPECT_EQ(settings_.values.window_width, 700);
}

} // namespace
