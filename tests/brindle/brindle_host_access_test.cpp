#include "brindle/brindle.h"
#include "brindle/brindle_context.h"

#include <gtest/gtest.h>

#include "brindle/input/input_snapshot.h"
#include "brindle/players/local_player.h"
#include "brindle/settings/game_settings_profile.h"
#include "brindle/settings/settings_store.h"
#include "brindle/settings/user_profile.h"

namespace {

// A created framework, never started: no file is read or written.
class HostAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        brindle_create(&handle_);
        context_ = &brindle_context(handle_);
    }

    BrindleHandle handle_;
    BrindleContext* context_ = nullptr;
};

TEST_F(HostAccessTest, TopLevelSettingsAreTheContextsStore)
{
    brindle_top_level_settings(&handle_).set_int("host.test.value", 7);
    const BrindleHandle& read_only = handle_;
    EXPECT_EQ(brindle_top_level_settings(&read_only).get_int("host.test.value", 0), 7);
    EXPECT_EQ(context_->settings.top_level.get_int("host.test.value", 0), 7);
    EXPECT_EQ(&brindle_input_snapshot(&handle_), &context_->input_devices.snapshot);
}

TEST_F(HostAccessTest, PlayersAndTheirProfiles)
{
    context_->settings.user_profiles = {UserProfile{4, "one", -1, -1, 9}};
    GameSettingsProfile chosen;
    chosen.id = 9;
    GameSettingsProfile other;
    other.id = 3;
    context_->settings.game_settings_profiles = {other, chosen};
    LocalPlayer player;
    player.user_profile_id = 4;
    context_->session.players = {player, LocalPlayer{}};

    EXPECT_EQ(brindle_local_player_count(&handle_), 2);
    EXPECT_EQ(brindle_local_player(&handle_, 0), &context_->session.players[0]);
    EXPECT_EQ(brindle_local_player(&handle_, 2), nullptr);
    EXPECT_EQ(brindle_player_user_profile(&handle_, 0), &context_->settings.user_profiles[0]);
    EXPECT_EQ(brindle_player_game_settings(&handle_, 0), &context_->settings.game_settings_profiles[1]);
    // The second player names no user profile; the last game settings of a user that
    // names none stored gives none either.
    EXPECT_EQ(brindle_player_game_settings(&handle_, 1), nullptr);
    context_->settings.user_profiles[0].last_game_settings = 5;
    EXPECT_EQ(brindle_player_game_settings(&handle_, 0), nullptr);

    brindle_set_host_owns_inputs(&handle_, true);
    EXPECT_TRUE(context_->local_players.host_owns_inputs);
    brindle_set_host_owns_inputs(&handle_, false);
    EXPECT_FALSE(context_->local_players.host_owns_inputs);
}

} // namespace
