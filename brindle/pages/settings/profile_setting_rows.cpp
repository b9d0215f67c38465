#include "brindle/pages/settings/profile_setting_rows.h"

#include <algorithm>

#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/settings/setting_rows.h"
#include "brindle/pages/settings/settings_actions.h"
#include "brindle/settings/user_profiles_file.h"

namespace {

constexpr std::uint8_t kPauseOverlayMode = 3;

SettingSchemaEntry make_entry(const char* key, const char* label, const char* help, std::int32_t kind,
                              std::int32_t max_length, std::int32_t order, const char* action)
{
    SettingSchemaEntry entry;
    entry.scope = SettingScope::game_settings;
    entry.key = key;
    entry.label = label;
    entry.help = help;
    entry.categories = {kProfilesCategory};
    entry.kind = kind;
    entry.max_text_length = max_length;
    entry.order = order;
    entry.action = action;
    return entry;
}

void save_profile(BrindleContext& ctx, const UserProfile& profile)
{
    if (!save_user_profiles(profile))
        ctx.push_notification("Could not save settings", kFailureNotification);
}

bool file_lists_profile(std::int32_t id)
{
    const std::vector<UserProfile> stored = read_user_profiles();
    return std::any_of(stored.begin(), stored.end(), [id](const UserProfile& p) { return p.id == id; });
}

// The players in use whose user profile is id.
std::vector<std::int32_t> players_of_profile(const BrindleContext& ctx, std::int32_t id)
{
    std::vector<std::int32_t> players;
    for (std::size_t i = 0; i < ctx.session.players.size(); ++i)
        if (ctx.session.players[i].user_profile_id == id)
            players.push_back(static_cast<std::int32_t>(i));
    return players;
}

} // namespace

const SettingSchemaEntry& owner_name_entry()
{
    static const SettingSchemaEntry entry = make_entry(
        kOwnerNameKey, "Player Name", "Name shown for this user profile.", SettingKind::text, 24, -200, "");
    return entry;
}

const SettingSchemaEntry& settings_profile_name_entry()
{
    static const SettingSchemaEntry entry =
        make_entry(kSettingsProfileNameKey, "Settings Profile Name", "Label for the active settings profile.",
                   SettingKind::text, 32, -190, "");
    return entry;
}

const SettingSchemaEntry& reset_profile_entry()
{
    static const SettingSchemaEntry entry =
        make_entry(kResetProfileKey, "Reset Profile", "Reset this profile to defaults.", SettingKind::action,
                   0, 910, "profile_reset");
    return entry;
}

const SettingSchemaEntry& delete_profile_entry()
{
    static const SettingSchemaEntry entry =
        make_entry(kDeleteProfileKey, "Delete Profile", "Permanently delete this profile.",
                   SettingKind::action, 0, 900, "profile_delete");
    return entry;
}

void append_profile_rows(BrindleContext& ctx, SettingsPageState& state)
{
    state.owner_name_value =
        SettingValue{state.owner_name.empty() ? std::string("Player") : state.owner_name};
    state.settings_profile_name_value =
        SettingValue{state.profile != nullptr && !state.profile->name.empty() ? state.profile->name
                                                                              : std::string("Settings")};
    state.items.push_back(SettingRow{&owner_name_entry(), &state.owner_name_value, false});
    state.items.push_back(
        SettingRow{&settings_profile_name_entry(), &state.settings_profile_name_value, false});
    if (ctx.page_mode == kPauseOverlayMode)
        return;
    state.items.push_back(SettingRow{&reset_profile_entry(), nullptr, false});
    state.items.push_back(SettingRow{&delete_profile_entry(), nullptr, false});
}

void build_action_row(Widget& out, BrindleContext& ctx, const SettingSchemaEntry& entry, std::int32_t index,
                      SettingsPageState& state)
{
    out.kind = kWidgetButton;
    out.bg_color = PageColour{70, 18, 18, 255};
    out.text_color = PageColour{230, 210, 210, 255};
    out.focus_color = PageColour{200, 90, 90, 255};
    std::int32_t count = kConfirmPresses;
    const bool reset = entry.key == kResetProfileKey;
    const bool remove = entry.key == kDeleteProfileKey;
    if (reset && state.reset_presses >= 1)
        count = state.reset_presses;
    if (remove && state.delete_presses >= 1)
        count = state.delete_presses;
    out.label = pool_settings_text(entry.label + " (" + std::to_string(count) + ")");
    if (reset)
        out.on_activate = settings_handler_action(g_settings_handler_ids.reset_profile, index);
    if (remove) {
        out.on_activate = settings_handler_action(g_settings_handler_ids.delete_profile, index);
        if (ctx.settings.user_profiles.size() < 2) {
            out.bg_color = PageColour{50, 20, 20, 255};
            out.text_color = PageColour{150, 140, 140, 255};
            out.focus_color = PageColour{120, 90, 90, 255};
            out.confirm_sound = 0;
        }
    }
}

