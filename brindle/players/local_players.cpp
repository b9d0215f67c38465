/*
 * Keeps the session's local players tied to profiles that exist and to input sources. Players name
 * their profiles by id. refresh_players creates missing first profiles, detects sources, ensures
 * one player and repairs the ids; the calls that add, remove, set or claim start with it and
 * rebuild the views after a change. The views are copies of the players' data, so they go stale
 * until rebuild_player_views runs. A user profile remembers the last binds and input settings
 * profile, and is saved when that choice changes.
 */
#include <algorithm>

#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"
#include "brindle/core/session_rules.h"
#include "brindle/input/binds_profile_list.h"
#include "brindle/input/binds_profile_store.h"
#include "brindle/input/input_settings_file.h"
#include "brindle/players/player_labels.h"
#include "brindle/settings/user_profiles_file.h"

namespace {

constexpr std::size_t kMaxLocalPlayers = 32;

// The first profile wins when ids repeat, and null means that none has the id. The pointer leads
// into the vector and is lost when that reallocates.
template <typename Profile>
Profile* first_with_id(std::vector<Profile>& list, std::int32_t id)
{
    for (Profile& profile : list) {
        if (profile.id == id)
            return &profile;
    }
    return nullptr;
}

template <typename Profile>
const Profile* first_with_id(const std::vector<Profile>& list, std::int32_t id)
{
    for (const Profile& profile : list) {
        if (profile.id == id)
            return &profile;
    }
    return nullptr;
}

bool has_source(const LocalPlayer& player, const InputSource& source)
{
    return std::find(player.inputs.begin(), player.inputs.end(), source) != player.inputs.end();
}

} // namespace

// Null for an index out of range, so callers may pass one unchecked. The pointer can be lost when
// a player is added or removed, which is why the calls below refresh before they take it.
LocalPlayer* BrindleContext::local_player(std::int32_t i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= session.players.size())
        return nullptr;
    return &session.players[static_cast<std::size_t>(i)];
}

const LocalPlayer* BrindleContext::local_player(std::int32_t i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= session.players.size())
        return nullptr;
    return &session.players[static_cast<std::size_t>(i)];
}

UserProfile* BrindleContext::find_user_profile(std::int32_t id)
{
    return first_with_id(settings.user_profiles, id);
}
const UserProfile* BrindleContext::find_user_profile(std::int32_t id) const
{
    return first_with_id(settings.user_profiles, id);
}
BindsProfile* BrindleContext::find_binds_profile(std::int32_t id)
{
    // The leading :: picks the free function; without it the name would resolve to this class's
    // own members.
    return ::find_binds_profile(settings.binds_profiles, id);
}
const BindsProfile* BrindleContext::find_binds_profile(std::int32_t id) const
{
    return ::find_binds_profile(settings.binds_profiles, id);
}
InputSettingsProfile* BrindleContext::find_input_settings(std::int32_t id)
{
    return first_with_id(settings.input_settings_profiles, id);
}
const InputSettingsProfile* BrindleContext::find_input_settings(std::int32_t id) const
{
    return first_with_id(settings.input_settings_profiles, id);
}

// The first source of the kind in list order; its device id plays no part.
const InputSource* BrindleContext::find_detected_source(std::int32_t kind) const
{
    for (const InputSource& source : input_devices.sources) {
        if (source.kind == kind)
            return &source;
    }
    return nullptr;
}

// Null for an index out of range as well as for an id that no profile has. The two lookups below
// work alike.
UserProfile* BrindleContext::player_user_profile(std::int32_t i)
{
    const LocalPlayer* player = local_player(i);
    return player == nullptr ? nullptr : find_user_profile(player->user_profile_id);
}

BindsProfile* BrindleContext::player_binds_profile(std::int32_t i)
{
    const LocalPlayer* player = local_player(i);
    return player == nullptr ? nullptr : find_binds_profile(player->binds_profile_id);
}

InputSettingsProfile* BrindleContext::player_input_settings(std::int32_t i)
{
    const LocalPlayer* player = local_player(i);
    return player == nullptr ? nullptr : find_input_settings(player->input_settings_profile_id);
}

bool BrindleContext::player_has_input(std::int32_t i, const InputSource& source) const
{
    const LocalPlayer* player = local_player(i);
    return player != nullptr && has_source(*player, source);
}

