#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BrindleHandle;
struct SettingSchemaEntry;

// Registers the game's actions, puts the built-in binds profiles back, makes "Player 1"
// when it is missing, runs the one-time binds migrations, registers the game's settings
// and gives local player 0 profile 1, the keyboard and the mouse.
void register_game_settings(BrindleHandle& framework);
// The seven game settings in registration order.
std::vector<SettingSchemaEntry> game_settings_entries();
// Stores "skip" (or "show") for the story conversations and the battle chatter of local
// player 0 and saves the profile.
void apply_story_switches(BrindleHandle& framework, bool skip);
// True when local player 0's key holds exactly "skip".
bool player_setting_is_skip(BrindleHandle& framework, const std::string& key);
bool story_conversations_skipped(BrindleHandle& framework);
bool battle_chatter_skipped(BrindleHandle& framework);
inline bool story_conversations_on(BrindleHandle& framework)
{
    return !story_conversations_skipped(framework);
}
inline bool battle_chatter_on(BrindleHandle& framework)
{
    return !battle_chatter_skipped(framework);
}
// The int the local player's game-settings profile holds under key; the fallback when the
// player, its user profile or that game-settings profile is missing.
std::int32_t player_setting_int(BrindleHandle& framework, std::int32_t player, const std::string& key,
                                std::int32_t fallback);
