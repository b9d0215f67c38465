/*
 * Lists the loaded binds profiles with a row for making a new one, and leads from there to the
 * page of a single profile. The build keeps indexes into settings.binds_profiles as rows, with a
 * negative index for the "New Binds Profile" row. Opening and creating end alike: the profile's id
 * goes into ctx.binds_edit first, then the Binds Profile page is pushed, which finds the profile
 * by that id.
 */
#include "brindle/pages/binds/binds_profiles_page.h"

#include <unordered_set>
#include <vector>

#include "brindle/api/binds_profile.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/input/binds_profile_store.h"
#include "brindle/pages/binds/binds_page_save.h"
#include "brindle/pages/binds/binds_profile_page.h"
#include "brindle/pages/lists/list_filter.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/lists/list_widget_set.h"
#include "brindle/pages/lists/paged_list_state.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

constexpr std::uint32_t kBindsProfilesBase = 1500;
constexpr std::uint8_t kBindsProfilesRowKind = 6; // a list row
constexpr int kBindsNameMaxNumber = 999;
// Redraws of an id the file does not use but a loaded profile (one the file refused) does.
constexpr int kBindsIdRedraws = 16;

// Set at registration and read by the build, so the page has to be registered before it is first
// built.
std::uint32_t binds_profiles_paging_id = 0;
std::uint32_t binds_profiles_open_id = 0;
std::uint32_t binds_profiles_create_id = 0;

PageAction binds_profiles_call(std::uint32_t handler, std::int32_t value)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = value;
    return action;
}

} // namespace

void register_binds_profiles_page(BrindleContext& ctx)
{
    binds_profiles_paging_id = add_page_handler(ctx.handlers, change_list_page);
    binds_profiles_open_id = add_page_handler(ctx.handlers, open_binds_profile_row);
    binds_profiles_create_id = add_page_handler(ctx.handlers, create_binds_profile);
    PageDesc desc;
    desc.id = kBindsProfilesPageId;
    desc.layout_id = 4;
    // The state type is the shared profile list's, so its size, alignment, init and destroy must
    // all stay with that type.
    desc.state_size = sizeof(ProfileListPageState);
    desc.state_align = alignof(ProfileListPageState);
    desc.init = init_profile_list_page_state;
    desc.destroy = destroy_profile_list_page_state;
    desc.build = build_binds_profiles_page;
    register_page(ctx.pages, desc);
}

PageView build_binds_profiles_page(const PageContext& context)
{
    static std::vector<Widget> widgets;
    static std::vector<std::string> names;
    widgets.clear();
    if (context.ctx == nullptr || context.state == nullptr)
        return PageView{};
    auto& state = *static_cast<ProfileListPageState*>(context.state);
    const std::vector<BindsProfile>& profiles = context.ctx->settings.binds_profiles;
    // The names are copied only when the rows have to be rebuilt; the labels below come straight
    // from the loaded profiles.
    if (profile_list_rows_stale(state, profiles.size())) {
        names.clear();
        for (const BindsProfile& profile : profiles)
            names.push_back(profile.name);
        rebuild_profile_list_rows(state, names);
    }
    state.count_text = profile_count_text(profiles.size());

    ListWidgetSet set;
    set.base = kBindsProfilesBase;
    set.title = "Binds Profiles";
    set.count_text = state.count_text.c_str();
    set.search_text = &state.search_text;
    set.search_hint = "Search binds profiles...";
    set.page_label = &state.page_label;
    set.page = state.page;
    set.page_count = state.page_count;
    set.row_count = state.rows.size();
    set.paging_handler = binds_profiles_paging_id;
    set.row = [&state, &profiles](std::size_t n) {
        ListRow row;
        row.kind = kBindsProfilesRowKind;
        const std::int32_t index = state.rows[n];
        // A negative index would become a huge number in the cast below, so it is sorted out
        // first. An index past the end of the list gives a row without label or action.
        if (index < 0) {
            row.label = "New Binds Profile";
            row.secondary_text = "Create a new binds profile.";
            row.on_activate = binds_profiles_call(binds_profiles_create_id, 0);
        } else if (static_cast<std::size_t>(index) < profiles.size()) {
            // Points into the loaded list: good until the next build, which rebuilds.
            row.label = profiles[static_cast<std::size_t>(index)].name.c_str();
            row.on_activate = binds_profiles_call(binds_profiles_open_id, index);
        }
        return row;
    };
    const std::uint32_t focus = append_list_widgets(set, widgets);
    return list_page_view(widgets, focus);
}

void open_binds_profile_row(PageContext* context, std::uint32_t value)
{
    const auto index = static_cast<std::int32_t>(value);
    if (context == nullptr || context->ctx == nullptr || context->stack == nullptr)
        return;
    const std::vector<BindsProfile>& profiles = context->ctx->settings.binds_profiles;
    // The list may have changed since the row was built, so the index is checked again before use.
    if (index < 0 || static_cast<std::size_t>(index) >= profiles.size())
        return;
    // The id is handed on, not the index or a pointer, because either could go wrong once the list
    // changes.
    context->ctx->binds_edit.binds_profile_id = profiles[static_cast<std::size_t>(index)].id;
    push_page_with_arg(*context->stack, kBindsProfilePageId, context->arg);
}

std::string new_binds_profile_name(const std::vector<BindsProfile>& profiles)
{
    std::unordered_set<std::string> taken;
    for (const BindsProfile& profile : profiles)
        taken.insert(profile.name);
    // With "Binds 1" and "Binds 3" taken, n = 1 is found in the set and n = 2 is not, so the
    // result is "Binds 2". Gaps left by renamed profiles are filled this way.
    for (int n = 1; n <= kBindsNameMaxNumber; ++n) {
        std::string name = "Binds " + std::to_string(n);
        if (!taken.contains(name))
            return name;
    }
    return "Binds";
}

void create_binds_profile(PageContext* context, std::uint32_t)
{
    if (context == nullptr || context->ctx == nullptr || context->stack == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    BindsProfile profile;
    profile.id = new_binds_profile_id(ctx.binds_folder());
    // Stops at the first id that no loaded profile has. At most 17 ids are drawn: the one above
    // and 16 redraws.
    for (int i = 0; i < kBindsIdRedraws && ctx.find_binds_profile(profile.id) != nullptr; ++i)
        profile.id = new_binds_profile_id(ctx.binds_folder());
    profile.name = new_binds_profile_name(ctx.settings.binds_profiles);
    // A refused write still lists and opens the profile; it lasts until the next load.
    save_binds_profile_reported(ctx, profile, nullptr);
    // Growing the vector can move the profiles, so pointers and references into the list from
    // before this line must not be used after it. The id is therefore taken from the local copy.
    ctx.settings.binds_profiles.push_back(profile);
    ctx.binds_edit.binds_profile_id = profile.id;
    push_page_with_arg(*context->stack, kBindsProfilePageId, context->arg);
}
