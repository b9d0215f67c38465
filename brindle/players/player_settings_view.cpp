#include "brindle/api/player_settings_view.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "brindle/core/brindle_context.h"
#include "brindle/players/resolve_player_settings.h"
#include "brindle/settings/game_settings_file.h"
#include "brindle/settings/settings_schema.h"
#include "brindle/settings/top_level_settings_file.h"
#include "brindle/settings/user_profiles_file.h"

namespace {

// The view's user profile: the player's view copy, else the first view copy, else the
// context's first profile (a default one made and saved when there is none).
UserProfile* choose_user_profile(BrindleContext& context, std::int32_t player)
{
    std::vector<LocalPlayerView>& views = context.local_players.views;
    if (player >= 0 && static_cast<std::size_t>(player) < views.size() &&
        views[static_cast<std::size_t>(player)].has_user_profile)
        return &views[static_cast<std::size_t>(player)].user_profile;
    for (LocalPlayerView& view : views) {
        if (view.has_user_profile)
            return &view.user_profile;
    }
    if (context.settings.user_profiles.empty())
        context.settings.user_profiles.push_back(create_default_profile());
    return &context.settings.user_profiles.front();
}

void record_game_settings_id(BrindleContext& context, UserProfile& chosen, std::int32_t id)
{
    chosen.last_game_settings = id;
    if (UserProfile* stored = context.find_user_profile(chosen.id)) {
        stored->last_game_settings = id;
        save_user_profiles(*stored);
    }
    for (LocalPlayerView& view : context.local_players.views) {
        if (view.has_user_profile && view.user_profile.id == chosen.id)
            view.user_profile.last_game_settings = id;
    }
}

GameSettingsProfile& append_new_profile(BrindleContext& context, UserProfile& chosen)
{
    context.settings.game_settings_profiles.push_back(new_game_settings());
    GameSettingsProfile& made = context.settings.game_settings_profiles.back();
    record_game_settings_id(context, chosen, made.id);
    return made;
}

GameSettingsProfile& choose_game_settings(BrindleContext& context, UserProfile& chosen)
{
    if (chosen.last_game_settings == -1)
        return append_new_profile(context, chosen);
    for (GameSettingsProfile& profile : context.settings.game_settings_profiles) {
        if (profile.id == chosen.last_game_settings)
            return profile;
    }
    GameSettingsProfile stored = load_game_settings_profile(chosen.last_game_settings);
    if (stored.id == -1)
        return append_new_profile(context, chosen);
    context.settings.game_settings_profiles.push_back(std::move(stored));
    return context.settings.game_settings_profiles.back();
}

// strtof from the start of the text: true with the number when one was read.
bool leading_float(const std::string& text, float& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    out = std::strtof(begin, &end);
    return end != begin;
}

bool is_unlimited(const std::string& text)
{
    constexpr std::string_view kWord = "unlimited";
    if (text.size() != kWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != kWord[i])
            return false;
    }
    return true;
}

void normalise(const SettingSchemaEntry& entry, SettingValue& value)
{
    if (entry.key == "brindle.video.frame_cap") {
        if (value.kind() == SettingValueKind::Int)
            value = SettingValue{std::to_string(std::get<std::int32_t>(value.value))};
        else if (value.kind() == SettingValueKind::Float)
            value = SettingValue{
                std::to_string(static_cast<long long>(std::trunc(std::get<float>(value.value))))};
        return;
    }
    if (entry.kind != SettingKind::slider)
        return;
    if (value.kind() == SettingValueKind::String) {
        const std::string& text = std::get<std::string>(value.value);
        float number = 0.0f;
        if (leading_float(text, number))
            value = SettingValue{number};
        else if (is_unlimited(text))
            value = SettingValue{0.0f};
    } else if (value.kind() == SettingValueKind::Int) {
        value = SettingValue{static_cast<float>(std::get<std::int32_t>(value.value))};
    }
}

} // namespace

PlayerSettingsView resolve_player_settings(BrindleContext& context, std::int32_t player)
{
    UserProfile* chosen = choose_user_profile(context, player);
    GameSettingsProfile& profile = choose_game_settings(context, *chosen);

    PlayerSettingsView view;
    view.game_settings = &profile;
    view.user_profile = chosen;
    for (const SettingSchemaEntry& entry : settings_schema_registry()) {
        const bool top = entry.scope == SettingScope::top_level;
        SettingsStore& store = top ? context.settings.top_level : profile.values;
        if (store.insert_missing(entry.key, entry.default_value)) {
            if (top)
                save_top_level_settings(context.settings.top_level);
            else
                profile.save();
        }
        SettingValue* value = store.find(entry.key);
        normalise(entry, *value);
        const SettingRow row{&entry, value, top};
        (top ? view.top_level_rows : view.profile_rows).push_back(row);
        if (entry.categories.empty()) {
            view.rows_by_category["General"].push_back(row);
        } else {
            for (const std::string& category : entry.categories)
                view.rows_by_category[category].push_back(row);
        }
    }
    return view;
}
