/*
 * Tests how the bindings page names, reads and edits each player's controls. Players are numbered
 * from 0 in the page's calls, while their profiles have ids from 1, so player 0 edits profile 1.
 * The fixture starts a framework on a temporary folder; tests seed profiles through it, make edits
 * through the page's functions, then compare the framework's live profile with the one read back
 * from the binds file. The plain TEST cases need no framework and pass null or hand-built layouts
 * instead.
 */
#include "frontend/pc_config/player_binds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "brindle/api/binds_profile.h"
#include "brindle/api/brindle.h"
#include "brindle/api/brindle_start_config.h"
#include "brindle/core/project_paths.h"
#include "brindle/input/binds_profiles_file.h"
#include "frontend/pc_config/binding_actions.h"
#include "frontend/pc_config/options_screen_state.h"
#include "pc/settings/game_settings.h"
#include "support/test_support.h"

using PlayerBindPair = std::pair<std::int32_t, std::int32_t>;

// A started framework with the game's settings and built-in profiles, its binds file in
// a temporary user folder.
class PlayerBinds : public ::testing::Test {
protected:
    // The project paths are set before the framework is created, so that it starts on the
    // temporary folder. If the start fails, the assertion ends SetUp and googletest skips the test
    // body, but TearDown still runs.
    void SetUp() override
    {
        BrindleStartConfig config;
        config.data_dir = (dir_ / "data").string();
        configure_project_paths(config);
        brindle_create(&handle);
        ASSERT_TRUE(brindle_start(&handle, config));
        register_game_settings(handle);
    }
    // The project paths are global to the process, so they go back to a default configuration;
    // otherwise later tests would keep pointing at this test's folder.
    void TearDown() override
    {
        brindle_shutdown(&handle);
        configure_project_paths(BrindleStartConfig{});
    }

    std::string binds_folder() const
    {
        return (dir_ / "data" / std::string(kBindsProfilesFolderName)).string();
    }

    // The profile as the binds file holds it now; an id of -1 when it is not there.
    BindsProfile stored(std::int32_t id) const
    {
        // Reads the file afresh on each call instead of asking the framework, so a change that was
        // made in memory but not written shows up as a failure.
        for (const BindsProfile& profile : load_binds_profiles_file(binds_folder())) {
            if (profile.id == id)
                return profile;
        }
        return BindsProfile{};
    }

    // The assertion inside returns from this helper alone: a failed store marks the test as
    // failed, but the calling test goes on.
    void put_profile(std::int32_t id, const std::vector<PlayerBindPair>& buttons)
    {
        BindsProfile profile(id, "Player " + std::to_string(id));
        for (const auto& [code, action] : buttons)
            profile.add_button(code, action);
        ASSERT_TRUE(brindle_store_binds_profile(&handle, profile));
    }

    // Gives the framework's live view, in the order the profile lists the binds. A missing profile
    // and a profile without binds for the action both give an empty list, so a test that must tell
    // them apart has to look the profile up itself.
    std::vector<PlayerBindPair> action_binds(std::int32_t id, std::int32_t action)
    {
        std::vector<PlayerBindPair> out;
        const BindsProfile* profile = brindle_find_binds_profile(&handle, id);
        if (profile == nullptr)
            return out;
        for (const ButtonBind& bind : profile->inputs_for_action(action))
            out.emplace_back(bind.code, bind.action);
        return out;
    }

    // Declared before the handle, so it is destroyed after it and the folder outlasts the
    // framework object.
    qt_test::TempDir dir_;
    BrindleHandle handle;
};

namespace {

constexpr std::int32_t kPlayerBindsLeftShift = 69;
constexpr std::int32_t kPlayerBindsSpace = 80;
constexpr std::int32_t kPlayerBindsKeyK = 10;
constexpr std::int32_t kPlayerBindsPadWest = 113;
constexpr std::int32_t kPlayerBindsPadSouth = 111;
constexpr std::int32_t kPlayerBindsDash = 6;

} // namespace

