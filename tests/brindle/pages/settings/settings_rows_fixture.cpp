/*
 * Supplies the settings row tests with a schema of twenty entries and a fixture that plays the
 * part of a settings page without a page host. SetUp registers the schema and the handlers and
 * makes a page state in raw storage; build fills that state for one category. Tests then find a
 * row by key, make its widget or call a handler by id, and read the effect from the row's value,
 * the status or the notifications. Row indices belong to the latest build.
 */
#include "brindle/pages/settings/settings_rows_fixture.h"

#include "brindle/core/page_handler.h"
#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/players/resolve_player_settings.h"
#include "brindle/settings/settings_schema.h"

namespace brindle_test {
namespace {

SettingSchemaEntry entry(const std::string& key, const std::string& label, std::int32_t kind,
                         std::int32_t scope, SettingValue value, const char* category, std::int32_t order = 0)
{
    SettingSchemaEntry e;
    e.key = key;
    e.label = label;
    e.help = label + " help";
    e.kind = kind;
    e.scope = scope;
    e.default_value = std::move(value);
    e.categories = {category};
    e.order = order;
    return e;
}

std::vector<SettingChoice> choices(std::initializer_list<std::pair<const char*, const char*>> list)
{
    std::vector<SettingChoice> out;
    for (const auto& [value, label] : list)
        out.push_back({value, label});
    return out;
}

} // namespace

std::vector<SettingSchemaEntry> settings_rows_schema()
{
    using namespace SettingKind;
    constexpr std::int32_t top = SettingScope::top_level;
    constexpr std::int32_t mine = SettingScope::game_settings;
    std::vector<SettingSchemaEntry> list;
    list.push_back(entry("rows.volume", "Volume", slider, top, SettingValue{0.5f}, kRowsAudio, 1));
    // list.back() is the entry just pushed, so these overrides must stay between its push and the
    // next one. The volume of 0.5 times a scale of 100 is 50, with a precision of 0.
    list.back().display_scale = 100.0f;
    list.back().display_precision = 0;
    list.back().max_text_length = 4;
    list.push_back(entry("rows.fine", "Fine", slider, top, SettingValue{0.5f}, kRowsAudio, 2));
    list.back().step = 0.01f;
    list.push_back(entry("rows.mute", "Mute", toggle, top, SettingValue{std::int32_t{0}}, kRowsAudio, 3));
    // The default 45 lies between the stops 30 and 60, so it matches neither. The limit entry
    // below has words as stops instead of numbers.
    list.push_back(entry("rows.fps", "Frame Stops", slider, top, SettingValue{45.0f}, kRowsStops, 1));
    list.back().max = 144.0f;
    list.back().display_precision = 0;
    list.back().choices = choices({{"0", ""}, {"30", ""}, {"60", ""}, {"144", ""}});
    list.push_back(entry("rows.limit", "Limit Stops", slider, top, SettingValue{0.3f}, kRowsStops, 2));
    list.back().choices = choices({{"off", ""}, {"unlimited", ""}});
    list.push_back(entry("brindle.video.window_mode", "Display Mode", choice, top,
                         SettingValue{std::string("windowed")}, kRowsVideo, 0));
    list.back().choices =
        choices({{"fullscreen", "Fullscreen"}, {"borderless", "Borderless"}, {"windowed", "Windowed"}});
    list.push_back(entry("brindle.video.fullscreen_display_mode", "Fullscreen Display Mode", choice, top,
                         SettingValue{std::string("desktop")}, kRowsVideo, 30));
    list.back().choices = choices({{"desktop", "Desktop"}, {"800x600@60", "800 x 600"}});
    list.push_back(entry("brindle.video.render_resolution", "Render Resolution", choice, top,
                         SettingValue{std::string("1280x720")}, kRowsVideo, 50));
    // The value odd has neither the form of a width and height nor a label, which gives the tests
    // a preset that cannot be read as a size.
    list.back().choices = choices({{"1280x720", "1280 x 720"}, {"1920x1080", "1920 x 1080"}, {"odd", ""}});
    list.push_back(entry("brindle.video.frame_cap", "Render Rate Limit", choice, top,
                         SettingValue{std::string("0")}, kRowsVideo, 70));
    list.back().choices = choices({{"0", "Off"}, {"60", "60"}});
    // Both pans have order 5 and pan_y is pushed first, so push order and key order disagree on
    // the tie. Zoom is pushed last with order 1, so sorting by order puts it first.
    list.push_back(entry("rows.pan_y", "Pan Y", slider, mine, SettingValue{0.0f}, kRowsCamera, 5));
    list.push_back(entry("rows.pan_x", "Pan X", slider, mine, SettingValue{0.0f}, kRowsCamera, 5));
    list.push_back(entry("rows.zoom", "Zoom", slider, mine, SettingValue{1.0f}, kRowsCamera, 1));
    list.push_back(entry("rows.difficulty", "Difficulty", choice, mine, SettingValue{std::string("normal")},
                         kRowsPlay, 1));
    list.back().choices = choices({{"easy", "Easy"}, {"normal", "Normal"}, {"hard", ""}});
    list.push_back(entry("rows.solo", "Solo", choice, mine, SettingValue{std::string("only")}, kRowsPlay, 2));
    list.back().choices = choices({{"only", "Only"}});
    list.push_back(
        entry("rows.motto", "Motto", text, mine, SettingValue{std::string("onward")}, kRowsPlay, 3));
    list.push_back(
        entry("rows.nick", "Nickname", text, mine, SettingValue{std::string("kit")}, kRowsPlay, 4));
    list.back().max_text_length = 12;
    // A toggle whose value is a float, 0.7, where rows.mute holds an integer.
    list.push_back(entry("rows.hints", "Hints", toggle, mine, SettingValue{0.7f}, kRowsPlay, 5));
    list.push_back(entry("rows.launch", "Launch", action, mine, SettingValue{}, kRowsPlay, 6));
    list.push_back(
        entry("rows.anchor", "Anchor", 7, mine, SettingValue{SettingVec2{1.0f, 2.0f}}, kRowsPlay, 7));
    list.push_back(
        entry("rows.colour", "Colour", choice, mine, SettingValue{std::string("red")}, "Profiles", 10));
    list.back().choices = choices({{"red", "Red"}, {"blue", "Blue"}});
    return list;
}

void build_settings_state(BrindleContext& ctx, SettingsPageState& s, std::int32_t player,
                          const std::string& category)
{
    // The pool is reached without a state, so it is shared between them; texts of earlier builds
    // are dropped before new rows are made.
    settings_text_pool().clear();
    const PlayerSettingsView view = resolve_player_settings(ctx, player);
    s.profile = view.game_settings;
    s.user_profile = view.user_profile;
    // A player may have no user profile; the pointer is then null and the owner name falls back to
    // Player.
    s.owner_name = view.user_profile != nullptr ? view.user_profile->name : "Player";
    s.category = category;
    rebuild_settings_rows(ctx, s, view);
    // Filtering works on the rows just rebuilt, so the order of these two calls matters.
    filter_settings_rows(s);
}

void SettingsRowsTest::SetUp()
{
    DataFolderTest::SetUp();
    register_settings_schema(ctx, settings_rows_schema());
    register_settings_actions(ctx);
    ctx.refresh_players();
    // storage_ is raw bytes until this call, so state() must not be used earlier, and TearDown
    // ends the state's life with the matching destroy.
    init_settings_page_state(storage_);
    page.ctx = &ctx;
    page.stack = &ctx.pages;
    page.width = 1000;
    page.height = 1000;
    page.page_id = 0x10000;
    page.state = storage_;
}

void SettingsRowsTest::TearDown()
{
    destroy_settings_page_state(storage_);
    settings_text_pool().clear();
    DataFolderTest::TearDown();
}

void SettingsRowsTest::build(const std::string& category)
{
    build_settings_state(ctx, state(), page.arg, category);
}

std::int32_t SettingsRowsTest::item(const std::string& key) const
{
    const std::vector<SettingRow>& items = state().items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].entry->key == key)
            return static_cast<std::int32_t>(i);
    return -1;
}