// Adds a default profile only to an empty list, so pointers into a filled list stay valid. Callers
// use the first profile as the fallback for an unknown id. The binds and input settings versions
// follow the same pattern.
UserProfile& BrindleContext::ensure_user_profile()
{
    if (settings.user_profiles.empty())
        settings.user_profiles.push_back(create_default_profile());
    return settings.user_profiles.front();
}

BindsProfile& BrindleContext::ensure_binds_profile()
{
    if (settings.binds_profiles.empty())
        settings.binds_profiles.push_back(make_default_binds_profile(binds_folder()));
    return settings.binds_profiles.front();
}

InputSettingsProfile& BrindleContext::ensure_input_settings()
{
    if (settings.input_settings_profiles.empty())
        settings.input_settings_profiles.push_back(default_input_settings_profile());
    return settings.input_settings_profiles.front();
}

std::int32_t BrindleContext::select_local_player(std::int32_t i)
{
    const std::int32_t count = static_cast<std::int32_t>(session.players.size());
    // With 3 players, 5 becomes 2 and -1 becomes 0. No players is a case of its own, because
    // std::clamp needs a lower bound that is not above the upper one.
    session.selected_player = count == 0 ? 0 : std::clamp(i, 0, count - 1);
    return session.selected_player;
}

// Replaces ids that name no profile and gives sources to a player without any. The index has to be
// valid, as it is not checked here.
void BrindleContext::repair_local_player(std::size_t index, bool give_gamepad)
{
    // Done first, so that the fallback ids exist and no list grows while the pointers below are
    // held.
    const std::int32_t first_user = ensure_user_profile().id;
    const std::int32_t first_binds = ensure_binds_profile().id;
    const std::int32_t first_input = ensure_input_settings().id;
    LocalPlayer& player = session.players[index];
    // The user profile is settled first, because the other two choices come from its last used
    // ids. A new user profile alone does not count as repaired, so valid binds and input settings
    // are kept and nothing is saved.
    if (find_user_profile(player.user_profile_id) == nullptr)
        player.user_profile_id = first_user;
    UserProfile* user = find_user_profile(player.user_profile_id);

    bool repaired = false;
    if (find_binds_profile(player.binds_profile_id) == nullptr) {
        // If binds id 7 is gone and the user profile last used 4, the player gets 4 when that
        // profile exists, else the first profile in the list. Input settings are chosen the same
        // way.
        player.binds_profile_id = user != nullptr && find_binds_profile(user->last_binds_profile) != nullptr
                                      ? user->last_binds_profile
                                      : first_binds;
        repaired = true;
    }
    if (find_input_settings(player.input_settings_profile_id) == nullptr) {
        player.input_settings_profile_id =
            user != nullptr && find_input_settings(user->last_input_settings_profile_id) != nullptr
                ? user->last_input_settings_profile_id
                : first_input;
        repaired = true;
    }

    // Only an empty list is filled, and not while the host owns the inputs. Each such player gets
    // the keyboard if one was detected; the gamepad goes only to the player for whom give_gamepad
    // is set.
    if (player.inputs.empty() && !local_players.host_owns_inputs) {
        if (const InputSource* keyboard = find_detected_source(kInputSourceKeyboard))
            player.inputs.push_back(*keyboard);
        if (give_gamepad) {
            if (const InputSource* gamepad = find_detected_source(kInputSourceGamepad))
                player.inputs.push_back(*gamepad);
        }
    }

    // Only a choice made here is remembered: players that share a user profile with
    // different profiles would otherwise rewrite the file on every refresh.
    if (repaired && user != nullptr &&
        (user->last_binds_profile != player.binds_profile_id ||
         user->last_input_settings_profile_id != player.input_settings_profile_id)) {
        user->last_binds_profile = player.binds_profile_id;
        user->last_input_settings_profile_id = player.input_settings_profile_id;
        save_user_profiles(*user);
    }
}

// Brings the session into a usable state and may be called repeatedly, since existing values are
// kept. Profiles and sources come before the players because the repair draws on both. The views
// come last, so they show what the session holds after the sync callback.
void BrindleContext::refresh_players()
{
    ensure_user_profile();
    ensure_binds_profile();
    ensure_input_settings();
    if (session.display_name.empty())
        session.display_name = random_display_name();
    if (session.descriptor.net_protocol.empty())
        session.descriptor.net_protocol = session_protocol_id();
    if (session.descriptor.session_phase.empty())
        session.descriptor.session_phase = "lobby";
    if (input_devices.sources.empty())
        detect_input_sources();
    if (session.players.empty())
        session.players.emplace_back();
    // Only the first player may be given a gamepad.
    for (std::size_t i = 0; i < session.players.size(); ++i)
        repair_local_player(i, i == 0);
    // Clamps the selection in case it lies past the end of the list.
    select_local_player(session.selected_player);
    if (session_callbacks.sync_state != nullptr)
        session_callbacks.sync_state(session_callbacks.user, session);
    rebuild_player_views();
}