TEST(BindingActions, NamesFollowTheButtonLayout)
{
    struct Case {
        std::int32_t slots[8];
        const char* row_one;
    };
    // Row one shows the first slot that holds 0. In the first case that is slot 6, JUMP; with a 7
    // there no slot holds 0 and the row reads NOTHING. In the third case slots 2 and 6 both hold 0
    // and slot 2 wins, and with all zeros slot 0 does.
    const Case cases[] = {
        {{5, 4, 1, 3, 7, 6, 0, 2}, "JUMP"},
        {{5, 4, 1, 3, 7, 6, 7, 2}, "NOTHING"},
        {{5, 4, 0, 3, 7, 6, 0, 2}, "RIGHT BACKPACK"},
        {{0, 0, 0, 0, 0, 0, 0, 0}, "RIGHT ARM"},
    };
    for (const Case& c : cases) {
        PlayerButtons buttons{};
        for (int i = 0; i < 8; ++i)
            buttons.buttons[i] = c.slots[i];
        EXPECT_EQ(action_name_text(buttons, binding_actions[0].action), c.row_one);
    }
    // The default layout by page row: A, B, X, Y, right and left trigger, black, white.
    const PlayerButtons layout = bindings_page_buttons(nullptr);
    const char* by_row[8] = {"JUMP",      "RIGHT BACKPACK", "CAMOUFLAGE", "LEFT BACKPACK",
                             "RIGHT ARM", "LEFT ARM",       "RIGHT STEP", "LEFT STEP"};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(action_name_text(layout, binding_actions[std::size_t(row)].action), by_row[row]) << row;
}

TEST(BindingActions, FourLabelsFollowTheControlType)
{
    // The two layouts differ in the control value alone, so a difference in the names can come
    // from nothing else.
    PlayerButtons turning = bindings_page_buttons(nullptr);
    turning.control = 1;
    PlayerButtons strafing = turning;
    strafing.control = 0;
    // Page rows 19, 20, 24 and 25.
    const std::int32_t rows[4] = {19, 20, 24, 25};
    const char* turn_names[4] = {"TURN LEFT", "TURN RIGHT", "AIM LEFT", "AIM RIGHT"};
    const char* strafe_names[4] = {"STRAFE LEFT", "STRAFE RIGHT", "TURN LEFT", "TURN RIGHT"};
    for (int i = 0; i < 4; ++i) {
        // Page row 0 is the player row, so the actions start at row 1 and row 19 is entry 18 of
        // binding_actions.
        const std::int32_t action = binding_actions[std::size_t(rows[i] - 1)].action;
        EXPECT_EQ(action_name_text(turning, action), turn_names[i]);
        EXPECT_EQ(action_name_text(strafing, action), strafe_names[i]);
    }
    // An action without a name gives an empty string, while 6 and 27 have fixed names that need no
    // look at the control type.
    EXPECT_EQ(action_name_text(turning, 28), "");
    EXPECT_EQ(action_name_text(turning, 6), "DASH");
    EXPECT_EQ(action_name_text(turning, 27), "TURN STAND RIGHT");
    EXPECT_EQ(bindings_item_count(), 36);
}

