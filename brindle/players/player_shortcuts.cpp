#include "brindle/players/player_shortcuts.h"

#include "brindle/core/brindle_context.h"

namespace {

LocalPlayerView* view_at(BrindleContext& context, std::int32_t i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= context.local_players.views.size())
        return nullptr;
    return &context.local_players.views[static_cast<std::size_t>(i)];
}

} // namespace

std::int32_t player_index_or_add(BrindleContext& context, std::int32_t i)
{
    return view_at(context, i) != nullptr ? i : context.add_local_player();
}

void remove_local_player_cb(BrindleContext& context, std::int32_t i)
{
    context.remove_local_player(i);
}

bool set_player_user_profile_cb(BrindleContext& context, std::int32_t i, std::int32_t id)
{
    return context.set_player_user_profile(i, id);
}

UserProfile* player_view_user_profile(BrindleContext& context, std::int32_t i)
{
    LocalPlayerView* view = view_at(context, i);
    return view != nullptr && view->has_user_profile ? &view->user_profile : nullptr;
}

BindsProfile* player_view_binds_profile(BrindleContext& context, std::int32_t i)
{
    UserProfile* profile = player_view_user_profile(context, i);
    return profile == nullptr ? nullptr : context.find_binds_profile(profile->last_binds_profile);
}
