/*
 * Runs the game's actions, default binds, settings entries and story switches through a real
 * framework handle that stores its files in a temporary folder. The usual path is create, start,
 * then register_game_settings, which writes the built-in profiles, moves old binds and sets
 * markers in the top-level settings file. A restart is played by starting a second handle on the
 * same folder, so whatever it sees must have come from disk. Bind profiles are compared as ordered
 * lists of number pairs, so a change in bind order fails as surely as a wrong bind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/api/player_settings_view.h"
#include "brindle/api/setting_schema_entry.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/input/binds_profiles_file.h"
#include "brindle/players/resolve_player_settings.h"
#include "brindle/settings/top_level_settings_file.h"
#include "pc/input/game_binds.h"
#include "pc/settings/game_settings.h"
#include "pc/settings/pc_settings.h"
#include "support/test_support.h"

namespace {

using Pair = std::pair<std::int32_t, std::int32_t>;

// A framework started on its own empty data folder.
class GameSettingsStart : public ::testing::Test {
protected:
    // The paths are process-wide, so they are set before each test, also for
    // read_top_level_settings, which takes no handle. TearDown puts back the default configuration
    // so that the next test does not inherit this folder.
    void SetUp() override { configure_project_paths(config()); }
    void TearDown() override { configure_project_paths(BrindleStartConfig{}); }

    // Built afresh on each call but always from dir_, so two handles started in one test share
    // their files.
    BrindleStartConfig config() const
    {
        BrindleStartConfig start;
        start.data_dir = (dir_ / "data").string();
        return start;
    }
    void start(BrindleHandle& handle) const
    {
        brindle_create(&handle);
        brindle_start(&handle, config());
    }

    qt_test::TempDir dir_;
};

// Flattens the binds to {code, action} in stored order, which lets a whole profile be compared
// with a hand-written list.
std::vector<Pair> button_pairs(const BindsProfile& profile)
{
    std::vector<Pair> pairs;
    for (const ButtonBind& bind : profile.button_binds())
        pairs.emplace_back(bind.code, bind.action);
    return pairs;
}

// Here the second number is an axis id from the one-dimensional list, which is numbered apart from
// the button actions.
std::vector<Pair> axis_1d_pairs(const BindsProfile& profile)
{
    std::vector<Pair> pairs;
    for (const Axis1dBind& bind : profile.axis_1d_binds_list())
        pairs.emplace_back(bind.code, bind.axis);
    return pairs;
}

std::vector<Pair> axis_2d_pairs(const BindsProfile& profile)
{
    std::vector<Pair> pairs;
    for (const Axis2dBind& bind : profile.axis_2d_binds_list())
        pairs.emplace_back(bind.code, bind.axis);
    return pairs;
}

// The default binds written out by hand: keyboard and mouse, then the pad.
const std::vector<Pair> kKeyboardMouseButtons = {
    {22, 16}, {18, 17},  {0, 18},   {3, 19},  {71, 24},  {69, 6},  {80, 8},  {16, 13}, {4, 12},
    {2, 10},  {106, 14}, {107, 15}, {110, 9}, {109, 11}, {17, 9},  {5, 11},  {108, 7}, {25, 7},
    {29, 0},  {30, 1},   {27, 2},   {28, 3},  {78, 3},   {82, 4},  {77, 5},  {81, 5},  {65, 0},
    {66, 1},  {67, 2},   {68, 3},   {87, 14}, {88, 15},  {23, 25}, {21, 26}, {1, 27}};
// Same {code, action} layout: {111, 8} ties code 111 to action 8, which the keyboard list also
// reaches through {80, 8}. Several codes may share an action, so neither list can be turned into a
// map keyed by action.
const std::vector<Pair> kPadButtons = {{111, 8},  {112, 9}, {113, 10}, {114, 11}, {120, 13},
                                       {121, 12}, {117, 4}, {115, 5},  {118, 6},  {119, 7},
                                       {122, 0},  {123, 1}, {124, 2},  {125, 3}};

// The first list is taken by value and extended, which leaves the shared constants untouched.
std::vector<Pair> joined(std::vector<Pair> a, const std::vector<Pair>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(GameActions, RegistryListsInOrder)
{
    ActionRegistry registry;
    build_game_action_registry(registry);
    // The order is that of registration, not of the ids: 8 to 15 come first, then 6, 7, 4, 5, then
    // 0 to 3, then 16 to 27.
    const std::vector<std::int32_t> button_ids = {8, 9, 10, 11, 12, 13, 14, 15, 6,  7,  4,  5,  0,  1,
                                                  2, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    // Stops the test on a wrong size, since the loop indexes the registry by the length of this
    // list.
    ASSERT_EQ(registry.button_actions().size(), button_ids.size());
    for (std::size_t i = 0; i < button_ids.size(); ++i) {
        EXPECT_EQ(registry.button_actions()[i].id, button_ids[i]);
        EXPECT_EQ(registry.button_actions()[i].flags, 0);
    }
    // Lookup goes by id, not by position: action 8 sits at index 0.
    EXPECT_EQ(registry.find_button_action(8)->name, "A: jump, menu accept");
    EXPECT_EQ(registry.find_button_action(24)->name, "Walk (hold with the move keys)");
    EXPECT_EQ(registry.find_button_action(24)->category, "Sticks on keys");
    EXPECT_EQ(registry.find_button_action(27)->category, "Other");
    ASSERT_EQ(registry.axes_2d().size(), 3u);
    EXPECT_EQ(registry.axes_2d()[2].name, "Mouse aim (upper body)");
    EXPECT_EQ(registry.axes_2d()[2].category, "Sticks");
    ASSERT_EQ(registry.axes_1d().size(), 3u);
    EXPECT_EQ(registry.axes_1d()[1].category, "Pad buttons");
    EXPECT_EQ(registry.axes_1d()[2].name, "Wheel: view nearer and farther");
    EXPECT_EQ(registry.axes_1d()[2].category, "Other");
}

TEST(GameActions, SevenSettingsEntries)
{
    // The entries are checked by index, so their order is part of what is tested; inserting one in
    // the middle shifts the checks after it.
    const std::vector<SettingSchemaEntry> entries = game_settings_entries();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].key, "gravelstorm.input.left_dead_zone");
    EXPECT_EQ(entries[2].min, 0.0f);
    EXPECT_EQ(entries[2].max, 30.0f);
    // The default is written as an integer although the limits are floats; resolving a player's
    // settings later turns such a slider into a float.
    EXPECT_EQ(entries[2].default_value, SettingValue{0});
    EXPECT_EQ(entries[4].kind, SettingKind::slider);
    EXPECT_EQ(entries[4].display_precision, 0);
    EXPECT_EQ(entries[5].kind, SettingKind::choice);
    EXPECT_EQ(entries[5].display_precision, 3);
    EXPECT_EQ(entries[5].default_value, SettingValue{std::string("show")});
    EXPECT_EQ(entries[6].choices, (std::vector<SettingChoice>{{"show", "Show"}, {"skip", "Skip"}}));
    for (const SettingSchemaEntry& entry : entries)
        EXPECT_EQ(entry.scope, SettingScope::game_settings) << entry.key;
}

TEST_F(GameSettingsStart, FirstStartWritesTheBuiltInProfiles)
{
    BrindleHandle handle;
    start(handle);
    register_game_settings(handle);
    const BrindleContext& context = brindle_context(handle);

    // Read back from the file rather than from the handle, which shows that registering also saved
    // the profiles.
    const std::vector<BindsProfile> stored = load_binds_profiles_file(context.binds_folder());
    std::vector<std::int32_t> ids;
    for (const BindsProfile& profile : stored)
        ids.push_back(profile.id);
    // The built-in profiles come before the player's own, which is why stored.back() below is
    // profile 1.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{100, 101, 102, 1}));

    const BindsProfile* player = brindle_find_binds_profile(&handle, 1);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, "Player 1");
    // Player 1 starts with both devices in one profile, keyboard and mouse first, while 101 holds
    // the pad binds alone and 102 the keyboard and mouse binds alone.
    EXPECT_EQ(button_pairs(*player), joined(kKeyboardMouseButtons, kPadButtons));
    EXPECT_EQ(axis_1d_pairs(*player), (std::vector<Pair>{{2, 2}, {0, 0}, {1, 1}}));
    EXPECT_EQ(axis_2d_pairs(*player), (std::vector<Pair>{{2, 2}, {0, 0}, {1, 1}}));
    EXPECT_TRUE(identical_binds_profiles(stored.back(), *player));
    EXPECT_EQ(button_pairs(*brindle_find_binds_profile(&handle, 101)), kPadButtons);
    EXPECT_EQ(button_pairs(*brindle_find_binds_profile(&handle, 102)), kKeyboardMouseButtons);

    const SettingsStore top = read_top_level_settings();
    // The fallback is 0, so reading 1 proves that the marker was written. A first start sets all
    // three markers too, so later starts do not treat its fresh profiles as old ones.
    EXPECT_EQ(top.get_int("gravelstorm.input.stand_keys_given", 0), 1);
    EXPECT_EQ(top.get_int("gravelstorm.input.steps_sided", 0), 1);
    EXPECT_EQ(top.get_int("gravelstorm.input.arms_sided", 0), 1);

    const LocalPlayer& first = brindle_local_players(&handle).players.at(0);
    EXPECT_EQ(first.binds_profile_id, 1);
    const std::vector<InputSource> keyboard_mouse = {{kInputSourceKeyboard, 0}, {kInputSourceMouse, 0}};
    EXPECT_EQ(first.inputs, keyboard_mouse);
    EXPECT_FALSE(story_conversations_skipped(handle));
    // No game-settings profile until the player's settings are first resolved.
    EXPECT_EQ(player_setting_int(handle, 0, "gravelstorm.input.left_dead_zone", 7), 7);
    // The fallback 7 comes back for another player index as well, so callers need not check first
    // whether the player has settings.
    EXPECT_EQ(player_setting_int(handle, 3, "gravelstorm.input.left_dead_zone", 7), 7);
}

TEST_F(GameSettingsStart, BuiltInsAreRestoredAndPlayerOneKept)
{
    {
        BrindleHandle handle;
        start(handle);
        register_game_settings(handle);
        // The same extra bind goes into the player's profile and into a built-in one, so the next
        // start can show that only the built-in one is put back.
        for (std::int32_t id : {1, 102}) {
            // Works on a copy and hands it to the store call, which is what carries the edit over
            // to the next handle.
            BindsProfile copy = *brindle_find_binds_profile(&handle, id);
            copy.add_button_bind(ButtonBind{40, 25});
            brindle_store_binds_profile(&handle, copy);
        }
    }
    // A second handle on the same folder plays the restart.
    BrindleHandle handle;
    start(handle);
    register_game_settings(handle);
    EXPECT_EQ(button_pairs(*brindle_find_binds_profile(&handle, 102)), kKeyboardMouseButtons);
    // An added bind goes to the end of the list, so the surviving edit is the last pair.
    EXPECT_EQ(button_pairs(*brindle_find_binds_profile(&handle, 1)).back(), Pair(40, 25));
}

// Profiles stored before the migrations ran, then one start.
TEST_F(GameSettingsStart, MigrationsMoveOnlyOldBinds)
{
    {
        // Only the actions are registered in this run. Calling register_game_settings here would
        // run the migrations and set their markers before the old profiles were stored.
        BrindleHandle handle;
        start(handle);
        ActionRegistry registry;
        build_game_action_registry(registry);
        brindle_register_actions(&handle, registry);
        BindsProfile sides(2, "Sides");
        sides.add_button(16, 12);  // Q on the old step side
        sides.add_button(4, 13);   // E on the old step side
        sides.add_button(106, 15); // mouse left on the old arm
        sides.add_button(21, 3);   // V on something else
        brindle_store_binds_profile(&handle, sides);
        // Already in the new layout: code 16 is on 13 and code 21 on 26, so the migrations have to
        // leave this profile alone.
        BindsProfile done(3, "Done");
        done.add_button(16, 13);
        done.add_button(21, 26);
        brindle_store_binds_profile(&handle, done);
    }
    BrindleHandle handle;
    start(handle);
    register_game_settings(handle);
    // Code 21 keeps its own bind to 3 and gains 26 beside it, and code 1 gains 27. The three old
    // binds move to the end with the sides exchanged: 16 goes from 12 to 13, 4 from 13 to 12, and
    // 106 from 15 to 14.
    EXPECT_EQ(button_pairs(*brindle_find_binds_profile(&handle, 2)),
              (std::vector<Pair>{{21, 3}, {21, 26}, {1, 27}, {16, 13}, {4, 12}, {106, 14}}));
    // Having action 26 bound is enough to count as done: not even {1, 27} is added.
    EXPECT_EQ(button_pairs(*brindle_find_binds_profile(&handle, 3)), (std::vector<Pair>{{16, 13}, {21, 26}}));
    const std::vector<BindsProfile> after_first = brindle_binds_profiles(&handle);

    // The markers lost, as when their save failed: a second run changes nothing more.
    SettingsStore top = read_top_level_settings();
    // Without the markers the next start runs the migrations again. That is harmless only because
    // a move needs the code on its old action: 16 now sits on 13, not 12, so it is not exchanged
    // back.
    top.remove("gravelstorm.input.stand_keys_given");
    top.remove("gravelstorm.input.steps_sided");
    top.remove("gravelstorm.input.arms_sided");
    // Were this write to fail, the markers would still be on disk and the second run would prove
    // nothing.
    ASSERT_TRUE(write_top_level_settings(top));
    BrindleHandle again;
    start(again);
    register_game_settings(again);
    const std::vector<BindsProfile>& after_second = brindle_binds_profiles(&again);
    // Checked before the loop, which uses the indexes of the first list on the second.
    ASSERT_EQ(after_second.size(), after_first.size());
    for (std::size_t i = 0; i < after_first.size(); ++i)
        EXPECT_TRUE(identical_binds_profiles(after_first[i], after_second[i])) << after_first[i].id;
}

TEST_F(GameSettingsStart, StorySwitches)
{
    BrindleHandle handle;
    start(handle);
    register_game_settings(handle);
    apply_story_switches(handle, true);
    EXPECT_TRUE(story_conversations_skipped(handle));
    EXPECT_TRUE(battle_chatter_skipped(handle));
    // Passing false switches both back on after an earlier true; it does not just leave them as
    // they were.
    apply_story_switches(handle, false);
    EXPECT_FALSE(story_conversations_skipped(handle));
    EXPECT_FALSE(battle_chatter_skipped(handle));
    // Only the exact text counts.
    PlayerSettingsView view = resolve_player_settings(brindle_context(handle), 0);
    // Resolving gives player 0 a game-settings profile; the pointer is checked because the next
    // line writes through it.
    ASSERT_NE(view.game_settings, nullptr);
    // The stored choice is "skip" in lower case, and the comparison is exact, so "Skip" counts as
    // show.
    view.game_settings->set_string("gravelstorm.story.conversations", "Skip");
    EXPECT_FALSE(story_conversations_skipped(handle));

    // Started but never given register_game_settings: both queries still have to answer, with no
    // skip and with the caller's fallback.
    BrindleHandle fresh;
    start(fresh);
    EXPECT_FALSE(story_conversations_skipped(fresh));
    EXPECT_EQ(player_setting_int(fresh, 0, "gravelstorm.input.outer_dead_zone", 0), 0);
}

// A run with --no-dialogue resolves player 0's settings, which holds every slider as a
// float, and saves the profile: the PC CONFIG values read back, in that run and after a
// restart, are still the player's own, not the defaults.
TEST_F(GameSettingsStart, StorySwitchesKeepTheSliderSettings)
{
    // Loads into a new PcSettings each time, so the values can come only from the framework and
    // not from the struct that was saved.
    const auto load = [](BrindleHandle& handle) {
        PcSettings settings;
        settings.framework = &handle;
        load_pc_settings(settings);
        return settings.values;
    };
    {
        BrindleHandle handle;
        start(handle);
        register_game_settings(handle);
        PcSettings settings;
        settings.framework = &handle;
        load_pc_settings(settings);
        // Chosen away from the defaults, 30 against 50 and 10 against 0, so a read that fell back
        // to the default would show.
        settings.values.left_dead_zone = 30;
        settings.values.outer_dead_zone = 10;
        settings.values.air_turn_mouse = 0;
        save_pc_settings(settings);
        // Has to follow the save: this call resolves the settings, turns the stored integers into
        // floats and writes the profile that the reads below depend on.
        apply_story_switches(handle, true);
        const PcSettingsValues same_run = load(handle);
        EXPECT_EQ(same_run.left_dead_zone, 30);
        EXPECT_EQ(same_run.outer_dead_zone, 10);
        EXPECT_EQ(same_run.air_turn_mouse, 0);
        EXPECT_EQ(same_run.skip_conversations, 1);
    }
    BrindleHandle handle;
    start(handle);
    register_game_settings(handle);
    const PcSettingsValues restarted = load(handle);
    EXPECT_EQ(restarted.left_dead_zone, 30);
    EXPECT_EQ(restarted.outer_dead_zone, 10);
    EXPECT_EQ(restarted.air_turn_mouse, 0);
    // The plain lookup must cope with the float as well. Its fallback of 50 differs from the
    // expected 30, so a missed value cannot pass.
    EXPECT_EQ(player_setting_int(handle, 0, "gravelstorm.input.left_dead_zone", 50), 30);
}

} // namespace