void BrindleContext::rebuild_player_views()
{
    // Assigned in place, so that a refresh in steady state allocates nothing.
    local_players.views.resize(session.players.size());
    for (std::size_t i = 0; i < session.players.size(); ++i) {
        const LocalPlayer& player = session.players[i];
        LocalPlayerView& view = local_players.views[i];
        const UserProfile* user = find_user_profile(player.user_profile_id);
        view.has_user_profile = user != nullptr;
        if (user != nullptr) {
            view.user_profile = *user;
        } else {
            // A reused view can still hold another profile, so its ids become -1 and its name is
            // cleared.
            view.user_profile.id = -1;
            view.user_profile.name.clear();
            view.user_profile.last_binds_profile = -1;
            view.user_profile.last_input_settings_profile_id = -1;
            view.user_profile.last_game_settings = -1;
        }
        view.user_profile_id = user != nullptr ? player.user_profile_id : -1;
        view.binds_profile_id = player.binds_profile_id;
        view.input_settings_profile_id = player.input_settings_profile_id;
        view.inputs = player.inputs;
    }
}

// Returns the new player's index, or at the limit the last existing index with nothing added. An
// empty session first gets one player from the refresh, so the added one then has index 1.
std::int32_t BrindleContext::add_local_player()
{
    refresh_players();
    const std::int32_t count = static_cast<std::int32_t>(session.players.size());
    if (session.players.size() >= kMaxLocalPlayers) {
        push_notification_default(*this, "Local player limit reached");
        return count - 1;
    }
    session.players.emplace_back();
    session.selected_player = count;
    // Gives the new player its profiles and the keyboard, but no gamepad.
    repair_local_player(static_cast<std::size_t>(count), false);
    rebuild_player_views();
    return count;
}

void BrindleContext::remove_local_player(std::int32_t i)
{
    refresh_players();
    if (session.players.size() <= 1) {
        push_notification_default(*this, "At least one local player is required");
        return;
    }
    if (i < 0 || static_cast<std::size_t>(i) >= session.players.size())
        return;
    session.players.erase(session.players.begin() + i);
    // Selects the player that moved into the freed place, or the new last one: of 3 players,
    // removing index 1 selects 1, and removing index 2 also selects 1.
    select_local_player(std::min(i, static_cast<std::int32_t>(session.players.size()) - 1));
    rebuild_player_views();
}

// Works as a switch: a source the player already has is taken away, another is added. If that
// empties the list, the next refresh fills it again unless the host owns the inputs.
void BrindleContext::add_player_input(std::int32_t i, const InputSource& source)
{
    refresh_players();
    LocalPlayer* player = local_player(i);
    if (player == nullptr)
        return;
    const auto it = std::find(player->inputs.begin(), player->inputs.end(), source);
    if (it != player->inputs.end())
        player->inputs.erase(it);
    else
        player->inputs.push_back(source);
    rebuild_player_views();
}

// Switches the player to the user profile and to the binds and input settings it last used, with
// the first profile in place of one that is gone. False for an unknown index or id; the player
// then keeps its ids from the refresh.
bool BrindleContext::set_player_user_profile(std::int32_t i, std::int32_t id)
{
    refresh_players();
    LocalPlayer* player = local_player(i);
    UserProfile* user = find_user_profile(id);
    if (player == nullptr || user == nullptr)
        return false;
    player->user_profile_id = id;
    player->binds_profile_id = find_binds_profile(user->last_binds_profile) != nullptr
                                   ? user->last_binds_profile
                                   : ensure_binds_profile().id;
    player->input_settings_profile_id = find_input_settings(user->last_input_settings_profile_id) != nullptr
                                            ? user->last_input_settings_profile_id
                                            : ensure_input_settings().id;
    // True only when a fallback replaced a remembered id, so an ordinary switch writes no file.
    if (player->binds_profile_id != user->last_binds_profile ||
        player->input_settings_profile_id != user->last_input_settings_profile_id) {
        user->last_binds_profile = player->binds_profile_id;
        user->last_input_settings_profile_id = player->input_settings_profile_id;
        save_user_profiles(*user);
    }
    rebuild_player_views();
    return true;
}

