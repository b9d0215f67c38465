/*
 * Checks the list of local players: how it is filled and repaired, who holds which input source,
 * and how each player's profiles are remembered by the user profile and its file. Most tests
 * change the context directly or through the brindle_ functions, let refresh_players() mend what
 * is missing, then compare the session, the settings and the file on disk. The refresh need not be
 * called by hand, as adding a player, a button query or the readiness check leads to the same
 * repaired state. An input source is a pair of kind and number: 0 is the keyboard, 1 the mouse, 2
 * a gamepad.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/input/input_settings_file.h"
#include "brindle/players/player_labels.h"
#include "brindle/players/player_shortcuts.h"
#include "brindle/settings/user_profiles_file.h"
#include "brindle/support/data_folder.h"

namespace {

// Sets only what the tests look at, the id and the name; the rest keeps its defaults.
BindsProfile make_binds(std::int32_t id, const std::string& name)
{
    BindsProfile profile;
    profile.id = id;
    profile.name = name;
    return profile;
}

// Gives each test a fresh handle on top of the data folder fixture, along with short ways to reach
// its context and players.
class LocalPlayers : public brindle_test::DataFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so that the data folder is set up before the handle is
        // created.
        DataFolderTest::SetUp();
        brindle_create(&handle);
    }
    BrindleContext& context() { return brindle_context(&handle); }
    // The live list and not a copy. Adding or removing a player can move its elements, so a
    // reference to one must not be kept across such a call.
    std::vector<LocalPlayer>& players() { return context().session.players; }

    BrindleHandle handle;
};

// Each whole-file write puts a new file in place, so a changed inode is a write.
ino_t inode_of(const std::filesystem::path& path)
{
    // Zeroed before the call. A file that cannot be read gives 0, which the caller rules out
    // before it compares two inodes. The word struct is needed because stat is also the name of
    // the function.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(LocalPlayers, FirstRefreshMakesTheDefaults)
{
    context().refresh_players();
    ASSERT_EQ(players().size(), 1u);
    ASSERT_EQ(context().settings.user_profiles.size(), 1u);
    ASSERT_EQ(context().settings.binds_profiles.size(), 1u);
    ASSERT_EQ(context().settings.input_settings_profiles.size(), 1u);
    const UserProfile& user = context().settings.user_profiles[0];
    EXPECT_EQ(user.name, "DefaultProfile");
    EXPECT_EQ(context().settings.binds_profiles[0].name, "DefaultBinds");
    EXPECT_EQ(context().settings.input_settings_profiles[0].name, "DefaultInputSettings");
    const LocalPlayer& p = players()[0];
    EXPECT_EQ(p.user_profile_id, user.id);
    // The first player starts with the keyboard alone.
    EXPECT_EQ(p.inputs, (std::vector<InputSource>{{0, 0}}));
    // The link goes both ways: the player points to its profiles, and the user profile remembers
    // the same ids for later.
    EXPECT_EQ(user.last_binds_profile, p.binds_profile_id);
    EXPECT_EQ(user.last_input_settings_profile_id, p.input_settings_profile_id);
    // What the user profile remembers is in the file too.
    EXPECT_EQ(read_user_profiles(), context().settings.user_profiles);
    EXPECT_EQ(parse_input_settings().size(), 1u);
    EXPECT_FALSE(context().session.display_name.empty());
    EXPECT_EQ(context().session.descriptor.net_protocol, "brindle-sync-1");
    ASSERT_EQ(context().local_players.views.size(), 1u);
    EXPECT_TRUE(context().local_players.views[0].has_user_profile);
}

TEST_F(LocalPlayers, AddSelectRemove)
{
    // The list is empty before this call, yet the new index is 1: the default player is made first
    // and takes index 0.
    EXPECT_EQ(context().add_local_player(), 1);
    EXPECT_EQ(context().session.selected_player, 1);
    EXPECT_EQ(players()[1].inputs, (std::vector<InputSource>{{0, 0}}));
    EXPECT_EQ(context().add_local_player(), 2);
    context().remove_local_player(1);
    // Three players were there with index 2 selected. Removing index 1 shifts the last one down,
    // and the selection ends at 1, still inside the list.
    EXPECT_EQ(context().session.selected_player, 1);
    context().remove_local_player(1);
    EXPECT_EQ(context().session.selected_player, 0);
    context().remove_local_player(0);
    EXPECT_EQ(players().size(), 1u);
    EXPECT_EQ(context().notifications.back().text, "At least one local player is required");
    EXPECT_FALSE(brindle_remove_local_player(&handle, 0));
    // An index outside the list is brought to the nearest end here: -5 gives 0, and 99 below gives
    // the last player.
    EXPECT_EQ(context().select_local_player(-5), 0);
    // A negative index asks for a new player, which becomes index 1.
    EXPECT_EQ(player_index_or_add(context(), -1), 1);
    EXPECT_EQ(context().select_local_player(99), 1);
    EXPECT_TRUE(brindle_remove_local_player(&handle, 1));
    // Unlike select_local_player, this function refuses an index past the end and does not move it
    // into range.
    EXPECT_FALSE(brindle_select_local_player(&handle, 3));
    EXPECT_TRUE(brindle_select_local_player(&handle, 0));
}

TEST_F(LocalPlayers, PlayerLimit)
{
    // Starts at 1 because the first add also makes the default player, so 31 adds give 32 players.
    for (int i = 1; i < 32; ++i)
        ASSERT_EQ(context().add_local_player(), i);
    // A refused add returns the index of the last player, so the result alone does not tell that
    // nothing was added; the size and the notification do.
    EXPECT_EQ(context().add_local_player(), 31);
    EXPECT_EQ(players().size(), 32u);
    EXPECT_EQ(context().notifications.back().text, "Local player limit reached");
}

TEST_F(LocalPlayers, InputsAndGamepads)
{
    context().refresh_players();
    context().add_player_input(0, {1, 0});
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{{0, 0}, {1, 0}}));
    // Adding a source the player already has takes it away again, so the call works as a switch.
    context().add_player_input(0, {1, 0});
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{{0, 0}}));
    context().claim_new_gamepad(7);
    context().claim_new_gamepad(8);
    // Gamepad 7 goes to the player without being asked for. Gamepad 8 does not, as the player has
    // one by then.
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{{0, 0}, {2, 7}}));
    context().add_local_player();
    context().add_player_input(1, {2, 7});
    // Switches the keyboard off for player 0, leaving the gamepad as the only source, so that
    // dropping it empties the list.
    context().add_player_input(0, {0, 0});
    context().drop_gamepad(7);
    EXPECT_TRUE(players()[0].inputs.empty());
    EXPECT_EQ(players()[1].inputs, (std::vector<InputSource>{{0, 0}}));
    // A player left without a source gets the keyboard back, even though player 1 holds it too:
    // sources can be shared.
    context().refresh_players();
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{{0, 0}}));
    EXPECT_TRUE(context().player_has_input(1, {0, 0}));
    EXPECT_FALSE(context().player_has_input(5, {0, 0}));
}

// While the host owns the sources, the repair still fixes the ids but hands out no source,
// also through the refresh a query makes.
TEST_F(LocalPlayers, HostOwnedInputsAreLeftAlone)
{
    context().local_players.host_owns_inputs = true;
    context().refresh_players();
    ASSERT_EQ(players().size(), 1u);
    EXPECT_TRUE(players()[0].inputs.empty());
    EXPECT_NE(context().find_binds_profile(players()[0].binds_profile_id), nullptr);
    context().add_local_player();
    context().claim_new_gamepad(7);
    // The answers do not matter here. The calls are made for the refresh inside them, which must
    // not hand out sources either.
    brindle_player_button_down(&handle, 0, 0);
    brindle_player_button_down(&handle, 1, 0);
    ASSERT_EQ(players().size(), 2u);
    EXPECT_TRUE(players()[0].inputs.empty());
    EXPECT_TRUE(players()[1].inputs.empty());

    context().local_players.host_owns_inputs = false;
    context().refresh_players();
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{{0, 0}}));
    EXPECT_EQ(players()[1].inputs, (std::vector<InputSource>{{0, 0}}));
}

// Each per-player query refreshes the players first: with no player yet it meets the
// default player, who holds the keyboard; a player past the list stays missing.
TEST_F(LocalPlayers, PlayerQueriesRefreshThePlayersFirst)
{
    // Each entry holds its own expectation, so that the loop can run every query from the same
    // empty start.
    const std::vector<std::function<void()>> queries{
        [&] { EXPECT_FALSE(brindle_player_button_down(&handle, 0, 0)); },
        [&] { EXPECT_FALSE(brindle_player_axis_past(&handle, 0, 0, 0.5f)); },
        [&] { EXPECT_EQ(brindle_player_stick(&handle, 0, 0), std::make_pair(0.0f, 0.0f)); },
        [&] { EXPECT_FALSE(brindle_player_button_down(&handle, 1, 0)); },
    };
    for (std::size_t i = 0; i < queries.size(); ++i) {
        // Emptied before each query; otherwise the player made by the first one would hide a later
        // query that does not refresh.
        players().clear();
        queries[i]();
        ASSERT_EQ(players().size(), 1u) << "query " << i;
        EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{{0, 0}})) << "query " << i;
    }
}

TEST_F(LocalPlayers, ProfilesFollowTheUser)
{
    context().refresh_players();
    const std::int32_t first_binds = context().settings.binds_profiles[0].id;
    BindsProfile second = make_binds(first_binds + 1, "second");
    context().settings.binds_profiles.push_back(second);
    // The choice is stored in three places: the player, the user profile in memory, and the file.
    EXPECT_TRUE(brindle_set_player_binds_profile(&handle, 0, second.id));
    EXPECT_EQ(context().settings.user_profiles[0].last_binds_profile, second.id);
    EXPECT_EQ(read_user_profiles()[0].last_binds_profile, second.id);
    EXPECT_FALSE(brindle_set_player_binds_profile(&handle, 0, 5));
    EXPECT_FALSE(brindle_set_player_binds_profile(&handle, 3, second.id));

    // A deleted binds profile: the user's remembered one when it exists, else the first,
    // which the user then remembers.
    context().settings.binds_profiles.pop_back();
    context().refresh_players();
    EXPECT_EQ(players()[0].binds_profile_id, first_binds);
    EXPECT_EQ(context().settings.user_profiles[0].last_binds_profile, first_binds);
    EXPECT_EQ(read_user_profiles()[0].last_binds_profile, first_binds);
    EXPECT_EQ(player_view_binds_profile(context(), 0)->id, first_binds);

    // The three ids it remembers are -1, so it has no binds profile of its own to offer. After the
    // switch it remembers the one the player uses.
    UserProfile other{55555555, "Other", -1, -1, -1};
    ASSERT_TRUE(save_user_profiles(other));
    context().settings.user_profiles.push_back(other);
    EXPECT_TRUE(brindle_set_player_user_profile(&handle, 0, other.id));
    EXPECT_EQ(players()[0].user_profile_id, other.id);
    EXPECT_EQ(context().settings.user_profiles[1].last_binds_profile, first_binds);
    // Labels count from 1, so index 0 reads Player 1.
    EXPECT_EQ(player_label(context(), 0), "Player 1: Other");
    EXPECT_FALSE(brindle_set_player_user_profile(&handle, 0, 1));
}

// Four players on one user profile with different binds and input settings: the
// steady state writes nothing, however often the buttons are asked.
TEST_F(LocalPlayers, SharedUserProfileWritesNothingInSteadyState)
{
    context().refresh_players();
    for (int i = 0; i < 3; ++i)
        context().add_local_player();
    const std::int32_t base_binds = context().settings.binds_profiles[0].id;
    // Player 0 keeps the defaults and the others get profiles of their own. The user profile has
    // room for one remembered binds id, so if a refresh copied every player's id into it, the four
    // would overwrite each other and the file would be written each time.
    for (int i = 1; i < 4; ++i) {
        context().settings.binds_profiles.push_back(make_binds(base_binds + i, "binds " + std::to_string(i)));
        InputSettingsProfile input;
        input.id = 100 + i;
        input.name = "input " + std::to_string(i);
        context().settings.input_settings_profiles.push_back(input);
        ASSERT_TRUE(brindle_set_player_binds_profile(&handle, i, base_binds + i));
        ASSERT_TRUE(brindle_set_player_input_settings(&handle, i, 100 + i));
    }
    const std::filesystem::path users = file(kUserProfilesFile);
    // Taken after the setup, whose changes do write the file.
    const ino_t before = inode_of(users);
    ASSERT_NE(before, 0u);
    for (int query = 0; query < 50; ++query) {
        for (int i = 0; i < 4; ++i) {
            brindle_player_button_down(&handle, i, 0);
            // Setting the id a player already has must not count as a change, even when the shared
            // user profile remembers another player's id.
            ASSERT_TRUE(brindle_set_player_binds_profile(&handle, i, players()[i].binds_profile_id));
        }
    }
    EXPECT_EQ(inode_of(users), before);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(players()[i].binds_profile_id, base_binds + i);
}

TEST_F(LocalPlayers, Readiness)
{
    std::string message;
    EXPECT_TRUE(context().check_players_ready(message));
    EXPECT_EQ(message, "Ready");
    // The check above has made the default player, so index 0 exists. Its binds id is then set to
    // 1 while the list holds only id 2, which the refresh has to mend.
    players()[0].binds_profile_id = 1;
    context().settings.binds_profiles.clear();
    context().settings.binds_profiles.push_back(make_binds(2, "b"));
    context().settings.user_profiles.clear();
    // The refresh repairs what it can: the user list gets a new default profile.
    EXPECT_TRUE(context().check_players_ready(message));

    // Static so that the lambda can read it without a capture, which lets the lambda convert to a
    // plain function pointer.
    static bool callback_answer = false;
    SessionCallbacks callbacks;
    callbacks.check_players = [](void*, SessionState&, std::string& text) {
        text = "not yet";
        return callback_answer;
    };
    brindle_set_session_callbacks(&handle, callbacks);
    // The players themselves are in order, so the refusal comes from the callback, and so does the
    // text.
    EXPECT_FALSE(context().check_players_ready(message));
    EXPECT_EQ(message, "not yet");
}

TEST(PlayerLabels, Texts)
{
    EXPECT_EQ(gamepad_label({2, 12}), "Gamepad 12");
    EXPECT_EQ(gamepad_label({1, 0}), "Mouse");
    EXPECT_EQ(gamepad_label({0, 0}), "Keyboard");
    // Has no players, so the label is just the index plus one: -1 gives Player 0 and 1 gives
    // Player 2.
    BrindleContext context;
    EXPECT_EQ(player_label(context, -1), "Player 0");
    EXPECT_EQ(player_label(context, 1), "Player 2");
    // Each draw picks one word, in the order of the arguments, so the same draws give the same
    // name each time.
    EXPECT_EQ(display_name_from_draws(0, 3, 0), "Brave Calm Anchor");
    EXPECT_EQ(display_name_from_draws(63, 63, 63), "Magic Brave Tower");
}

} // namespace
