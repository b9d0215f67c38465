/*
 * Gives the host access to settings, players and input state without touching the context itself.
 * Most entries forward to one context member or function; references and pointers lead to the
 * framework's own data, so writes through them change it directly. Changing settings in memory and
 * saving them are separate calls, so a host that wants a change kept must do both.
 */
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/input/input_settings_file.h"
#include "brindle/players/resolve_player_settings.h"
#include "brindle/settings/settings_schema.h"
#include "brindle/settings/top_level_settings_file.h"

SettingsStore& brindle_top_level_settings(BrindleHandle* handle)
{
    return brindle_context(handle).settings.top_level;
}

// The overload for a const handle gives read access; the one above lets the host edit the live
// store.
const SettingsStore& brindle_top_level_settings(const BrindleHandle* handle)
{
    return brindle_context_const(handle).settings.top_level;
}

bool brindle_save_top_level_settings(const BrindleHandle* handle)
{
    return save_top_level_settings(brindle_context_const(handle));
}

void brindle_register_settings_schema(BrindleHandle* handle, const std::vector<SettingSchemaEntry>& entries)
{
    register_settings_schema(brindle_context(handle), entries);
}

GameSettingsProfile* brindle_player_game_settings(BrindleHandle* handle, std::int32_t player)
{
    BrindleContext& context = brindle_context(handle);
    const UserProfile* user = context.player_user_profile(player);
    if (user == nullptr)
        return nullptr;
    // The player's user profile names its game settings by id. With last_game_settings 3 and
    // profiles 1, 3 and 5, the second is returned; if ids repeat, the first match wins. An id
    // without a profile gives null, as does a player without a user profile.
    for (GameSettingsProfile& profile : context.settings.game_settings_profiles) {
        // The loop variable must stay a reference: the address handed out is that of the element
        // in the list, so it is valid only until the list is resized or replaced.
        if (profile.id == user->last_game_settings)
            return &profile;
    }
    return nullptr;
}

PlayerSettingsView brindle_player_settings(BrindleHandle* handle, std::int32_t player)
{
    return resolve_player_settings(brindle_context(handle), player);
}

std::int32_t brindle_local_player_count(const BrindleHandle* handle)
{
    return static_cast<std::int32_t>(brindle_context_const(handle).session.players.size());
}

LocalPlayer* brindle_local_player(BrindleHandle* handle, std::int32_t player)
{
    return brindle_context(handle).local_player(player);
}

UserProfile* brindle_player_user_profile(BrindleHandle* handle, std::int32_t player)
{
    return brindle_context(handle).player_user_profile(player);
}

InputSettingsProfile* brindle_player_input_settings(BrindleHandle* handle, std::int32_t player)
{
    return brindle_context(handle).player_input_settings(player);
}

bool brindle_save_player_input_settings(BrindleHandle* handle, std::int32_t player)
{
    const InputSettingsProfile* profile = brindle_context(handle).player_input_settings(player);
    // The null test has to come first, because the profile is dereferenced for the save. A player
    // without one yields false, the same as a failed save.
    return profile != nullptr && save_input_settings(*profile);
}

void brindle_refresh_players(BrindleHandle* handle)
{
    brindle_context(handle).refresh_players();
}

void brindle_rebuild_player_views(BrindleHandle* handle)
{
    brindle_context(handle).rebuild_player_views();
}

void brindle_set_host_owns_inputs(BrindleHandle* handle, bool on)
{
    // Just sets the flag; sources already handed to players are not changed by this line.
    brindle_context(handle).local_players.host_owns_inputs = on;
}

void brindle_set_typing(BrindleHandle* handle, bool on)
{
    brindle_context(handle).input_devices.typing = on;
}

const InputSnapshot& brindle_input_snapshot(const BrindleHandle* handle)
{
    // This is the live snapshot, not a copy, so a host that compares two frames must copy the
    // earlier one.
    return brindle_context_const(handle).input_devices.snapshot;
}