bool commit_profile_name(BrindleContext& ctx, SettingsPageState& state, const SettingSchemaEntry& entry,
                         SettingValue& value, const std::string& text)
{
    std::string& current = std::get<std::string>(value.value);
    if (entry.key == kOwnerNameKey) {
        if (state.user_profile == nullptr || text.empty() || text == current)
            return true;
        current = text;
        state.user_profile->name = text;
        state.owner_name = text;
        state.status = "Updated player name";
        // The page's profile may be a player's copy: the context's own profile is the
        // one later saves write back, so it takes the name too.
        const std::int32_t id = state.user_profile->id;
        if (UserProfile* stored = ctx.find_user_profile(id)) {
            stored->name = text;
            save_profile(ctx, *stored);
            ctx.rebuild_player_views();
        } else {
            save_profile(ctx, *state.user_profile);
        }
        return true;
    }
    if (entry.key == kSettingsProfileNameKey) {
        if (state.profile == nullptr || text.empty() || text == current)
            return true;
        current = text;
        state.profile->name = text;
        state.status = "Updated settings profile name";
        if (!state.profile->save())
            ctx.push_notification("Could not save settings", kFailureNotification);
        return true;
    }
    return false;
}

bool confirm_countdown(BrindleContext& ctx, std::int32_t& counter, const std::string& what)
{
    if (counter == 1) {
        counter = 0;
        return true;
    }
    if (counter <= 0)
        counter = kConfirmPresses - 1;
    else
        --counter;
    push_notification_default(ctx, what + " (" + std::to_string(counter) + " presses remaining)");
    return false;
}

void on_reset_profile(PageContext* context, std::uint32_t index)
{
    SettingsPageState* state = settings_page_state(context);
    if (state == nullptr || settings_handler_row(context, index) == nullptr || state->user_profile == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    state->delete_presses = 0;
    if (!confirm_countdown(ctx, state->reset_presses, "Reset profile"))
        return;
    UserProfile copy = *state->user_profile;
    copy.last_binds_profile = -1;
    copy.last_input_settings_profile_id = -1;
    copy.last_game_settings = -1;
    if (copy.name.empty())
        copy.name = "Profile";
    save_profile(ctx, copy);
    if (UserProfile* stored = ctx.find_user_profile(copy.id))
        *stored = copy;
    for (const std::int32_t player : players_of_profile(ctx, copy.id))
        ctx.set_player_user_profile(player, copy.id);
    state->owner_name = copy.name;
    push_notification_default(ctx, "Profile reset to defaults.");
    state->reset_presses = 0;
}

void on_delete_profile(PageContext* context, std::uint32_t index)
{
    SettingsPageState* state = settings_page_state(context);
    if (state == nullptr || settings_handler_row(context, index) == nullptr || state->user_profile == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    std::vector<UserProfile>& profiles = ctx.settings.user_profiles;
    if (profiles.size() < 2) {
        push_notification_default(ctx, "Cannot delete the last profile.");
        return;
    }
    state->reset_presses = 0;
    if (!confirm_countdown(ctx, state->delete_presses, "Delete profile"))
        return;
    const std::int32_t id = state->user_profile->id;
    // A rewrite that failed leaves the profile stored: then nothing else changes either.
    if (!delete_user_profile(id) && file_lists_profile(id)) {
        ctx.push_notification("Could not delete profile", kFailureNotification);
        return;
    }
    const std::vector<std::int32_t> players = players_of_profile(ctx, id);
    std::erase_if(profiles, [id](const UserProfile& p) { return p.id == id; });
    if (profiles.empty())
        profiles.push_back(create_default_profile());
    const std::int32_t first = profiles.front().id;
    for (const std::int32_t player : players)
        ctx.set_player_user_profile(player, first);
    push_notification_default(ctx, "Profile deleted.");
    state->delete_presses = 0;
    pop_page(ctx.pages);
}
