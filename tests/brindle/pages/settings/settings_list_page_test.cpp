/*
 * Exercises the settings list pages through a running page host: how categories get page ids, and
 * what a built page shows and focuses. SetUp empties two process-wide maps, category to id and id
 * to category, and then registers a schema of ten toggles in two categories. The page tests open a
 * category, change the state or press a key, and read the widgets of the latest build. Four row
 * slots, ids 500 to 503, sit between the header widgets from 400 and the back button at 430.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/core/page_stack.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/pages/settings/settings_list_page.h"
#include "brindle/pages/settings/settings_page_state.h"
#include "brindle/pages/support/builtin_page_host.h"
#include "brindle/settings/framework_settings_schema.h"
#include "brindle/settings/settings_schema.h"

namespace {

constexpr const char* kListedNine = "Listed Nine";
constexpr const char* kListedOne = "Listed One";

// Nine toggles in one category, one in another.
std::vector<SettingSchemaEntry> listed_schema()
{
    std::vector<SettingSchemaEntry> list;
    // With four row slots to a page, nine entries make three pages of 4, 4 and 1, so the paging
    // test gets a first page, a middle one and a last one with blanks.
    for (int i = 1; i <= 9; ++i)
        list.push_back(make_toggle_setting(SettingScope::top_level, "listed.nine_" + std::to_string(i),
                                           "Nine " + std::to_string(i), "Nine help", false, {kListedNine}));
    list.push_back(
        make_toggle_setting(SettingScope::top_level, "listed.one", "Lone", "Lone help", true, {kListedOne}));
    return list;
}

class SettingsListPage : public brindle_test::BuiltinPageHost {
protected:
    void SetUp() override
    {
        BuiltinPageHost::SetUp();
        // The maps are the process's: each test starts them afresh, as a new process would.
        category_page_ids().clear();
        // Both maps are emptied together, since one answers by category and the other by page id.
        // A leftover category would keep its old id, and the ids expected from 0x10000 up would
        // shift.
        page_categories().clear();
        register_settings_schema(ctx(), listed_schema());
    }
    void TearDown() override
    {
        category_page_ids().clear();
        page_categories().clear();
        BuiltinPageHost::TearDown();
    }
    void open_category(const char* category) { open(ctx().settings_list_page_for_category(category), 0); }
    SettingsPageState& state() { return top_state<SettingsPageState>(); }
    std::vector<std::uint8_t> row_kinds()
    {
        std::vector<std::uint8_t> kinds;
        for (std::uint32_t id = 500; id < 504; ++id)
            kinds.push_back(widget(id).kind);
        return kinds;
    }
};

TEST_F(SettingsListPage, CategoriesGetPagesInTheOrderAsked)
{
    // The count is taken first because the check is on growth: three requests for two categories
    // add two pages, the repeated Audio reusing its id.
    const std::size_t registered = ctx().pages.registry.size();
    EXPECT_EQ(ctx().settings_list_page_for_category("Audio"), 0x10000u);
    EXPECT_EQ(ctx().settings_list_page_for_category("Video"), 0x10001u);
    EXPECT_EQ(ctx().settings_list_page_for_category("Audio"), 0x10000u);
    EXPECT_EQ(ctx().pages.registry.size(), registered + 2);
    EXPECT_EQ(page_categories().at(0x10001), "Video");
    const PageDesc* desc = find_page_desc(ctx().pages, 0x10000);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->layout_id, 4u);
    EXPECT_EQ(desc->state_size, sizeof(SettingsPageState));
    EXPECT_EQ(desc->build, build_settings_list_page);
}

TEST_F(SettingsListPage, A49thCategoryGetsNoPage)
{
    for (std::uint32_t i = 0; i < 48; ++i)
        ASSERT_EQ(ctx().settings_list_page_for_category("Many " + std::to_string(i)), 0x10000 + i);
    const std::size_t registered = ctx().pages.registry.size();
    EXPECT_EQ(ctx().settings_list_page_for_category("One Too Many"), 0u);
    // Asking twice shows that a refusal is not remembered: the map stays at 48 and the registry
    // does not grow, while a known category such as Many 7 still gets its id.
    EXPECT_EQ(ctx().settings_list_page_for_category("One Too Many"), 0u);
    EXPECT_EQ(category_page_ids().size(), 48u);
    EXPECT_EQ(ctx().pages.registry.size(), registered);
    EXPECT_EQ(ctx().settings_list_page_for_category("Many 7"), 0x10007u);
}

TEST_F(SettingsListPage, AFrameworkMadeAgainRegistersTheKnownPage)
{
    const std::uint32_t audio = ctx().settings_list_page_for_category("Audio");
    BrindleHandle second;
    brindle_create(&second);
    BrindleStartConfig config;
    config.data_dir = data().string();
    ASSERT_TRUE(brindle_start(&second, config));
    BrindleContext& again = brindle_context(&second);
    // The id lives in the process-wide map but the page description in each context's registry, so
    // a new context lacks the page although the id is known. Asking for the category again
    // registers it here under the same id, which the push below depends on.
    ASSERT_EQ(find_page_desc(again.pages, audio), nullptr);
    EXPECT_EQ(again.settings_list_page_for_category("Audio"), audio);
    EXPECT_NE(find_page_desc(again.pages, audio), nullptr);
    EXPECT_TRUE(push_page_with_arg(again.pages, audio, 0));
    brindle_shutdown(&second);
    brindle_destroy(again);
}

TEST_F(SettingsListPage, AnUnknownPageIdBuildsNothing)
{
    alignas(SettingsPageState) unsigned char storage[sizeof(SettingsPageState)];
    init_settings_page_state(storage);
    PageContext context;
    context.ctx = &ctx();
    context.stack = &ctx().pages;
    // No category was asked for since the maps were emptied, so this id has no entry. The build
    // returns a view without widgets but keeps layout 4.
    context.page_id = 0x1ffff;
    context.state = storage;
    const PageView view = build_settings_list_page(context);
    EXPECT_EQ(view.widget_count, 0u);
    EXPECT_EQ(view.layout_id, 4u);
    EXPECT_EQ(view.default_focus, 0u);
    destroy_settings_page_state(storage);
}

TEST_F(SettingsListPage, OneRowCountsOneItemAndTakesTheFocus)
{
    open_category(kListedOne);
    EXPECT_EQ(ids(), (std::vector<std::uint32_t>{400, 401, 402, 403, 404, 405, 500, 501, 502, 503, 430}));
    EXPECT_EQ(label(400), kListedOne);
    EXPECT_EQ(label(401), "1 item");
    EXPECT_EQ(std::string(widget(402).placeholder), "Search settings...");
    EXPECT_EQ(widget(402).edit_text, &state().search_text);
    EXPECT_EQ(widget(402).edit_max_len, 48);
    EXPECT_EQ(label(403), "Page 1 / 1");
    EXPECT_EQ(label(500), "Lone");
    EXPECT_EQ(row_kinds(), (std::vector<std::uint8_t>{widget(500).kind, 0, 0, 0}));
    EXPECT_NE(widget(500).kind, 0);
    EXPECT_EQ(ui().focus, 500u);
    EXPECT_EQ(widget(500).nav_up, 402u);
    // The three blank slots are skipped: down from 500 leads to 430, and up from there back to
    // 500, not to 503.
    EXPECT_EQ(widget(500).nav_down, 430u);
    EXPECT_EQ(widget(430).nav_up, 500u);
    EXPECT_EQ(state().owner_name, state().user_profile->name);
}

TEST_F(SettingsListPage, NoMatchLeavesBlanksAndBackFocused)
{
    open_category(kListedNine);
    EXPECT_EQ(ui().focus, 500u);
    state().search_text = "no such setting";
    frame();
    EXPECT_EQ(label(401), "0 items");
    EXPECT_EQ(label(403), "Page 0 / 0");
    EXPECT_EQ(row_kinds(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // The focused row 500 is now blank, so the focus moves to 430, and up from there leads to the
    // search box 402 instead of a blank slot.
    EXPECT_EQ(ui().focus, 430u);
    EXPECT_EQ(widget(430).nav_up, 402u);
    EXPECT_TRUE(widget(404).on_activate.empty());
    EXPECT_TRUE(widget(405).on_activate.empty());
}

TEST_F(SettingsListPage, PagingOnTheFirstAndLastOfThreePages)
{
    open_category(kListedNine);
    const std::int64_t handler = g_settings_handler_ids.page_change;
    EXPECT_EQ(label(401), "9 items");
    EXPECT_EQ(label(403), "Page 1 / 3");
    EXPECT_TRUE(widget(404).on_activate.empty());
    EXPECT_EQ(action(widget(405).on_activate), (std::vector<std::int64_t>{10, handler, 1}));
    EXPECT_EQ(label(500), "Nine 1");
    press("next_tab");
    press("next_tab");
    EXPECT_EQ(label(403), "Page 3 / 3");
    EXPECT_EQ(action(widget(404).on_activate), (std::vector<std::int64_t>{10, handler, -1}));
    EXPECT_TRUE(widget(405).on_activate.empty());
    // Page 3 starts at the ninth entry, after two pages of four, and its other three slots are
    // blank.
    EXPECT_EQ(label(500), "Nine 9");
    EXPECT_EQ(row_kinds(), (std::vector<std::uint8_t>{widget(500).kind, 0, 0, 0}));
    // The rows step their own values: left and right are the row's, not the paging.
    EXPECT_EQ(widget(500).nav_left, 404u);
    EXPECT_EQ(widget(500).nav_right, 405u);
    EXPECT_NE(action(widget(500).on_right), action(widget(405).on_activate));
}

TEST_F(SettingsListPage, ARowsResultLastsUntilTheNextBuild)
{
    open_category(kListedOne);
    state().status = "Updated Lone";
    frame();
    EXPECT_EQ(label(401), "1 item");
}

} // namespace