TEST_F(PlayerBinds, ReplacingAKeyKeepsThePadButtons)
{
    // Dash starts with two keys and one pad button, and Space also serves action 8. Replacing the
    // key must drop both of Dash's keys, keep the pad button, and leave Space on action 8. The new
    // key is appended, which is why the pad button comes first in the expected list.
    put_profile(1, {{kPlayerBindsLeftShift, kPlayerBindsDash},
                    {kPlayerBindsSpace, kPlayerBindsDash},
                    {kPlayerBindsPadWest, kPlayerBindsDash},
                    {kPlayerBindsSpace, 8}});
    ASSERT_TRUE(binding_replace(&handle, 0, kPlayerBindsDash, false, kPlayerBindsKeyK));
    EXPECT_EQ(action_binds(1, kPlayerBindsDash),
              (std::vector<PlayerBindPair>{{kPlayerBindsPadWest, kPlayerBindsDash},
                                           {kPlayerBindsKeyK, kPlayerBindsDash}}));
    EXPECT_EQ(action_binds(1, 8), (std::vector<PlayerBindPair>{{kPlayerBindsSpace, 8}}));

    // With the pad flag set and a code of -1, the pad buttons of the action are removed and
    // nothing is added; the key stays.
    ASSERT_TRUE(binding_replace(&handle, 0, kPlayerBindsDash, true, -1));
    EXPECT_EQ(action_binds(1, kPlayerBindsDash),
              (std::vector<PlayerBindPair>{{kPlayerBindsKeyK, kPlayerBindsDash}}));
    // Two pad replacements in a row leave just the second one, since each clears the pad side
    // before adding its button.
    ASSERT_TRUE(binding_replace(&handle, 0, kPlayerBindsDash, true, kPlayerBindsPadSouth));
    ASSERT_TRUE(binding_replace(&handle, 0, kPlayerBindsDash, true, kPlayerBindsPadWest));
    EXPECT_EQ(action_binds(1, kPlayerBindsDash),
              (std::vector<PlayerBindPair>{{kPlayerBindsKeyK, kPlayerBindsDash},
                                           {kPlayerBindsPadWest, kPlayerBindsDash}}));
    EXPECT_EQ(stored(1).inputs_for_action(kPlayerBindsDash).size(), 2u);
}

// Each player's first edit makes its profile from player 1's, or from the defaults.
TEST_F(PlayerBinds, FirstEditMakesThePlayersProfile)
{
    put_profile(1, {{kPlayerBindsSpace, 8}});
    for (std::int32_t player = 1; player < 4; ++player) {
        ASSERT_EQ(brindle_find_binds_profile(&handle, player + 1), nullptr);
        // Both sides are pointers into the framework: until the first edit, the player reads
        // player 1's very profile and not a copy.
        EXPECT_EQ(bindings_edited_profile(&handle, player), brindle_find_binds_profile(&handle, 1));
        const std::string number = std::to_string(player + 1);
        EXPECT_EQ(player_row_item_text(&handle, player).help,
                  "Player " + number + " plays with player 1's bindings until one is changed here.");
        // Each player gets a different key, 11, 12 and 13, so an edit that landed in player 1's
        // profile would turn up in the next player's copy.
        ASSERT_TRUE(binding_replace(&handle, player, kPlayerBindsDash, false, kPlayerBindsKeyK + player));
        const BindsProfile file = stored(player + 1);
        EXPECT_EQ(file.name, "Player " + number);
        std::vector<PlayerBindPair> pairs;
        // The whole bind list is compared, not just Dash's, to show that the bind copied from
        // player 1 is kept and comes before the new one.
        for (const ButtonBind& bind : file.button_binds())
            pairs.emplace_back(bind.code, bind.action);
        EXPECT_EQ(pairs, (std::vector<PlayerBindPair>{{kPlayerBindsSpace, 8},
                                                      {kPlayerBindsKeyK + player, kPlayerBindsDash}}));
        EXPECT_EQ(player_row_item_text(&handle, player).help,
                  "Player " + number + "'s own bindings, for VS.");
        EXPECT_EQ(player_row_item_text(&handle, player).value, number);
    }
    EXPECT_EQ(player_row_item_text(&handle, 0).help,
              "Player 1's bindings: alone, and P1 in VS. Each VS player has their own.");
    // Player 1 kept its own.
    EXPECT_EQ(action_binds(1, kPlayerBindsDash), std::vector<PlayerBindPair>{});
}