// Copies the player's two profile ids into its user profile and saves it. False when the player or
// user profile is missing or both ids already match, in which case nothing is written.
bool BrindleContext::remember_player_profiles(std::int32_t i)
{
    LocalPlayer* player = local_player(i);
    UserProfile* user = player == nullptr ? nullptr : find_user_profile(player->user_profile_id);
    if (user == nullptr || (user->last_binds_profile == player->binds_profile_id &&
                            user->last_input_settings_profile_id == player->input_settings_profile_id))
        return false;
    user->last_binds_profile = player->binds_profile_id;
    user->last_input_settings_profile_id = player->input_settings_profile_id;
    save_user_profiles(*user);
    return true;
}

bool BrindleContext::set_player_binds_profile(std::int32_t i, std::int32_t id)
{
    refresh_players();
    LocalPlayer* player = local_player(i);
    if (player == nullptr || find_binds_profile(id) == nullptr)
        return false;
    // Setting the id the player already has is no change to remember (the game sets
    // its seats' profiles every update).
    const bool changed = player->binds_profile_id != id;
    // Assigned before remember_player_profiles, which reads the new id from the player.
    player->binds_profile_id = id;
    if (changed)
        remember_player_profiles(i);
    rebuild_player_views();
    return true;
}

bool BrindleContext::set_player_input_settings(std::int32_t i, std::int32_t id)
{
    refresh_players();
    LocalPlayer* player = local_player(i);
    if (player == nullptr || find_input_settings(id) == nullptr)
        return false;
    // Only a real change is remembered, as with binds. Both ids are then stored, so the player's
    // current binds profile is written along with the new input settings.
    const bool changed = player->input_settings_profile_id != id;
    player->input_settings_profile_id = id;
    if (changed)
        remember_player_profiles(i);
    rebuild_player_views();
    return true;
}

// Takes the gamepad from each player that has it. There is no refresh here, so a player who loses
// the last source stays without one until the next refresh.
void BrindleContext::drop_gamepad(std::int32_t device_id)
{
    bool removed = false;
    for (LocalPlayer& player : session.players) {
        removed |= std::erase(player.inputs, InputSource{kInputSourceGamepad, device_id}) > 0;
    }
    if (removed)
        rebuild_player_views();
}

void BrindleContext::claim_new_gamepad(std::int32_t device_id)
{
    refresh_players();
    if (session.players.empty() || local_players.host_owns_inputs)
        return;
    LocalPlayer& first = session.players.front();
    // One gamepad is enough for the first player. The refresh above may already have given it one
    // from the detected sources, and then the new device is not added.
    for (const InputSource& source : first.inputs) {
        if (source.kind == kInputSourceGamepad)
            return;
    }
    first.inputs.push_back({kInputSourceGamepad, device_id});
    rebuild_player_views();
}

// Only a missing user profile or a refusal from the check_players callback gives false. Missing
// binds or input settings just push a notification.
bool BrindleContext::check_players_ready(std::string& message)
{
    refresh_players();
    if (session.players.empty()) {
        message = "At least one local player is required";
        return false;
    }
    for (std::size_t i = 0; i < session.players.size(); ++i) {
        const LocalPlayer& player = session.players[i];
        // Players are counted from 1 in messages, so index 0 reads as Player 1.
        const std::string n = std::to_string(i + 1);
        if (find_user_profile(player.user_profile_id) == nullptr) {
            message = "Player " + n + " needs a user profile";
            return false;
        }
        if (find_binds_profile(player.binds_profile_id) == nullptr)
            push_notification_default(*this, "Player " + n + " is missing a binds profile");
        if (find_input_settings(player.input_settings_profile_id) == nullptr)
            push_notification_default(*this, "Player " + n + " is missing an input settings profile");
    }
    // Runs before the check, so that check_players sees the session as the sync left it.
    if (session_callbacks.sync_state != nullptr)
        session_callbacks.sync_state(session_callbacks.user, session);
    if (session_callbacks.check_players != nullptr &&
        !session_callbacks.check_players(session_callbacks.user, session, message))
        return false;
    // Replaces whatever the callback wrote when it agreed.
    message = "Ready";
    return true;
}
