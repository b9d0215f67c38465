#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"

SessionState& brindle_local_players(BrindleHandle* handle)
{
    return brindle_context(handle).session;
}

std::int32_t brindle_add_local_player(BrindleHandle* handle)
{
    return brindle_context(handle).add_local_player();
}

bool brindle_remove_local_player(BrindleHandle* handle, std::int32_t player)
{
    BrindleContext& context = brindle_context(handle);
    context.refresh_players();
    const std::size_t before = context.session.players.size();
    if (before < 2)
        return false;
    context.remove_local_player(player);
    return context.session.players.size() + 1 == before;
}

bool brindle_select_local_player(BrindleHandle* handle, std::int32_t player)
{
    BrindleContext& context = brindle_context(handle);
    context.refresh_players();
    if (player < 0 || static_cast<std::size_t>(player) >= context.session.players.size())
        return false;
    return context.select_local_player(player) == player;
}

bool brindle_set_player_user_profile(BrindleHandle* handle, std::int32_t player, std::int32_t id)
{
    return brindle_context(handle).set_player_user_profile(player, id);
}

bool brindle_set_player_binds_profile(BrindleHandle* handle, std::int32_t player, std::int32_t id)
{
    return brindle_context(handle).set_player_binds_profile(player, id);
}

bool brindle_set_player_input_settings(BrindleHandle* handle, std::int32_t player, std::int32_t id)
{
    return brindle_context(handle).set_player_input_settings(player, id);
}

void brindle_add_player_input(BrindleHandle* handle, std::int32_t player, InputSource source)
{
    brindle_context(handle).add_player_input(player, source);
}

bool brindle_set_players_locked(BrindleHandle* handle, bool locked)
{
    BrindleContext& context = brindle_context(handle);
    context.refresh_players();
    if (context.session.players_locked == locked)
        return false;
    context.session.players_locked = locked;
    return true;
}

bool brindle_player_button_down(BrindleHandle* handle, std::int32_t player, std::int32_t action)
{
    BrindleContext& context = brindle_context(handle);
    context.refresh_players();
    const LocalPlayer* local = context.local_player(player);
    if (local == nullptr)
        return false;
    const BindsProfile* binds = context.find_binds_profile(local->binds_profile_id);
    if (binds == nullptr)
        return false;
    for (const ButtonBind& bind : binds->inputs_for_action(action)) {
        for (const InputSource& source : local->inputs) {
            if (context.input_down(bind.code, source.kind, source.device_id))
                return true;
        }
    }
    return false;
}