TEST_F(PlayerBinds, NoPlayerOneFallsBackToTheDefaults)
{
    // A framework whose file holds the defaults only.
    brindle_shutdown(&handle);
    // The folder is removed while no framework is running, so the next start finds no profiles
    // from the first one. The project paths from SetUp still point at the same data folder.
    std::filesystem::remove_all(binds_folder());
    BrindleStartConfig config;
    config.data_dir = (dir_ / "data").string();
    brindle_create(&handle);
    ASSERT_TRUE(brindle_start(&handle, config));
    BindsProfile defaults(100, "Keyboard, mouse and pad");
    defaults.add_button(kPlayerBindsSpace, 8);
    defaults.add_axis_2d(0, 0);
    ASSERT_TRUE(brindle_store_binds_profile(&handle, defaults));
    // The defaults are not offered as player 1's profile, so the axis row reads NONE although the
    // defaults bind that axis.
    EXPECT_EQ(bindings_edited_profile(&handle, 0), nullptr);
    EXPECT_EQ(axis_row_item_text(&handle, 0, 0).value, "NONE");

    ASSERT_TRUE(binding_replace(&handle, 0, kPlayerBindsDash, false, kPlayerBindsKeyK));
    const BindsProfile made = stored(1);
    EXPECT_EQ(made.name, "Player 1");
    // The new profile is a copy of the defaults plus the edit: Space first, then K, with the axis
    // bind carried along. The defaults themselves must still hold their single button afterwards.
    ASSERT_EQ(made.button_binds().size(), 2u);
    EXPECT_EQ(made.button_binds()[0].code, kPlayerBindsSpace);
    EXPECT_EQ(made.binds_for_axis_2d(0).size(), 1u);
    EXPECT_EQ(stored(100).button_binds().size(), 1u);
}

TEST(PlayerBindsAlone, WithoutAFrameworkNothingIsReadOrStored)
{
    // With a null framework each edit reports false and each row still gives a text. Axis row 2 is
    // a toggle, so its unbound text is OFF where a stick row says NONE.
    BindsProfile none;
    EXPECT_FALSE(bindings_profile_copy(nullptr, 0, none));
    EXPECT_FALSE(bindings_store_profile(nullptr, BindsProfile(1, "Player 1")));
    EXPECT_EQ(bindings_edited_profile(nullptr, 0), nullptr);
    EXPECT_FALSE(binding_replace(nullptr, 0, kPlayerBindsDash, false, kPlayerBindsKeyK));
    EXPECT_FALSE(axis_row_cycle(nullptr, 0, 0, 1));
    EXPECT_FALSE(axis_row_clear(nullptr, 0, 0));
    EXPECT_EQ(axis_row_item_text(nullptr, 0, 0).value, "NONE");
    EXPECT_EQ(axis_row_item_text(nullptr, 0, 2).value, "OFF");
    EXPECT_EQ(player_row_item_text(nullptr, 1).help,
              "Player 2 plays with player 1's bindings until one is changed here.");
}

TEST_F(PlayerBinds, ThePlayerRowCyclesThroughFour)
{
    OptionsScreenState state;
    std::vector<std::int32_t> seen;
    // Five steps for four players, so that the wrap from 3 to 0 and the step after it are both
    // seen.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(bindings_item_change(state, &handle, 0, 1));
        seen.push_back(state.bindings_player);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3, 0, 1}));
    state.bindings_player = 0;
    EXPECT_TRUE(bindings_cycle_player(state, -1));
    EXPECT_EQ(state.bindings_player, 3);
    EXPECT_FALSE(bindings_cycle_player(state, 0));
    // Left and right change nothing on these rows. The player row is 0 and the analog rows are 29
    // to 34, so 28 and 35 are the neighbours on either side.
    for (const std::int32_t row : {1, 15, 28, 35})
        EXPECT_FALSE(bindings_item_change(state, &handle, row, 1)) << row;
}

