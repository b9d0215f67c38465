/*
 * Checks the video rows of the settings page in a context without video, where applying a mode or
 * size fails and the tests see the failure texts, colours and stored values. Each test builds the
 * video category, makes widgets from the current values and, where it applies or steps something,
 * calls a handler by id with a row index. Notifications of kind 3 carry the same failure texts as
 * the status.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/pages/settings/settings_rows_fixture.h"
#include "brindle/pages/settings/video_setting_rows.h"
#include "brindle/settings/top_level_settings_file.h"

namespace {

using VideoSettingRows = brindle_test::SettingsRowsTest;
using brindle_test::kRowsVideo;

constexpr PageColour kApplied{22, 36, 26, 255};

void set_top(BrindleContext& ctx, const char* key, const char* text)
{
    // Changes the context's store; the rows take the new value at the next build.
    ctx.settings.top_level.set_string(key, text);
}

TEST_F(VideoSettingRows, WithoutVideoTheRowsLookAppliedAndApplyingFails)
{
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    build(kRowsVideo);
    const Widget mode = widget(kWindowModeKey);
    EXPECT_EQ(mode.kind, kWidgetChoice);
    EXPECT_EQ(mode.bg_color, kApplied);
    EXPECT_EQ(mode.focus_color, (PageColour{100, 210, 150, 255}));
    EXPECT_EQ(mode.value_text_color, (PageColour{140, 220, 150, 255}));
    // Stepping and applying are separate handlers: left steps the choice, and activating applies
    // it.
    EXPECT_EQ(mode.on_activate.arg, ids.apply_window_mode);
    EXPECT_EQ(mode.on_left.arg, ids.choice_previous);
    EXPECT_STREQ(mode.value_text, "Windowed");

    press(ids.apply_window_mode, kWindowModeKey);
    EXPECT_EQ(state().status, "Failed to apply display mode");
    EXPECT_EQ(notes(3), (std::vector<std::string>{"Failed to apply display mode"}));
    // The value tv is not among the row's choices, and the status tells this apart from a known
    // mode that could not be applied.
    value(kWindowModeKey) = SettingValue{std::string("tv")};
    press(ids.apply_window_mode, kWindowModeKey);
    EXPECT_EQ(state().status, "Unknown display mode");

    // The fullscreen row has an action when the stored window mode is fullscreen and an empty one
    // under windowed or borderless, hence the change of the other key and the rebuild first.
    set_top(ctx, kWindowModeKey, "fullscreen");
    build();
    const Widget fullscreen = widget(kFullscreenDisplayModeKey);
    EXPECT_EQ(fullscreen.bg_color, kApplied);
    EXPECT_EQ(fullscreen.on_activate.arg, ids.apply_fullscreen_display_mode);
    press(ids.apply_fullscreen_display_mode, kFullscreenDisplayModeKey);
    EXPECT_EQ(state().status, "Failed to apply fullscreen mode");
    // Applying the other row's key through this handler does nothing.
    state().status.clear();
    press(ids.apply_fullscreen_display_mode, kWindowModeKey);
    press(ids.apply_window_mode, kFullscreenDisplayModeKey);
    EXPECT_TRUE(state().status.empty());
    // The list gathers the failures of the whole test, so three entries also show that the two
    // crossed presses added none.
    EXPECT_EQ(notes(3), (std::vector<std::string>{"Failed to apply display mode", "Unknown display mode",
                                                  "Failed to apply fullscreen mode"}));
}

TEST_F(VideoSettingRows, TheFullscreenRowIsGreyUnlessExclusiveFullscreenIsChosen)
{
    for (const char* mode : {"windowed", "borderless"}) {
        set_top(ctx, kWindowModeKey, mode);
        build(kRowsVideo);
        const Widget w = widget(kFullscreenDisplayModeKey);
        EXPECT_STREQ(w.secondary_text, "Only used by exclusive fullscreen.")
            << mode; // no video: not borderless
        EXPECT_EQ(w.bg_color, (PageColour{24, 24, 28, 255}));
        EXPECT_EQ(w.text_color, (PageColour{140, 140, 150, 255}));
        EXPECT_EQ(w.value_text_color, (PageColour{130, 130, 145, 255}));
        EXPECT_EQ(w.confirm_sound, 0);
        EXPECT_TRUE(w.on_activate.empty());
        EXPECT_TRUE(w.on_left.empty());
        EXPECT_TRUE(w.on_right.empty());
    }
    // Without the key in the store the video's mode decides; without video it is not in use.
    ctx.settings.top_level.remove(kWindowModeKey);
    build(kRowsVideo);
    EXPECT_TRUE(widget(kFullscreenDisplayModeKey).on_activate.empty());
}

TEST_F(VideoSettingRows, TheFrameCapChoiceAtZeroSaysNoCap)
{
    build(kRowsVideo);
    EXPECT_STREQ(widget(kFrameCapKey).secondary_text, "No frame cap");
    // The widget is made from the row's value, so no rebuild is needed: 60 brings back the entry's
    // help text, where 0 had replaced it.
    value(kFrameCapKey) = SettingValue{std::string("60")};
    EXPECT_STREQ(widget(kFrameCapKey).secondary_text, "Render Rate Limit help");
}

TEST_F(VideoSettingRows, ARangeFrameCapShowsUnlimitedWithoutABar)
{
    build(kRowsVideo);
    // The schema's frame cap is a choice, so a slider entry with the same key is put together
    // here. The row holds pointers to cap and zero, which must outlive the calls below.
    SettingSchemaEntry cap;
    cap.key = kFrameCapKey;
    cap.kind = SettingKind::slider;
    cap.max = 240.0f;
    cap.max_text_length = 3;
    SettingValue zero{0.0f};
    std::string buffer;
    Widget w;
    build_setting_row_widget(w, ctx, SettingRow{&cap, &zero, true}, 500, 420, 0, &buffer, state());
    // The nine letters go in whole although max_text_length is 3, so that limit does not cut this
    // text.
    EXPECT_EQ(buffer, "Unlimited");
    EXPECT_STREQ(w.placeholder, "fps");
    EXPECT_EQ(w.show_track, 0);
    build_setting_row_widget(w, ctx, SettingRow{&cap, &zero, true}, 500, 420, 0, nullptr, state());
    EXPECT_STREQ(w.value_text, "Unlimited");
}

TEST_F(VideoSettingRows, TheRenderResolutionRowAppliesTheTypedSize)
{
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    build(kRowsVideo);
    const std::int32_t row = item(kRenderResolutionKey);
    ASSERT_EQ(state().render_resolution_item, row);
    EXPECT_EQ(state().width_text, "1280");
    EXPECT_EQ(state().height_text, "720");
    EXPECT_TRUE(state().resolution_pending); // no video: the render size is 0 x 0
    const Widget w = widget(row);
    EXPECT_EQ(w.edit_text, &state().width_text);
    EXPECT_EQ(w.alt_edit_text, &state().height_text);
    EXPECT_EQ(w.edit_max_len, 5);
    EXPECT_STREQ(w.placeholder, "Width");
    EXPECT_STREQ(w.alt_placeholder, "Height");
    EXPECT_EQ(w.has_step_buttons, 1);
    EXPECT_EQ(w.confirm_edits_text, 0);
    EXPECT_EQ(w.confirm_sound, 0);
    EXPECT_EQ(w.bg_color, (PageColour{48, 34, 18, 255}));
    EXPECT_STREQ(w.value_text, "1280 x 720");
    EXPECT_EQ(w.on_activate.arg, ids.apply_render_resolution);

    // Sizes are held to 16 to 16384 across and 16 to 9216 down. 99999 becomes 16384 and 9999
    // becomes 9216; a text with no number, such as abc or an empty one, ends at 16.
    const struct {
        const char* width;
        const char* height;
        const char* size;
    } cases[] = {{"5000", "abc", "5000x16"}, {"99999", "8", "16384x16"}, {"", "9999", "16x9216"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Set to 1 anew in each round, so the 0 read back below comes from this press; the cleared
        // notifications leave exactly one to find.
        ctx.settings.top_level.set_int(kMatchRenderToWindowKey, 1);
        ctx.notifications.clear();
        state().width_text = c.width;
        state().height_text = c.height;
        press(ids.apply_render_resolution, row);
        EXPECT_EQ(value(kRenderResolutionKey), SettingValue{std::string(c.size)});
        const SettingsStore stored = read_top_level_settings();
        EXPECT_EQ(stored.get_string(kRenderResolutionKey, ""), c.size); // saved though the target failed
        EXPECT_EQ(stored.get_int(kMatchRenderToWindowKey, -1), 0);
        EXPECT_EQ(state().status, "Failed to set render resolution");
        EXPECT_EQ(notes(3), (std::vector<std::string>{"Failed to set render resolution"}));
    }

    // Stepping the presets rewrites both texts; an unreadable preset leaves them.
    ctx.settings.top_level.set_int(kMatchRenderToWindowKey, 1);
    // The rounds above left 16x9216, which is no preset, so the value is put back for the stepping
    // to start from a known place: 1280x720, then 1920x1080, then odd.
    value(kRenderResolutionKey) = SettingValue{std::string("1280x720")};
    press(ids.choice_next, row);
    EXPECT_EQ(state().width_text, "1920");
    EXPECT_EQ(state().height_text, "1080");
    EXPECT_TRUE(state().resolution_pending);
    EXPECT_EQ(read_top_level_settings().get_int(kMatchRenderToWindowKey, -1), 0);
    press(ids.choice_next, row);
    EXPECT_EQ(value(kRenderResolutionKey), SettingValue{std::string("odd")});
    EXPECT_EQ(state().width_text, "1920");
    // The rebuild fills the texts again, so the 1920 kept while stepping is lost.
    build();
    EXPECT_EQ(state().width_text, "0"); // the render size, without video
    // The odd choice has an empty label, and the row's own label is shown in its place.
    EXPECT_STREQ(widget(row).value_text, "Render Resolution");
    // Only the row at render_resolution_item applies.
    state().status.clear();
    press(ids.apply_render_resolution, item(kWindowModeKey));
    EXPECT_TRUE(state().status.empty());
}

} // namespace
