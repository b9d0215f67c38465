/*
 * Builds the rows of one settings category, presses row handlers by id, and checks the outcome in
 * three places: the value in memory, the stored copy read back afresh, and the status text. The
 * calls run in a fixed order: build a category, put a starting value straight into the live
 * settings, press a handler with the row's item index, then compare. Audio, stops and camera rows
 * are built as categories in the same way as the play rows, but the play rows are read back
 * through the profile, while the others go through the top-level store. Two indices run side by
 * side: an item index picks a setting and its text buffer, and a slot index picks a place on
 * screen. Handler ids come from one shared global table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/pages/settings/settings_rows_fixture.h"
#include "brindle/settings/game_settings_file.h"
#include "brindle/settings/top_level_settings_file.h"

namespace {

using SettingRows = brindle_test::SettingsRowsTest;
using namespace brindle_test;

// Reads the stored settings again instead of looking at the context, so a change shows up here
// after a save and not before. A result of -99 means the key is not stored; no value used in these
// tests equals it.
float stored_top(const std::string& key)
{
    return read_top_level_settings().get_float(key, -99.0f);
}

// Walks one row of each kind through the widget builder. The three handler columns hold the id
// expected in the action's arg, and 0 stands for an action that calls no handler.
TEST_F(SettingRows, EachKindBecomesItsWidget)
{
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    const struct {
        const char* category;
        const char* key;
        std::uint8_t kind;
        std::uint32_t activate;
        std::uint32_t left;
        std::uint32_t right;
        const char* label;
        const char* detail; // value_text, or null
        const char* hint;
    } cases[] = {
        {kRowsAudio, "rows.mute", 2, ids.toggle, ids.toggle, ids.toggle, "Mute", nullptr, "Off"},
        {kRowsAudio, "rows.volume", 3, ids.number_commit, ids.step_down, ids.step_up, "Volume", nullptr,
         nullptr},
        {kRowsAudio, "rows.fine", 3, ids.number_commit, ids.step_down, ids.step_up, "Fine", "0.500", nullptr},
        {kRowsStops, "rows.fps", 3, ids.number_commit, ids.step_down, ids.step_up, "Frame Stops", "45",
         nullptr},
        {kRowsPlay, "rows.difficulty", 4, 0, ids.choice_previous, ids.choice_next, "Difficulty", "Normal",
         "For: DefaultProfile | NewGameSettings"},
        {kRowsPlay, "rows.motto", 5, ids.text_commit, 0, 0, "Motto", nullptr,
         "For: DefaultProfile | NewGameSettings"},
        {kRowsPlay, "rows.hints", 2, ids.toggle, ids.toggle, ids.toggle, "Hints", nullptr, "On"},
        {kRowsPlay, "rows.launch", 1, 0, 0, 0, "Launch (5)", nullptr, nullptr},
        {kRowsPlay, "rows.anchor", 6, 0, 0, 0, "Anchor", "", "For: DefaultProfile | NewGameSettings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        build(c.category);
        ASSERT_GE(item(c.key), 0);
        const Widget w = widget(c.key);
        // Each row is built here as if it stood in the first slot, so the ids stay the same from
        // case to case. The test of the edited row passes 500 + slot and 420 + slot for the later
        // places.
        EXPECT_EQ(w.id, 500u);
        EXPECT_EQ(w.layout_slot, 420u);
        EXPECT_EQ(w.kind, c.kind);
        EXPECT_STREQ(w.label, c.label);
        EXPECT_EQ(w.on_activate.arg, c.activate);
        EXPECT_EQ(w.on_left.arg, c.left);
        EXPECT_EQ(w.on_right.arg, c.right);
        // An action carries two numbers: arg names the handler, and value names the item the
        // handler should work on. Actions with arg 0 are left out because they have no item to
        // name.
        for (const PageAction* a : {&w.on_activate, &w.on_left, &w.on_right}) {
            if (a->arg != 0) {
                EXPECT_EQ(a->type, kPageActionCallHandler);
                EXPECT_EQ(a->value, item(c.key));
            }
        }
        // EXPECT_STREQ treats two null pointers as equal but a null and an empty string as
        // different. So the "" expected for rows.anchor is a real, empty text, while the nullptr
        // of rows.mute means no text at all.
        EXPECT_STREQ(w.value_text, c.detail);
        EXPECT_STREQ(w.hint_text, c.hint);
    }

    // A range with typed entry edits its buffer, which shows the number text.
    build(kRowsAudio);
    // The buffer holds the displayed number and not the raw one: 0.5 times the scale of 100, with
    // 0 decimals, reads "50".
    Widget volume = widget("rows.volume");
    EXPECT_EQ(*volume.edit_text, "50");
    EXPECT_EQ(volume.edit_max_len, 4);
    EXPECT_STREQ(volume.placeholder, "value");
    // The widget points at the float inside the live setting, not at a copy. The pointer holds
    // only while that setting stays in place and keeps holding a float.
    EXPECT_EQ(volume.value_ptr, &std::get<float>(value("rows.volume").value));
    EXPECT_EQ(volume.value_scale, 100.0f);
    EXPECT_EQ(volume.value_decimals, 0);
    EXPECT_EQ(volume.has_step_buttons, 0);
    build(kRowsStops);
    // A row with a list of stops gets step buttons, while the plain range of rows.volume above
    // does not.
    EXPECT_EQ(widget("rows.fps").has_step_buttons, 1);
    build(kRowsPlay);
    const Widget motto = widget("rows.motto");
    EXPECT_EQ(*motto.edit_text, "onward");
    EXPECT_EQ(motto.edit_max_len, 64);
    // The length limit belongs to the entry: rows.motto takes 64 and rows.nick takes 12.
    EXPECT_EQ(widget("rows.nick").edit_max_len, 12);
    EXPECT_STREQ(motto.placeholder, "Enter text");
    EXPECT_EQ(motto.confirm_sound, 0);
    EXPECT_EQ(motto.hint_right_aligned, 1);
    const Widget launch = widget("rows.launch");
    EXPECT_EQ(launch.bg_color, (PageColour{70, 18, 18, 255}));
    EXPECT_EQ(launch.text_color, (PageColour{230, 210, 210, 255}));
    EXPECT_EQ(launch.focus_color, (PageColour{200, 90, 90, 255}));
    // The table loop skips the type and value of an action whose arg is 0, so the empty action is
    // checked here on its own.
    EXPECT_TRUE(launch.on_activate.empty());
}

TEST_F(SettingRows, RowsSortByOrderThenLabel)
{
    build(kRowsCamera);
    std::vector<std::string> labels;
    // Zoom comes ahead of both Pan rows although it is last by letter, which shows that the
    // entry's order outranks its label. The label then settles Pan X before Pan Y.
    for (const SettingRow& row : state().items)
        labels.push_back(row.entry->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Zoom", "Pan X", "Pan Y"}));
    // There is one buffer for each item, at the same index, whether or not a search shows the row.
    EXPECT_EQ(state().text_buffers.size(), 3u);
    // The rows list holds indices into the items. A search shortens this list and leaves the items
    // alone, so an index keeps its meaning under any filter.
    EXPECT_EQ(state().rows, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(state().page_label, "Page 1 / 1");

    // Upper-case search text finds "Pan Y", and the result is its item index 2, not its new
    // position 0.
    state().search_text = "PAN Y";
    filter_settings_rows(state());
    EXPECT_EQ(state().rows, (std::vector<std::int32_t>{2}));
    // None of the three labels contains "help", yet all three rows match, so the search looks at
    // more than the label.
    state().search_text = "help";
    filter_settings_rows(state());
    EXPECT_EQ(state().rows.size(), 3u);

    // An unknown category gives an empty list, not an error.
    build("No Such Category");
    EXPECT_TRUE(state().items.empty());
}

// Covers both ways of stepping. A plain range moves by its step, or by a twentieth of the range
// when it has none: 0.5 + 0.05 = 0.55. A row with stops jumps to the next stop in the pressed
// direction. The starting 45 is not a stop itself, since stepping down from 50 passes it and lands
// on 30.
TEST_F(SettingRows, SteppingMovesByTheStepOrToTheNextStop)
{
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    const struct {
        const char* category;
        const char* key;
        float start;
        std::uint32_t handler;
        float after;
        bool saved;
    } cases[] = {
        {kRowsAudio, "rows.volume", 0.5f, ids.step_up, 0.55f, true},   // no step: a twentieth of the range
        {kRowsAudio, "rows.volume", 0.02f, ids.step_down, 0.0f, true}, // clamped to min
        {kRowsAudio, "rows.fine", 0.5f, ids.step_up, 0.51f, true},
        {kRowsAudio, "rows.fine", 1.0f, ids.step_up, 1.0f, true}, // at max: unchanged, still saved
        {kRowsStops, "rows.fps", 45.0f, ids.step_up, 60.0f, true},
        {kRowsStops, "rows.fps", 45.0f, ids.step_down, 30.0f, true},
        {kRowsStops, "rows.fps", 144.0f, ids.step_up, 144.0f, false}, // past the last stop
        {kRowsStops, "rows.fps", 100.0f, ids.step_up, 144.0f, true},
        {kRowsStops, "rows.limit", 0.3f, ids.step_up, 0.0f, true},   // "off" and "unlimited" are 0
        {kRowsStops, "rows.limit", 0.3f, ids.step_down, 0.0f, true}, // the stop below
        {kRowsStops, "rows.limit", 0.0f, ids.step_down, 0.0f, false},
        {kRowsStops, "rows.fps", 50.0f, ids.step_up, 60.0f, true}, // nearest stop ahead: not past it
        {kRowsStops, "rows.fps", 50.0f, ids.step_down, 30.0f, true},
        {kRowsStops, "rows.fps", 0.0f, ids.step_down, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.start));
        build(c.category);
        // The start value goes straight into the live setting, with no handler and no save, so
        // whatever is stored afterwards was put there by the press. std::get throws if the setting
        // does not hold a float.
        std::get<float>(value(c.key).value) = c.start;
        ctx.settings.top_level.set_float("rows.marker", 1.0f); // unsaved until a save
        press(c.handler, c.key);
        EXPECT_FLOAT_EQ(std::get<float>(value(c.key).value), c.after);
        // The marker tells whether a save took place even where the value stays the same. For
        // rows.fine at 1.0 the number alone could not show it; the marker reaching the store does.
        EXPECT_EQ(stored_top("rows.marker"), c.saved ? 1.0f : -99.0f);
        if (c.saved) {
            EXPECT_FLOAT_EQ(stored_top(c.key), c.after);
        }
        // Clears the marker from memory and from the store. If it stayed stored, the next case
        // that expects no save would read 1 instead of -99.
        ctx.settings.top_level.remove("rows.marker");
        ASSERT_TRUE(save_top_level_settings(ctx));
        EXPECT_TRUE(state().status.empty());
    }
    // Not a float: nothing happens.
    build(kRowsAudio);
    // rows.mute holds an integer, so a step leaves it at 0 instead of reading it as a float.
    press(ids.step_up, "rows.mute");
    EXPECT_EQ(value("rows.mute"), SettingValue{std::int32_t{0}});
}

// The toggle goes by the type the value holds, not by the type the row expects, so each case
// forces its own type into rows.hints. For floats 0.7 counts as on and 0.3 as off; for integers
// anything but 0 is on, so 5 becomes 0 and not 4.
TEST_F(SettingRows, TogglesFlipAndAlwaysSave)
{
    const struct {
        SettingValue before;
        SettingValue after;
    } cases[] = {
        {SettingValue{0.7f}, SettingValue{0.0f}},
        {SettingValue{0.3f}, SettingValue{1.0f}},
        {SettingValue{std::int32_t{5}}, SettingValue{std::int32_t{0}}},
        {SettingValue{std::int32_t{0}}, SettingValue{std::int32_t{1}}},
        {SettingValue{std::string("x")}, SettingValue{std::string("x")}}, // unchanged, still saved
    };
    for (const auto& c : cases) {
        build(kRowsPlay);
        value("rows.hints") = c.before;
        press(g_settings_handler_ids.toggle, "rows.hints");
        EXPECT_EQ(value("rows.hints"), c.after);
        // The profile is loaded again by its id, so the comparison below sees what was saved and
        // not the value in memory.
        const GameSettingsProfile stored = load_game_settings_profile(state().profile->id);
        const SettingValue* saved = stored.values.find("rows.hints");
        // This has to be an ASSERT: the next line dereferences the pointer, and a missing key
        // gives null.
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(*saved, c.after);
    }
}

// The choices run easy, normal, hard, and stepping wraps at both ends. A value that matches none
// is taken as index 0, so from "odd" the previous choice wraps to "hard" and the next one is
// "normal". With a single choice both directions land on it, which also turns "other" into "only".
TEST_F(SettingRows, ChoicesWrapAndAValueInNoChoiceCountsAsTheFirst)
{
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    const struct {
        const char* key;
        const char* before;
        std::uint32_t handler;
        const char* after;
    } cases[] = {
        {"rows.difficulty", "easy", ids.choice_previous, "hard"},
        {"rows.difficulty", "hard", ids.choice_next, "easy"},
        {"rows.difficulty", "normal", ids.choice_next, "hard"},
        {"rows.difficulty", "odd", ids.choice_previous, "hard"},
        {"rows.difficulty", "odd", ids.choice_next, "normal"},
        {"rows.difficulty", "Easy", ids.choice_next, "normal"}, // byte for byte
        {"rows.solo", "other", ids.choice_next, "only"},
        {"rows.solo", "only", ids.choice_previous, "only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.before);
        build(kRowsPlay);
        value(c.key) = SettingValue{std::string(c.before)};
        press(c.handler, c.key);
        EXPECT_EQ(value(c.key), SettingValue{std::string(c.after)});
        EXPECT_EQ(load_game_settings_profile(state().profile->id).get_string(c.key, ""), c.after);
        EXPECT_TRUE(state().status.empty());
    }
    build(kRowsPlay);
    value("rows.difficulty") = SettingValue{std::string("hard")};
    EXPECT_STREQ(widget("rows.difficulty").value_text, "hard"); // an empty label shows the value
    // A value outside the choices is shown as it is. Counting it as the first choice applies to
    // stepping, not to the text on screen.
    value("rows.difficulty") = SettingValue{std::string("mystery")};
    EXPECT_STREQ(widget("rows.difficulty").value_text, "mystery");
}

// Each case plays a slider being moved from start to released. A final release saves, a drag in
// progress changes memory alone, and a change too small to matter leaves value, store and status
// untouched.
TEST_F(SettingRows, TheNumberCommitSnapsAndIgnoresTinyChanges)
{
    const std::uint32_t commit = g_settings_handler_ids.number_commit;
    const struct {
        const char* category;
        const char* key;
        float start;
        float released;
        bool final_release;
        float after;
        bool saved;
        const char* status;
    } cases[] = {
        {kRowsAudio, "rows.volume", 0.4f, 0.40001f, true, 0.4f, false, ""},
        {kRowsAudio, "rows.volume", 0.4f, 0.5f, true, 0.5f, true, "Updated Volume"},
        {kRowsAudio, "rows.volume", 0.4f, 0.6f, false, 0.6f, false, "Updated Volume"}, // dragging: no save
        {kRowsAudio, "rows.volume", 0.4f, 7.0f, true, 1.0f, true, "Updated Volume"},
        {kRowsStops, "rows.fps", 45.0f, 50.0f, true, 60.0f, true, "Updated Frame Stops"},
        {kRowsStops, "rows.fps", 45.0f, 200.0f, true, 144.0f, true, "Updated Frame Stops"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.released));
        build(c.category);
        std::get<float>(value(c.key).value) = c.start;
        // Stores the start value first, so the cases without a save have a known number to find
        // there: after the drag to 0.6 the store must still read 0.4.
        ASSERT_TRUE(save_top_level_settings(ctx));
        state().status.clear();
        // These three fields are how the slider hands its number to the handler: a flag that a
        // number is waiting, the number itself, and whether the slider was let go.
        ctx.page_ui.slider_value_pending = 1;
        ctx.page_ui.slider_value = c.released;
        ctx.page_ui.slider_value_final = c.final_release ? 1 : 0;
        press(commit, c.key);
        // The test lowers the flag itself. If it stayed up, the last part of this test would take
        // the old slider number instead of the stored value.
        ctx.page_ui.slider_value_pending = 0;
        // EXPECT_FLOAT_EQ allows a difference of four units in the last place, far less than
        // 0.00001. So the first case does prove that 0.4 was kept and not replaced by 0.40001. For
        // the stops, 50 goes to 60 because that is 10 away and 30 is 20 away.
        EXPECT_FLOAT_EQ(std::get<float>(value(c.key).value), c.after);
        EXPECT_FLOAT_EQ(stored_top(c.key), c.saved ? c.after : c.start);
        EXPECT_EQ(state().status, c.status);
    }
    // Without a pending slider value the stored value itself is snapped.
    build(kRowsStops);
    // 40 lies 10 from the stop at 30 and 20 from the one at 60, so it snaps down to 30, and the
    // result is saved.
    std::get<float>(value("rows.fps").value) = 40.0f;
    press(commit, "rows.fps");
    EXPECT_EQ(std::get<float>(value("rows.fps").value), 30.0f);
    EXPECT_EQ(stored_top("rows.fps"), 30.0f);
}

TEST_F(SettingRows, TextCommitsStoreTheBufferEvenWhenEmpty)
{
    const std::uint32_t commit = g_settings_handler_ids.text_commit;
    build(kRowsPlay);
    const std::int32_t motto = item("rows.motto");
    // This is the text the setting already holds, so the commit finds no change and sets no
    // status.
    state().text_buffers[static_cast<std::size_t>(motto)] = "onward";
    press(commit, motto);
    EXPECT_TRUE(state().status.empty());
    // The empty string is a value like any other: it replaces "upward" and reports an update.
    for (const char* text : {"upward", ""}) {
        state().text_buffers[static_cast<std::size_t>(motto)] = text;
        press(commit, motto);
        EXPECT_EQ(value("rows.motto"), SettingValue{std::string(text)});
        EXPECT_EQ(state().status, "Updated Motto");
        // The fallback "?" tells a stored empty text from a missing key, which an empty fallback
        // would hide.
        EXPECT_EQ(load_game_settings_profile(state().profile->id).get_string("rows.motto", "?"), text);
    }
}

// Tries the nearest index below the items and the nearest above them on each row handler. The loop
// counts through the ids, so it relies on toggle being the first and number_commit the last of a
// run without gaps.
TEST_F(SettingRows, HandlersIgnoreRowsOutsideTheItems)
{
    build(kRowsAudio);
    const std::vector<SettingRow> before = state().items;
    const SettingsStore store = ctx.settings.top_level;
    for (std::uint32_t id = g_settings_handler_ids.toggle; id <= g_settings_handler_ids.number_commit; ++id) {
        // The page handler is left out because its argument is a direction and not an item: -1 is
        // a valid request to turn back.
        if (id == g_settings_handler_ids.page_change)
            continue;
        press(id, -1);
        press(id, static_cast<std::int32_t>(before.size()));
    }
    // Compares the whole store with the copy taken before the presses, so a change to any key
    // would show, not just one to the audio rows.
    EXPECT_EQ(ctx.settings.top_level, store);
    EXPECT_TRUE(state().status.empty());
    EXPECT_TRUE(ctx.notifications.empty());
}

TEST_F(SettingRows, TheEditedRowUnderASearchKeepsItsText)
{
    build(kRowsPlay);
    state().search_text = "m"; // Motto (item 2) and Nickname (item 3)
    filter_settings_rows(state());
    ASSERT_EQ(state().rows, (std::vector<std::int32_t>{2, 3}));
    // Slot and item differ on purpose: Nickname stands second on screen but is item 3. Using one
    // index for the other would pick another row's buffer.
    const std::int32_t slot = 1;
    const std::size_t nick = 3;
    ASSERT_EQ(state().items[nick].entry->key, "rows.nick");
    // A reference into the vector: if a rebuild reallocated the buffers, both it and the edit
    // target would dangle. The address check after the loop guards against that.
    std::string& buffer = state().text_buffers[nick];
    ctx.page_ui.editing = 1;
    // The widget being edited is known by its slot, here 501, while the text it edits is found by
    // item.
    ctx.page_ui.edit_widget = 500 + static_cast<std::uint32_t>(slot);
    ctx.page_ui.edit_target = &buffer;
    buffer = "typed";
    // Repeats the rebuild many times with the edit open, because a refresh on any frame could
    // overwrite the typed text with the stored value.
    for (int frame = 0; frame < 60; ++frame) {
        build();
        for (std::size_t s = 0; s < state().rows.size() && s < 4; ++s) {
            const auto i = static_cast<std::size_t>(state().rows[s]);
            Widget w;
            build_setting_row_widget(w, ctx, state().items[i], 500 + static_cast<std::uint32_t>(s),
                                     420 + static_cast<std::uint32_t>(s), static_cast<std::int32_t>(i),
                                     &state().text_buffers[i], state());
        }
    }
    EXPECT_EQ(&state().text_buffers[nick], &buffer);
    EXPECT_EQ(buffer, "typed");
    EXPECT_EQ(ctx.page_ui.edit_target, &buffer);
    // The neighbour's buffer still has its own text, so nothing typed into Nickname ended up in
    // Motto.
    EXPECT_EQ(state().text_buffers[static_cast<std::size_t>(item("rows.motto"))], "onward");
    ctx.page_ui.editing = 0;
}

TEST_F(SettingRows, AFailedWriteIsToldOnce)
{
    build(kRowsAudio);
    // The file has to go first, since a directory cannot be created where a file of that name
    // exists. The directory then makes the write fail for any user, which permission bits would
    // not do for root.
    std::filesystem::remove(file(kTopLevelSettingsFile));
    std::filesystem::create_directories(file(kTopLevelSettingsFile)); // fails even as root
    press(g_settings_handler_ids.toggle, "rows.mute");
    EXPECT_EQ(value("rows.mute"), SettingValue{std::int32_t{1}}); // kept in memory
    // The list is compared as a whole, so a second copy of the message would fail the test too.
    EXPECT_EQ(notes(3), (std::vector<std::string>{"Could not save settings"}));
}

} // namespace

namespace {

// Other code can loop from toggle to number_commit only while the ids form one run in this order,
// as the test for rows outside the items does. A handler added in between has to be added to this
// list too.
TEST_F(SettingRows, TheHandlersAreConsecutiveInTheirOrder)
{
    const SettingsHandlerIds& ids = g_settings_handler_ids;
    const std::uint32_t order[] = {ids.toggle,
                                   ids.step_up,
                                   ids.step_down,
                                   ids.choice_previous,
                                   ids.choice_next,
                                   ids.page_change,
                                   ids.apply_window_mode,
                                   ids.apply_fullscreen_display_mode,
                                   ids.apply_render_resolution,
                                   ids.delete_profile,
                                   ids.reset_profile,
                                   ids.text_commit,
                                   ids.number_commit};
    EXPECT_EQ(order[0], 1u); // the first handlers of this context
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_EQ(order[i], order[i - 1] + 1) << i;
    // Thirteen ids and thirteen handlers: none is registered beyond the ones listed above.
    EXPECT_EQ(ctx.handlers.size(), 13u);
}

TEST_F(SettingRows, ThePageHandlerTurnsTheFilteredRows)
{
    build(kRowsPlay); // seven rows: two pages of four
    EXPECT_EQ(state().page_label, "Page 1 / 2");
    const std::uint32_t turn = g_settings_handler_ids.page_change;
    press(turn, 1);
    EXPECT_EQ(state().page, 1);
    EXPECT_EQ(state().page_label, "Page 2 / 2");
    // Turning on from the last page stays there and does not wrap, unlike the choices. The page
    // number counts from 0 and the label from 1, so page 1 reads "Page 2 / 2".
    press(turn, 1);
    EXPECT_EQ(state().page, 1);
    press(turn, -1);
    EXPECT_EQ(state().page, 0);
    state().search_text = "zzz";
    filter_settings_rows(state());
    // With no match both numbers are 0, so the label does not claim an empty first page.
    EXPECT_EQ(state().page_label, "Page 0 / 0");
}

} // namespace
