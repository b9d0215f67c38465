#include "brindle/pages/settings/settings_categories_page.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <new>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/lists/list_filter.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_mode.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/settings/profiles_page.h"
#include "brindle/pages/settings/settings_list_widgets.h"
#include "brindle/players/resolve_player_settings.h"
#include "brindle/settings/framework_settings_schema.h"

namespace {

constexpr std::uint32_t kCategoriesBindsProfilesPage = 0x100003;
constexpr std::uint32_t kCategoriesPlayersPage = 0x80002;
constexpr std::uint8_t kCategoryRowKind = 6;

std::uint32_t categories_page_change_handler = 0;

std::string category_count_text(std::int32_t count)
{
    return count == 1 ? std::string("1 setting") : std::to_string(count) + " settings";
}

} // namespace

void init_categories_page_state(void* state)
{
    new (state) CategoriesPageState();
}

void destroy_categories_page_state(void* state)
{
    static_cast<CategoriesPageState*>(state)->~CategoriesPageState();
}

std::int64_t settings_category_rank(const std::string& name)
{
    static const char* const kRanked[] = {"Display",  "Video",         "Graphics", "Audio",
                                          "Controls", "Binds",         "Gameplay", "Accessibility",
                                          "Profiles", "Local Players", "Saves"};
    for (std::size_t i = 0; i < std::size(kRanked); ++i)
        if (name == kRanked[i])
            return static_cast<std::int64_t>(i);
    return 11;
}

std::vector<CategoryEntry> settings_category_entries(BrindleContext& ctx, const PlayerSettingsView& view)
{
    const bool overlay = ctx.page_mode == kPageModePauseOverlay;
    std::vector<CategoryEntry> entries;
    entries.reserve(view.rows_by_category.size() + 2);
    bool has_binds_profiles = false;
    for (const auto& [name, rows] : view.rows_by_category) {
        if (overlay && name == "Saves")
            continue;
        CategoryEntry entry;
        entry.name = name;
        entry.page_id = ctx.settings_list_page_for_category(name);
        entry.count = static_cast<std::int32_t>(rows.size());
        entry.rank = settings_category_rank(name);
        if (name == "Profiles") {
            entry.page_id = kProfilesPage;
            entry.count = static_cast<std::int32_t>(ctx.settings.user_profiles.size());
        }
        has_binds_profiles = has_binds_profiles || name == "Binds Profiles";
        entries.push_back(std::move(entry));
    }
    if (!has_binds_profiles)
        entries.push_back({"Binds Profiles", kCategoriesBindsProfilesPage,
                           static_cast<std::int32_t>(ctx.settings.binds_profiles.size()), 11});
    if (overlay)
        entries.push_back({"Local Players", kCategoriesPlayersPage,
                           static_cast<std::int32_t>(ctx.session.players.size()), 9});
    std::stable_sort(entries.begin(), entries.end(), [](const CategoryEntry& a, const CategoryEntry& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.name < b.name;
    });
    return entries;
}

std::string category_entry_help(const CategoryEntry& entry, const PlayerSettingsView& view)
{
    const std::string count = category_count_text(entry.count);
    const auto& info = settings_category_info();
    if (const auto found = info.find(entry.name); found != info.end())
        return found->second.description + " \u00b7 " + count;
    std::string labels;
    if (const auto rows = view.rows_by_category.find(entry.name); rows != view.rows_by_category.end()) {
        int taken = 0;
        for (const SettingRow& row : rows->second) {
            if (row.entry == nullptr)
                continue;
            if (taken == 3)
                break;
            if (taken > 0)
                labels += ", ";
            labels += row.entry->label;
            ++taken;
        }
    }
    if (labels.empty())
        return count;
    return labels + " \u2026 \u00b7 " + count;
}

void on_categories_page_change(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->state == nullptr)
        return;
    auto& state = *static_cast<CategoriesPageState*>(context->state);
    turn_list_page(state.page, state.page_count, state.page_label, state.rows.empty(),
                   static_cast<std::int32_t>(value));
}

void filter_category_rows(CategoriesPageState& state)
{
    state.rows.clear();
    const std::string query = lower_ascii(state.search_text);
    for (std::size_t i = 0; i < state.categories.size(); ++i)
        if (list_filter_matches(query, state.categories[i].name))
            state.rows.push_back(static_cast<std::int32_t>(i));
    repage_list(state.page, state.page_count, state.page_label, state.rows.size(), kSettingsListRows, true);
}

void register_settings_categories_page(BrindleContext& ctx)
{
    categories_page_change_handler = add_page_handler(ctx.handlers, on_categories_page_change);
    PageDesc desc;
    desc.id = kSettingsCategoriesPage;
    desc.layout_id = 4;
    desc.state_size = sizeof(CategoriesPageState);
    desc.state_align = alignof(CategoriesPageState);
    desc.init = init_categories_page_state;
    desc.destroy = destroy_categories_page_state;
    desc.build = build_settings_categories_page;
    register_page(ctx.pages, desc);
}

PageView build_settings_categories_page(const PageContext& context)
{
    static std::vector<Widget> widgets;
    static std::deque<std::string> helps;
    PageView view;
    view.layout_id = 4;
    if (context.ctx == nullptr || context.state == nullptr)
        return view;
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<CategoriesPageState*>(context.state);

    const PlayerSettingsView settings = resolve_player_settings(ctx, context.arg);
    state.categories = settings_category_entries(ctx, settings);
    if (state.search_text != state.applied_search) {
        state.applied_search = state.search_text;
        filter_category_rows(state);
    } else if (state.rows.empty() || state.rows.size() != state.categories.size()) {
        filter_category_rows(state);
    }
    state.page_label =
        state.rows.empty() ? std::string("Page 0 / 0") : list_page_label(state.page, state.page_count);
    state.count_text =
        std::to_string(state.rows.size()) + (state.rows.size() == 1 ? " category" : " categories");

    widgets.clear();
    helps.clear();
    const auto& info = settings_category_info();
    SettingsListWidgets set;
    set.title = "Settings";
    set.count_text = state.count_text.c_str();
    set.search_text = &state.search_text;
    set.search_hint = "Search categories...";
    set.page_label = state.page_label.c_str();
    set.page = state.page;
    set.page_count = state.page_count;
    set.paging_handler = categories_page_change_handler;
    set.row_count = state.rows.size();
    set.fill_row = [&](Widget& out, std::size_t position, std::uint32_t, std::uint32_t) {
        const CategoryEntry& entry = state.categories[static_cast<std::size_t>(state.rows[position])];
        out.kind = kCategoryRowKind;
        const auto found = info.find(entry.name);
        out.label = found != info.end() ? found->second.name.c_str() : entry.name.c_str();
        out.secondary_text = helps.emplace_back(category_entry_help(entry, settings)).c_str();
        if (entry.page_id != 0) {
            out.on_activate.type = kPageActionPush;
            out.on_activate.arg = entry.page_id;
        }
    };
    view.default_focus = append_settings_list_widgets(set, widgets);
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    return view;
}