TEST_F(PlayerBinds, AnalogRowsCycleAndClear)
{
    // The first two numbers of a bind are its code and its action. Two stick codes share action 0,
    // and the first has scales and a dead zone of its own, so that the edit below can show what is
    // replaced.
    BindsProfile base(1, "Player 1");
    base.add_axis_2d_bind(Axis2dBind{0, 0, 2.0f, 3.0f, 0.25f});
    base.add_axis_2d_bind(Axis2dBind{1, 0, 1.0f, 1.0f, 0.0f});
    base.add_axis_2d_bind(Axis2dBind{2, 2, 1.0f, 1.0f, 0.0f});
    base.add_axis_1d_bind(Axis1dBind{2, 0, 1.0f, 0.0f}); // a foreign code under LEFT TRIGGER
    base.add_axis_1d_bind(Axis1dBind{2, 2, 1.0f, 0.0f});
    ASSERT_TRUE(brindle_store_binds_profile(&handle, base));

    OptionsScreenState state;
    // Both sticks on MOVE STICK: slot 0 first.
    EXPECT_EQ(axis_row_item_text(&handle, 0, 0).value, "LS");
    // Page row 29 is analog row 0, so the page row is the analog row plus 29. The step replaces
    // both old binds with one for RS, and the 2.0 scale of the LS bind is not carried over.
    EXPECT_TRUE(bindings_item_change(state, &handle, 29, 1));
    EXPECT_EQ(axis_row_item_text(&handle, 0, 0).value, "RS");
    const BindsProfile after = stored(1);
    ASSERT_EQ(after.binds_for_axis_2d(0).size(), 1u);
    EXPECT_EQ(after.binds_for_axis_2d(0)[0].code, 1);
    EXPECT_EQ(after.binds_for_axis_2d(0)[0].scale_x, 1.0f);

    // The foreign trigger bind shows NONE; right selects LT and drops it.
    EXPECT_EQ(axis_row_item_text(&handle, 0, 3).value, "NONE");
    EXPECT_EQ(axis_row_item_text(&handle, 0, 3).icon, 3125);
    EXPECT_TRUE(bindings_item_change(state, &handle, 32, 1));
    const BindsProfile trigger = stored(1);
    ASSERT_EQ(trigger.binds_for_axis_1d(0).size(), 1u);
    EXPECT_EQ(trigger.binds_for_axis_1d(0)[0].code, 0);
    EXPECT_EQ(trigger.binds_for_axis_1d(0)[0].dead_zone, 0.0f);
    // Left from LT wraps to NONE, then RT.
    EXPECT_TRUE(bindings_item_change(state, &handle, 32, -1));
    EXPECT_EQ(axis_row_item_text(&handle, 0, 3).value, "NONE");
    EXPECT_TRUE(bindings_item_change(state, &handle, 32, -1));
    EXPECT_EQ(axis_row_item_text(&handle, 0, 3).value, "RT");

    // MOUSE AIM and WHEEL toggle either way.
    for (const std::int32_t direction : {1, -1}) {
        EXPECT_TRUE(bindings_item_change(state, &handle, 31, direction));
        EXPECT_EQ(axis_row_item_text(&handle, 0, 2).value, direction > 0 ? "OFF" : "ON");
        EXPECT_TRUE(bindings_item_change(state, &handle, 34, direction));
        EXPECT_EQ(axis_row_item_text(&handle, 0, 5).value, direction > 0 ? "OFF" : "VIEW");
    }
    // Turning the wheel off and on again must leave one bind, not a second beside the old one.
    EXPECT_EQ(stored(1).binds_for_axis_1d(2).size(), 1u);

    EXPECT_TRUE(axis_row_clear(&handle, 0, 0));
    EXPECT_EQ(axis_row_item_text(&handle, 0, 0).value, "NONE");
    EXPECT_TRUE(stored(1).binds_for_axis_2d(0).empty());
    // Analog rows run from 0 to 5, so 6 is the first one refused; a direction of 0 is refused as
    // well.
    EXPECT_FALSE(axis_row_cycle(&handle, 0, 6, 1));
    EXPECT_FALSE(axis_row_cycle(&handle, 0, 0, 0));
    // An analog edit for player 2 makes its profile too.
    EXPECT_TRUE(axis_row_cycle(&handle, 1, 1, 1));
    EXPECT_EQ(stored(2).name, "Player 2");
}
