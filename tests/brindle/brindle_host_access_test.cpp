/*
 * Checks the functions through which a host reads and changes a framework's settings, players and
 * profiles. Each test fills the context directly, calls the public function on the handle, and
 * compares the result with the context's own objects, often by address to show that no copy was
 * made. Lookups go from a player index to a profile id and then to the stored profile, and give
 * null when a link in that chain is missing. One fixture stays in memory; the other adds a data
 * folder for saving.
 */
#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"

#include <gtest/gtest.h>

#include "brindle/api/game_settings_profile.h"
#include "brindle/api/input_settings_profile.h"
#include "brindle/api/input_snapshot.h"
#include "brindle/api/local_player.h"
#include "brindle/api/settings_store.h"
#include "brindle/api/user_profile.h"
#include "brindle/input/input_settings_file.h"
#include "brindle/support/data_folder.h"

namespace {

// A created framework, never started: no file is read or written.
class HostAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        brindle_create(&handle_);
        // Borrowed from handle_ and valid only after brindle_create; a second create on the handle
        // would replace the context and leave this pointer stale.
        context_ = &brindle_context(handle_);
    }

    BrindleHandle handle_;
    BrindleContext* context_ = nullptr;
};

TEST_F(HostAccessTest, TopLevelSettingsAreTheContextsStore)
{
    brindle_top_level_settings(&handle_).set_int("host.test.value", 7);
    // Reading through a const reference selects the const overload, which must reach the same
    // store that the write above changed.
    const BrindleHandle& read_only = handle_;
    EXPECT_EQ(brindle_top_level_settings(&read_only).get_int("host.test.value", 0), 7);
    EXPECT_EQ(context_->settings.top_level.get_int("host.test.value", 0), 7);
    EXPECT_EQ(&brindle_input_snapshot(&handle_), &context_->input_devices.snapshot);
}

TEST_F(HostAccessTest, PlayersAndTheirProfiles)
{
    // The final 9 is the user's last_game_settings, the id that the game settings lookup follows.
    context_->settings.user_profiles = {UserProfile{4, "one", -1, -1, 9}};
    GameSettingsProfile chosen;
    chosen.id = 9;
    GameSettingsProfile other;
    other.id = 3;
    // The wanted profile sits second, so a lookup that took the first entry, or used the id as an
    // index, would fail.
    context_->settings.game_settings_profiles = {other, chosen};
    LocalPlayer player;
    player.user_profile_id = 4;
    context_->session.players = {player, LocalPlayer{}};

    EXPECT_EQ(brindle_local_player_count(&handle_), 2);
    EXPECT_EQ(brindle_local_player(&handle_, 0), &context_->session.players[0]);
    // With two players, index 2 is the first one past the end.
    EXPECT_EQ(brindle_local_player(&handle_, 2), nullptr);
    EXPECT_EQ(brindle_player_user_profile(&handle_, 0), &context_->settings.user_profiles[0]);
    // Player 0 names user 4, whose last game settings are 9, and id 9 is stored at index 1.
    EXPECT_EQ(brindle_player_game_settings(&handle_, 0), &context_->settings.game_settings_profiles[1]);
    // The second player names no user profile; the last game settings of a user that
    // names none stored gives none either.
    EXPECT_EQ(brindle_player_game_settings(&handle_, 1), nullptr);
    // No stored profile has id 5, and the result is null instead of some other profile.
    context_->settings.user_profiles[0].last_game_settings = 5;
    EXPECT_EQ(brindle_player_game_settings(&handle_, 0), nullptr);

    brindle_set_host_owns_inputs(&handle_, true);
    EXPECT_TRUE(context_->local_players.host_owns_inputs);
    brindle_set_host_owns_inputs(&handle_, false);
    EXPECT_FALSE(context_->local_players.host_owns_inputs);
}

// A created framework over a fresh data folder, for the calls that write files.
class HostAccessFileTest : public brindle_test::DataFolderTest {
protected:
    void SetUp() override
    {
        // This override hides the base SetUp, so it has to be called explicitly, and first, to
        // have the data folder ready before the framework is created.
        DataFolderTest::SetUp();
        brindle_create(&handle_);
        context_ = &brindle_context(handle_);
    }

    BrindleHandle handle_;
    BrindleContext* context_ = nullptr;
};

TEST_F(HostAccessFileTest, SavingAPlayersInputSettingsWritesItsProfileAsItStands)
{
    InputSettingsProfile tuning;
    tuning.id = 12;
    tuning.name = "tuning";
    InputSettingsProfile unnamed;
    unnamed.id = 13;
    context_->settings.input_settings_profiles = {tuning, unnamed};
    LocalPlayer first;
    first.input_settings_profile_id = 12;
    LocalPlayer second;
    second.input_settings_profile_id = 13;
    // Id 14 is in no loaded profile, so this player exists but its profile cannot be found.
    LocalPlayer third;
    third.input_settings_profile_id = 14;
    context_->session.players = {first, second, third};

    // The call returns a pointer to the loaded profile, so this changes it in memory; the save
    // below writes that state to the file.
    brindle_player_input_settings(&handle_, 0)->mouse_sensitivity = 2.5f;
    ASSERT_TRUE(brindle_save_player_input_settings(&handle_, 0));
    // Reads the profile back from disk by id, so the comparison covers every stored field, not
    // just the one changed.
    const InputSettingsProfile stored = get_input_settings_profile(12);
    EXPECT_EQ(stored, context_->settings.input_settings_profiles[0]);
    EXPECT_EQ(stored.mouse_sensitivity, 2.5f);

    // A profile the file refuses (no name), a profile not loaded, a player not there.
    EXPECT_FALSE(brindle_save_player_input_settings(&handle_, 1));
    EXPECT_FALSE(brindle_save_player_input_settings(&handle_, 2));
    EXPECT_FALSE(brindle_save_player_input_settings(&handle_, 3));
    // The three refused saves added nothing: only profile 12 is in the file.
    EXPECT_EQ(parse_input_settings().size(), 1u);
}

} // namespace