SettingValue& SettingsRowsTest::value(const std::string& key)
{
    // An unknown key gives -1, which becomes the largest size_t, and at() throws instead of
    // reading outside the items. The reference leads to the value the handlers read, so a test can
    // plant one, such as a mode outside the choices.
    return *state().items.at(static_cast<std::size_t>(item(key))).value;
}

Widget SettingsRowsTest::widget(std::int32_t i)
{
    Widget out;
    SettingsPageState& s = state();
    const auto at = static_cast<std::size_t>(i);
    // The widget is built afresh from the present value on each call, and the text buffer has the
    // same index as the item.
    build_setting_row_widget(out, ctx, s.items.at(at), 500, 420, i, &s.text_buffers.at(at), s);
    return out;
}

void SettingsRowsTest::press(std::uint32_t handler, std::int32_t index)
{
    // The index is passed on unchecked: an unknown key reaches the handler as 0xffffffff.
    call_handler(ctx.handlers, &page, handler, static_cast<std::uint32_t>(index));
}

std::vector<std::string> SettingsRowsTest::notes() const
{
    std::vector<std::string> out;
    for (const Notification& n : ctx.notifications)
        out.push_back(n.text);
    return out;
}

std::vector<std::string> SettingsRowsTest::notes(std::int32_t kind) const
{
    std::vector<std::string> out;
    for (const Notification& n : ctx.notifications)
        if (n.kind == kind)
            out.push_back(n.text);
    return out;
}

std::int32_t SettingsRowsTest::count_notes(const std::string& text) const
{
    std::int32_t n = 0;
    for (const Notification& note : ctx.notifications)
        n += note.text == text ? 1 : 0;
    return n;
}

} // namespace brindle_test
