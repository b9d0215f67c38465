#include "brindle/pages/settings/profiles_page.h"

#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/lists/list_filter.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/lists/list_widget_set.h"
#include "brindle/pages/lists/paged_list_state.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/settings/profile_setting_rows.h"
#include "brindle/settings/user_profiles_file.h"

namespace {

constexpr std::uint8_t kProfileRowKind = 6;
constexpr std::int32_t kLastNumberedProfile = 999;
constexpr std::int32_t kSaveFailedNotification = 3;

std::uint32_t profiles_page_change_handler = 0;
std::uint32_t profiles_open_handler = 0;
std::uint32_t profiles_create_handler = 0;

PageAction profiles_call(std::uint32_t handler, std::int32_t value)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = value;
    return action;
}

std::string new_profile_name(const std::vector<UserProfile>& profiles)
{
    std::unordered_set<std::string> taken;
    for (const UserProfile& profile : profiles)
        taken.insert(profile.name);
    for (std::int32_t n = 1; n <= kLastNumberedProfile; ++n) {
        std::string name = "Profile " + std::to_string(n);
        if (!taken.contains(name))
            return name;
    }
    return "Profile";
}

} // namespace

void register_profiles_page(BrindleContext& ctx)
{
    profiles_page_change_handler = add_page_handler(ctx.handlers, change_list_page);
    profiles_open_handler = add_page_handler(ctx.handlers, open_profile_row);
    profiles_create_handler = add_page_handler(ctx.handlers, create_user_profile);
    PageDesc desc;
    desc.id = kProfilesPage;
    desc.layout_id = 4;
    desc.state_size = sizeof(ProfileListPageState);
    desc.state_align = alignof(ProfileListPageState);
    desc.init = init_profile_list_page_state;
    desc.destroy = destroy_profile_list_page_state;
    desc.build = build_profiles_page;
    register_page(ctx.pages, desc);
}

PageView build_profiles_page(const PageContext& context)
{
    static std::vector<Widget> widgets;
    // Copies: a profile made here grows the list, moving its names, before the next build.
    static std::deque<std::string> names_shown;
    widgets.clear();
    names_shown.clear();
    if (context.ctx == nullptr || context.state == nullptr)
        return list_page_view(widgets, 0);
    const std::vector<UserProfile>& profiles = context.ctx->settings.user_profiles;
    auto& state = *static_cast<ProfileListPageState*>(context.state);
    if (profile_list_rows_stale(state, profiles.size())) {
        std::vector<std::string> names;
        names.reserve(profiles.size());
        for (const UserProfile& profile : profiles)
            names.push_back(profile.name);
        rebuild_profile_list_rows(state, names);
    }
    state.count_text = profile_count_text(profiles.size());

    ListWidgetSet set;
    set.base = 1400;
    set.title = "Profiles";
    set.count_text = state.count_text.c_str();
    set.search_text = &state.search_text;
    set.search_hint = "Search profiles...";
    set.page_label = &state.page_label;
    set.page = state.page;
    set.page_count = state.page_count;
    set.row_count = state.rows.size();
    set.paging_handler = profiles_page_change_handler;
    set.row = [&](std::size_t row) {
        ListRow out;
        out.kind = kProfileRowKind;
        const std::int32_t index = state.rows[row];
        if (index == -1) {
            out.label = "New Profile";
            out.secondary_text = "Create a new profile.";
            out.on_activate = profiles_call(profiles_create_handler, 0);
        } else if (index >= 0 && static_cast<std::size_t>(index) < profiles.size()) {
            out.label = names_shown.emplace_back(profiles[static_cast<std::size_t>(index)].name).c_str();
            out.on_activate = profiles_call(profiles_open_handler, index);
        }
        return out;
    };
    const std::uint32_t focus = append_list_widgets(set, widgets);
    return list_page_view(widgets, focus);
}

void open_profile_row(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->ctx == nullptr)
        return;
    const auto index = static_cast<std::int32_t>(value);
    const std::vector<UserProfile>& profiles = context->ctx->settings.user_profiles;
    if (index < 0 || static_cast<std::size_t>(index) >= profiles.size())
        return;
    open_user_profile(context, profiles[static_cast<std::size_t>(index)].id);
}

void open_user_profile(PageContext* context, std::int32_t profile_id)
{
    BrindleContext& ctx = *context->ctx;
    ctx.set_player_user_profile(context->arg, profile_id);
    const std::uint32_t page = ctx.settings_list_page_for_category(kProfilesCategory);
    push_page_with_arg(*context->stack, page, context->arg);
}

void create_user_profile(PageContext* context, std::uint32_t)
{
    if (context == nullptr || context->ctx == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    UserProfile profile;
    profile.id = new_profile_id();
    profile.name = new_profile_name(ctx.settings.user_profiles);
    profile.last_binds_profile = -1;
    profile.last_input_settings_profile_id = -1;
    profile.last_game_settings = -1;
    // Opened all the same, but every edit of it would be gone at the next start.
    if (!save_user_profiles(profile))
        ctx.push_notification("Could not save profile", kSaveFailedNotification);
    ctx.settings.user_profiles.push_back(profile);
    open_user_profile(context, profile.id);
}
