/*
 * Puts the framework's player operations behind one readiness check. A handle with a null context
 * gets a neutral answer, such as 0, -1, null or false, and the framework is not called. Listing
 * controllers is the exception: it asks SDL directly and works without a ready framework.
 */
#include "pc/seats/framework_players.h"

#include <algorithm>

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_stdinc.h>

#include "brindle/api/brindle.h"
#include "brindle/api/input_settings_profile.h"
#include "brindle/api/local_player.h"

bool framework_ready(const BrindleHandle& framework)
{
    return framework.context != nullptr;
}

void framework_refresh_players(BrindleHandle& framework)
{
    if (framework_ready(framework))
        brindle_refresh_players(&framework);
}

void framework_set_seats_own_inputs(BrindleHandle& framework, bool on)
{
    if (framework_ready(framework))
        brindle_set_host_owns_inputs(&framework, on);
}

// Appends without clearing out and then sorts the whole vector, so ids left in it from an earlier
// call stay and mix with the new ones. Callers that want just the current pads pass an empty
// vector.
void framework_controller_ids(BrindleHandle& framework, std::vector<std::int32_t>& out)
{
    (void)framework; // the framework keeps no controller list of its own yet: ask SDL
    int count = 0;
    SDL_JoystickID* pads = SDL_GetGamepads(&count);
    for (int i = 0; pads != nullptr && i < count; ++i)
        out.push_back(std::int32_t(pads[i]));
    SDL_free(pads);
    std::sort(out.begin(), out.end());
}

std::int32_t framework_player_count(BrindleHandle& framework)
{
    if (!framework_ready(framework))
        return 0;
    return brindle_local_player_count(&framework);
}

const LocalPlayer* framework_player(BrindleHandle& framework, std::int32_t player)
{
    if (!framework_ready(framework))
        return nullptr;
    return brindle_local_player(&framework, player);
}

std::int32_t framework_add_player(BrindleHandle& framework)
{
    if (!framework_ready(framework))
        return -1;
    return brindle_add_local_player(&framework);
}

bool framework_remove_player(BrindleHandle& framework, std::int32_t player)
{
    // The readiness test comes first, so short-circuiting keeps the framework call from running on
    // an empty handle.
    return framework_ready(framework) && brindle_remove_local_player(&framework, player);
}

bool framework_has_binds_profile(BrindleHandle& framework, std::int32_t id)
{
    return framework_ready(framework) && brindle_find_binds_profile(&framework, id) != nullptr;
}

void framework_set_binds_profile(BrindleHandle& framework, std::int32_t player, std::int32_t id)
{
    if (framework_ready(framework))
        brindle_set_player_binds_profile(&framework, player, id);
}

void framework_set_input_settings(BrindleHandle& framework, std::int32_t player, std::int32_t id)
{
    if (framework_ready(framework))
        brindle_set_player_input_settings(&framework, player, id);
}

void framework_toggle_input(BrindleHandle& framework, std::int32_t player, InputSource source)
{
    // Straight on the player: outside seat mode the framework's refresh gives a player
    // left without a source the keyboard, which a later toggle would then take away.
    if (!framework_ready(framework))
        return;
    LocalPlayer* local = brindle_local_player(&framework, player);
    if (local == nullptr)
        return;
    // Toggling the same source twice brings it back at the end of the list, not at its old place.
    // Source order matters to player_gamepads, and through it to which stick wins in read_stick.
    const auto at = std::find(local->inputs.begin(), local->inputs.end(), source);
    if (at != local->inputs.end())
        local->inputs.erase(at);
    else
        local->inputs.push_back(source);
    // The input list was edited directly on the player, so the views built from it are renewed
    // here.
    brindle_rebuild_player_views(&framework);
}

float framework_vibration_strength(BrindleHandle& framework, std::int32_t player)
{
    // Both fallbacks give full strength, so missing settings never silence the rumble.
    if (!framework_ready(framework))
        return 1.0f;
    const InputSettingsProfile* profile = brindle_player_input_settings(&framework, player);
    if (profile == nullptr)
        return 1.0f;
    // Keeps the factor within 0 to 1 whatever the profile holds: 1.5 becomes 1 and -0.2 becomes 0.
    return std::clamp(profile->vibration_strength, 0.0f, 1.0f);
}
