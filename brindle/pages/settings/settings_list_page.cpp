#include "brindle/pages/settings/settings_list_page.h"

#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/pages/settings/settings_list_widgets.h"
#include "brindle/pages/settings/settings_page_state.h"
#include "brindle/players/resolve_player_settings.h"

namespace {

void register_settings_list_page(BrindleContext& ctx, std::uint32_t id)
{
    PageDesc desc;
    desc.id = id;
    desc.layout_id = 4;
    desc.state_size = sizeof(SettingsPageState);
    desc.state_align = alignof(SettingsPageState);
    desc.init = init_settings_page_state;
    desc.destroy = destroy_settings_page_state;
    desc.build = build_settings_list_page;
    register_page(ctx.pages, desc);
}

std::string settings_item_count_text(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " item" : " items");
}

} // namespace

std::map<std::string, std::uint32_t>& category_page_ids()
{
    static std::map<std::string, std::uint32_t> ids;
    return ids;
}

std::map<std::uint32_t, std::string>& page_categories()
{
    static std::map<std::uint32_t, std::string> names;
    return names;
}

std::uint32_t BrindleContext::settings_list_page_for_category(const std::string& category)
{
    std::map<std::string, std::uint32_t>& ids = category_page_ids();
    if (const auto found = ids.find(category); found != ids.end()) {
        // The maps outlive a framework made again in the same process; its registry
        // must learn the page again.
        if (find_page_desc(pages, found->second) == nullptr)
            register_settings_list_page(*this, found->second);
        return found->second;
    }
    // Past the last page id another category's page would open: no page at all.
    if (ids.size() >= kMaxSettingsListPages)
        return 0;
    const std::uint32_t id = kFirstSettingsListPage + static_cast<std::uint32_t>(ids.size());
    ids.emplace(category, id);
    page_categories().emplace(id, category);
    register_settings_list_page(*this, id);
    return id;
}

PageView build_settings_list_page(const PageContext& context)
{
    static std::vector<Widget> widgets;
    PageView view;
    view.layout_id = 4;
    const auto category = page_categories().find(context.page_id);
    if (category == page_categories().end() || context.ctx == nullptr || context.state == nullptr)
        return view;
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<SettingsPageState*>(context.state);

    const PlayerSettingsView settings = resolve_player_settings(ctx, context.arg);
    state.category = category->second;
    state.profile = settings.game_settings;
    state.user_profile = settings.user_profile;
    state.owner_name = state.user_profile != nullptr ? state.user_profile->name : "Player";
    state.owner_name_value = SettingValue{state.owner_name};
    state.settings_profile_name_value = SettingValue{state.profile != nullptr ? state.profile->name : ""};
    rebuild_settings_rows(ctx, state, settings);
    if (state.search_text != state.applied_search || state.rows.empty() ||
        state.rows.size() != state.items.size())
        filter_settings_rows(state);
    state.page_label = state.rows.empty() ? std::string("Page 0 / 0")
                                          : "Page " + std::to_string(state.page + 1) + " / " +
                                                std::to_string(state.page_count);
    state.status = settings_item_count_text(state.rows.size());

    settings_text_pool().clear();
    widgets.clear();
    widgets.reserve(12);
    SettingsListWidgets set;
    set.title = state.category.c_str();
    set.count_text = state.status.c_str();
    set.search_text = &state.search_text;
    set.search_hint = "Search settings...";
    set.page_label = state.page_label.c_str();
    set.page = state.page;
    set.page_count = state.page_count;
    set.paging_handler = g_settings_handler_ids.page_change;
    set.row_count = state.rows.size();
    set.fill_row = [&](Widget& out, std::size_t position, std::uint32_t id, std::uint32_t slot) {
        const auto r = static_cast<std::size_t>(state.rows[position]);
        if (r >= state.items.size())
            return;
        std::string* buffer = r < state.text_buffers.size() ? &state.text_buffers[r] : nullptr;
        build_setting_row_widget(out, ctx, state.items[r], id, slot, static_cast<std::int32_t>(r), buffer,
                                 state);
    };
    view.default_focus = append_settings_list_widgets(set, widgets);
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    return view;
}
