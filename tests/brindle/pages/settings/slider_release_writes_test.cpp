/*
 * Drives one settings slider through a press, drag and release in a page host and counts changes
 * of the settings file from outside, by its inode and modification time. The page is a fixture
 * page with the settings state, its single widget made by build_setting_row_widget. The pointer
 * positions come from the slider's own layout, so they land on the track.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <utility>

#include "brindle/core/page_stack.h"
#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/settings_rows_fixture.h"
#include "brindle/pages/support/page_host.h"
#include "brindle/pages/widget_lookup.h"
#include "brindle/pages/widget_placement.h"
#include "brindle/settings/settings_schema.h"
#include "brindle/settings/top_level_settings_file.h"

namespace {

using SliderReleaseWrites = brindle_test::PageHost;

constexpr std::uint32_t kSettingsPage = 0x10000;

// The file's identity and change time: a rewrite gives a new pair.
std::pair<std::uint64_t, std::int64_t> file_stamp(const std::filesystem::path& path)
{
    struct stat info {};
    // A file that cannot be examined counts as {0, 0}, so creating a missing one also shows as a
    // change.
    if (::stat(path.c_str(), &info) != 0)
        return {0, 0};
    return {static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// A settings slider dragged through the page machinery for 120 frames: the handler runs
// at the press and at the release, and only the release writes the top-level file.
TEST_F(SliderReleaseWrites, ADragWritesTheFileOnceAtTheRelease)
{
    register_settings_schema(ctx(), brindle_test::settings_rows_schema());
    brindle_test::FixturePage fixture;
    fixture.id = kSettingsPage;
    fixture.state_size = sizeof(SettingsPageState);
    fixture.init = init_settings_page_state;
    fixture.destroy = destroy_settings_page_state;
    add_page(fixture);
    put_object(420, 0.0f, 0.0f, 1.0f, 0.1f);
    ASSERT_TRUE(push_page(ctx().pages, kSettingsPage));
    auto& state = *static_cast<SettingsPageState*>(ctx().pages.stack.back().state);
    // The push creates the state, so the rows can be built only afterwards; the widget refers to
    // its row by the index in items.
    brindle_test::build_settings_state(ctx(), state, 0, brindle_test::kRowsAudio);
    std::int32_t fine = -1;
    for (std::size_t i = 0; i < state.items.size(); ++i)
        if (state.items[i].entry->key == "rows.fine")
            fine = static_cast<std::int32_t>(i);
    ASSERT_GE(fine, 0);
    Widget slider;
    build_setting_row_widget(slider, ctx(), state.items[static_cast<std::size_t>(fine)], 500, 420, fine,
                             nullptr, state);
    page(kSettingsPage).widgets = {slider};
    // One frame has to lay the widget out before its rectangle can be looked up.
    frame();
    const UiLayoutRect* rect = widget_rect(ui(), 500);
    ASSERT_NE(rect, nullptr);
    const SliderRowLayout row = layout_slider_row(slider, *rect);
    const auto y = static_cast<std::int32_t>(row.track_y);
    const float x0 = row.track_x0;
    const float length = row.track_x1 - row.track_x0;

    const std::filesystem::path path = file(kTopLevelSettingsFile);
    auto stamp = file_stamp(path);
    int writes = 0;
    // The 121 frames move the pointer from 0.1 to 0.8 of the track, reaching 0.45 at f = 60. Each
    // stamp is compared with the one before, so a write in any frame, the press included, would
    // count.
    for (int f = 0; f <= 120; ++f) {
        const float t = 0.1f + 0.7f * static_cast<float>(f) / 120.0f;
        set_pointer(static_cast<std::int32_t>(x0 + t * length), y, true);
        frame();
        const auto now = file_stamp(path);
        writes += now != stamp ? 1 : 0;
        stamp = now;
    }
    EXPECT_EQ(writes, 0) << "nothing is written while dragging";
    EXPECT_EQ(ui().drag_widget, 500u);
    // Taken before the release, which happens at the last pointer position, so the file must hold
    // this very value.
    const float dragged = std::get<float>(state.items[static_cast<std::size_t>(fine)].value->value);
    set_pointer(static_cast<std::int32_t>(x0 + 0.8f * length), y, false);
    frame();
    EXPECT_NE(file_stamp(path), stamp);
    EXPECT_EQ(ui().drag_widget, 0u);
    EXPECT_FLOAT_EQ(read_top_level_settings().get_float("rows.fine", -1.0f), dragged);
    EXPECT_EQ(state.status, "Updated Fine");
    stamp = file_stamp(path);
    // A frame without a pointer change must not write again.
    frame();
    EXPECT_EQ(file_stamp(path), stamp);
}

} // namespace
