/*
 * Checks that resolve_player_settings turns a player index into a view of the user profile, the
 * game settings and the setting rows for that player. Each test registers schema entries first,
 * because rows and defaults come from the schema, then resolves and compares the view with the
 * context and with what the profile files hold. The view hands out pointers into shared lists, so
 * a change made through one view shows in a later one. The tests' own keys carry a prefix, v1 to
 * v3, that keeps them apart.
 */
#include "brindle/api/player_settings_view.h"

#include <gtest/gtest.h>

#include <string>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/players/resolve_player_settings.h"
#include "brindle/settings/game_settings_file.h"
#include "brindle/settings/settings_schema.h"
#include "brindle/settings/user_profiles_file.h"
#include "brindle/support/data_folder.h"

namespace {

using PlayerSettings = brindle_test::DataFolderTest;

SettingSchemaEntry view_entry(const std::string& key, std::int32_t scope, SettingValue value,
                              std::int32_t kind, std::vector<std::string> categories = {})
{
    SettingSchemaEntry e;
    e.key = key;
    e.scope = scope;
    e.kind = kind;
    e.default_value = std::move(value);
    e.categories = std::move(categories);
    return e;
}

// Returns a pointer into rows, so the vector must outlive the result. Null means that no row has
// the key; if a key were there twice, the first row would win.
const SettingRow* row_of(const std::vector<SettingRow>& rows, const std::string& key)
{
    for (const SettingRow& row : rows) {
        if (row.entry->key == key)
            return &row;
    }
    return nullptr;
}

TEST_F(PlayerSettings, MakesTheProfilesItNeedsAndTheRows)
{
    BrindleContext context;
    register_settings_schema(
        context, {view_entry("v1.top", 0, SettingValue{0.5f}, SettingKind::slider, {"Video", "Debug"}),
                  view_entry("v1.mine", 1, SettingValue{std::int32_t{1}}, SettingKind::toggle)});
    // No profile is stored yet, so this one call has to make a user profile and a game settings
    // profile and link the two through last_game_settings.
    PlayerSettingsView view = resolve_player_settings(context, 0);
    ASSERT_NE(view.user_profile, nullptr);
    ASSERT_NE(view.game_settings, nullptr);
    EXPECT_EQ(view.user_profile->name, "DefaultProfile");
    EXPECT_EQ(view.game_settings->name, "NewGameSettings");
    EXPECT_EQ(view.user_profile->last_game_settings, view.game_settings->id);
    // Read from the file again, because the link has to be stored and not only set in the context.
    EXPECT_EQ(read_user_profiles()[0].last_game_settings, view.game_settings->id);
    // The fallback 0 differs from the registered default 1, so getting 1 shows that the new
    // profile was saved with its defaults filled in.
    EXPECT_EQ(load_game_settings_profile(view.game_settings->id).get_int("v1.mine", 0), 1);

    const SettingRow* top = row_of(view.top_level_rows, "v1.top");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->top_level);
    EXPECT_EQ(*top->value, SettingValue{0.5f});
    // An entry with two categories gets a row under each. operator[] makes an empty list for an
    // unknown category, so a missing row shows up as null here and not as an exception.
    EXPECT_NE(row_of(view.rows_by_category["Video"], "v1.top"), nullptr);
    EXPECT_NE(row_of(view.rows_by_category["Debug"], "v1.top"), nullptr);
    // v1.mine names no category and so lands under General. Its scope is 1, which puts it in
    // profile_rows and keeps it out of top_level_rows.
    EXPECT_NE(row_of(view.rows_by_category["General"], "v1.mine"), nullptr);
    EXPECT_EQ(row_of(view.top_level_rows, "v1.mine"), nullptr);
    ASSERT_NE(row_of(view.profile_rows, "v1.mine"), nullptr);

    // A second call makes nothing new.
    const std::size_t profiles = parse_game_settings().size();
    PlayerSettingsView again = resolve_player_settings(context, 0);
    EXPECT_EQ(parse_game_settings().size(), profiles);
    EXPECT_EQ(again.game_settings->id, view.game_settings->id);
}

TEST_F(PlayerSettings, NormalisesStoredValues)
{
    BrindleContext context;
    register_settings_schema(context, {view_entry("v2.a", 0, SettingValue{1.0f}, SettingKind::slider),
                                       view_entry("v2.b", 0, SettingValue{1.0f}, SettingKind::slider),
                                       view_entry("v2.c", 0, SettingValue{1.0f}, SettingKind::slider),
                                       view_entry("brindle.video.frame_cap", 0,
                                                  SettingValue{std::string("0")}, SettingKind::choice)});
    SettingsStore& store = context.settings.top_level;
    // Set after the registration, which would replace values of the wrong kind by the default;
    // here the resolve call has to deal with them.
    store.set_string("v2.a", "0.25dB");
    store.set_string("v2.b", "UnLimited");
    store.set_string("v2.c", "loud");
    store.set_float("brindle.video.frame_cap", 59.9f);
    resolve_player_settings(context, 0);
    // Text under a float slider becomes a number where it can: "0.25dB" keeps its leading 0.25,
    // and "UnLimited" becomes 0 in any letter case. "loud" is neither, so it stays the string it
    // was.
    EXPECT_EQ(store.get_float("v2.a", 0.0f), 0.25f);
    EXPECT_EQ(store.get_float("v2.b", 1.0f), 0.0f);
    EXPECT_EQ(store.get_string("v2.c", ""), "loud");
    // 59.9 is cut to 59, not rounded to 60, and is stored as text because this choice holds
    // strings. An int is turned into text in the same way below.
    EXPECT_EQ(store.get_string("brindle.video.frame_cap", ""), "59");
    store.set_int("brindle.video.frame_cap", 60);
    resolve_player_settings(context, 0);
    EXPECT_EQ(store.get_string("brindle.video.frame_cap", ""), "60");
}

TEST_F(PlayerSettings, EachPlayersOwnProfile)
{
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleContext& context = brindle_context(&handle);
    register_settings_schema(context,
                             {view_entry("v3.p", 1, SettingValue{std::int32_t{4}}, SettingKind::toggle)});
    context.refresh_players();
    UserProfile second{44444444, "Second", -1, -1, -1};
    // The profile goes both into the file and into the list the context already holds, so that the
    // two agree when player 1 is given its id.
    ASSERT_TRUE(save_user_profiles(second));
    context.settings.user_profiles.push_back(second);
    context.add_local_player();
    ASSERT_TRUE(context.set_player_user_profile(1, second.id));
    PlayerSettingsView first = resolve_player_settings(context, 0);
    // 9 differs from the registered default 4. Player 1 must still see 4 further down, which shows
    // that the two players don't share one settings profile.
    first.game_settings->set_int("v3.p", 9);
    ASSERT_TRUE(first.game_settings->save());
    // The view points into the lists, which the next call may grow: keep the ids.
    const std::int32_t first_user = first.user_profile->id;
    const std::int32_t first_settings = first.game_settings->id;
    PlayerSettingsView other = resolve_player_settings(context, 1);
    EXPECT_EQ(other.user_profile->name, "Second");
    EXPECT_NE(other.game_settings->id, first_settings);
    EXPECT_EQ(other.game_settings->get_int("v3.p", 0), 4);
    // A bad index uses the first view's profile.
    EXPECT_EQ(resolve_player_settings(context, -1).user_profile->id, first_user);
    EXPECT_EQ(resolve_player_settings(context, 0).game_settings->get_int("v3.p", 0), 9);
}

} // namespace
