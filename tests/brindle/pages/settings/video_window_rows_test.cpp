/*
 * Drives the settings page's video rows without drawing a page: rows are built from the stored
 * settings, a row's handler is called, and the stored string, the row's widget and the video state
 * are then compared. A build reads the settings into the shared page state, so the tests build
 * again after a change before they look at a widget. The handlers get a page context that points
 * at the same state, which is how their status text and typed sizes come back to the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "brindle/core/page_handler.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/pages/settings/settings_rows_fixture.h"
#include "brindle/pages/settings/video_setting_rows.h"
#include "brindle/settings/settings_schema.h"
#include "brindle/settings/top_level_settings_file.h"
#include "brindle/video/fullscreen_display_mode_choices.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"

namespace {

// The background of a row whose setting matches what is in force. A pending row has another one,
// as the window mode test checks.
constexpr PageColour kAppliedWindowLook{22, 36, 26, 255};

// The video rows against the framework's own window on the test display.
class VideoWindowRows : public brindle_test::VideoWindowTest {
protected:
    void SetUp() override
    {
        VideoWindowTest::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the rest
        // would still run on a context whose setup was skipped.
        if (IsSkipped())
            return;
        // The window first: making it registers the framework's own settings anew.
        ASSERT_TRUE(create_own_window(context));
        register_settings_schema(context, brindle_test::settings_rows_schema());
        register_settings_actions(context);
        context.refresh_players();
        page.ctx = &context;
        page.stack = &context.pages;
        page.state = &state;
    }
    void TearDown() override
    {
        // The pool is reached through a free function and is no member of this fixture, so it is
        // emptied by hand, while the context still exists.
        settings_text_pool().clear();
        VideoWindowTest::TearDown();
    }
    void build() { brindle_test::build_settings_state(context, state, 0, brindle_test::kRowsVideo); }
    // Gives the row's place in the last build, so an index must not be kept across build(). With
    // no such row it gives -1, which widget() turns into a huge index that at() rejects by
    // throwing.
    std::int32_t item(const char* key) const
    {
        for (std::size_t i = 0; i < state.items.size(); ++i)
            if (state.items[i].entry->key == key)
                return static_cast<std::int32_t>(i);
        return -1;
    }
    Widget widget(const char* key)
    {
        // The item and its text buffer are parallel: both are taken at the same index.
        const auto i = static_cast<std::size_t>(item(key));
        Widget out;
        build_setting_row_widget(out, context, state.items.at(i), 500, 420, static_cast<std::int32_t>(i),
                                 &state.text_buffers.at(i), state);
        return out;
    }
    // Calls the handler straight with the row's index as its value, so focus, inputs and layout
    // play no part.
    void press(std::uint32_t handler, const char* key)
    {
        call_handler(context.handlers, &page, handler, static_cast<std::uint32_t>(item(key)));
    }

    SettingsPageState state;
    PageContext page;
};

TEST_F(VideoWindowRows, TheWindowModeIsPendingUntilConfirmed)
{
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    // Mode 0 is windowed, so storing "windowed" next makes the setting and the window agree and
    // the row starts as applied.
    ASSERT_EQ(context.video()->window_mode, 0);
    context.settings.top_level.set_string(kWindowModeKey, "windowed");
    build();
    EXPECT_EQ(widget(kWindowModeKey).bg_color, kAppliedWindowLook);
    press(ids.choice_previous, kWindowModeKey); // windowed -> borderless
    EXPECT_EQ(context.settings.top_level.get_string(kWindowModeKey, ""), "borderless");
    // The choice is in the settings file already, though the window has not changed yet.
    EXPECT_EQ(read_top_level_settings().get_string(kWindowModeKey, ""), "borderless");
    build();
    const Widget pending = widget(kWindowModeKey);
    EXPECT_EQ(pending.bg_color, (PageColour{40, 32, 18, 255}));
    EXPECT_EQ(pending.focus_color, (PageColour{230, 200, 90, 255}));
    EXPECT_EQ(pending.value_text_color, (PageColour{240, 205, 120, 255}));
    EXPECT_EQ(context.video()->window_mode, 0); // a choice alone changes no window
    // Applying takes the window from mode 0 to 1, borderless. After the next build the setting and
    // the window agree again, so the applied colour returns.
    press(ids.apply_window_mode, kWindowModeKey);
    EXPECT_EQ(state.status, "Display mode applied");
    EXPECT_EQ(context.video()->window_mode, 1);
    build();
    EXPECT_EQ(widget(kWindowModeKey).bg_color, kAppliedWindowLook);
    EXPECT_STREQ(widget(kFullscreenDisplayModeKey).secondary_text,
                 "Borderless uses the desktop display mode.");
}

TEST_F(VideoWindowRows, ExclusiveFullscreenAtTheDesktopModeNamesIt)
{
    context.settings.top_level.set_string(kWindowModeKey, "fullscreen");
    context.settings.top_level.set_string(kFullscreenDisplayModeKey, "desktop");
    build();
    const std::string label = desktop_display_mode_label(context);
    // Without this an empty label would let the comparison below pass on a text that names no
    // mode.
    ASSERT_FALSE(label.empty());
    const Widget w = widget(kFullscreenDisplayModeKey);
    EXPECT_EQ(std::string(w.secondary_text), "Uses desktop mode: " + label);
    EXPECT_EQ(w.on_activate.arg, g_settings_handler_ids.apply_fullscreen_display_mode);
}

TEST_F(VideoWindowRows, TheTypedRenderSizeIsAppliedWithinItsLimits)
{
    // The render target is made at the size that is stored next, so the row starts as applied:
    // pending means that the two differ.
    ASSERT_TRUE(context.create_render_target(1280, 720));
    context.settings.top_level.set_string(kRenderResolutionKey, "1280x720");
    build();
    EXPECT_FALSE(state.resolution_pending);
    EXPECT_EQ(widget(kRenderResolutionKey).bg_color, kAppliedWindowLook);
    state.width_text = "5000";
    // No number can be read from "abc", and the height ends as 16 in the target, the file and the
    // text field alike, while 5000 is kept as typed.
    state.height_text = "abc";
    press(g_settings_handler_ids.apply_render_resolution, kRenderResolutionKey);
    EXPECT_EQ(state.status, "Render resolution set to 5000x16");
    // A size is packed with the height in the upper 32 bits and the width in the lower.
    EXPECT_EQ(context.render_size(), (std::uint64_t{16} << 32) | 5000u);
    EXPECT_EQ(read_top_level_settings().get_string(kRenderResolutionKey, ""), "5000x16");
    EXPECT_EQ(state.width_text, "5000");
    EXPECT_EQ(state.height_text, "16");
    EXPECT_FALSE(state.resolution_pending);

    const std::uint64_t window = context.window_size();
    // Unpacks the same way: a 1280 by 720 window is (720 << 32) | 1280 and gives "1280x720".
    const std::string size = std::to_string(window & 0xffffffffu) + "x" + std::to_string(window >> 32);
    // Stored directly and not through the handler, so the setting names the window's size while
    // nothing resizes the render target.
    context.settings.top_level.set_string(kRenderResolutionKey, size);
    build();
    EXPECT_STREQ(widget(kRenderResolutionKey).secondary_text, "Matches the current window size");
    EXPECT_TRUE(state.resolution_pending); // the render target is still 5000 x 16
}

} // namespace
