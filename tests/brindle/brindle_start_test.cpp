/*
 * Drives start-up, the frame cap and the start-game entry through the flat brindle functions, then
 * checks the results in the BrindleContext behind the handle. The StartGame fixture makes the
 * handle and a call counter, but leaves registering the callback to the tests, because one of them
 * needs an empty handler table. Those tests then set session fields by hand to act as a local,
 * joined or hosting machine, and compare the returned message, the status text and the number of
 * calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "brindle/api/brindle.h"
#include "brindle/api/host_handler.h"
#include "brindle/core/brindle_context.h"
#include "brindle/settings/top_level_settings_file.h"
#include "brindle/support/data_folder.h"

namespace {

using FrameworkStart = brindle_test::DataFolderTest;

// With no data folder at all: the folders, the schema's defaults in the new top-level
// file, and the empty profile lists, in that order of start.
TEST_F(FrameworkStart, MissingDataRoot)
{
    // Checked first, so the folder and file found further down can only come from the start call.
    ASSERT_FALSE(std::filesystem::exists(data()));
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleStartConfig config;
    config.data_dir = data().string();
    EXPECT_TRUE(brindle_start(&handle, config));
    const BrindleContext& c = brindle_context_const(&handle);
    EXPECT_TRUE(std::filesystem::is_directory(file("ui_layouts")));
    EXPECT_TRUE(std::filesystem::is_regular_file(file(kTopLevelSettingsFile)));
    EXPECT_EQ(c.settings.top_level.get_string("brindle.video.window_mode", ""), "fullscreen");
    // Reads the file back and compares it with the store in memory, so the defaults must have been
    // saved as well as set.
    EXPECT_EQ(read_top_level_settings(), c.settings.top_level);
    EXPECT_TRUE(c.settings.user_profiles.empty());
    EXPECT_TRUE(c.settings.input_settings_profiles.empty());
    EXPECT_TRUE(c.settings.game_settings_profiles.empty());
    EXPECT_EQ(c.master_gain, 1.0f);
    EXPECT_EQ(c.page_mode, 0);
    // The second call checks that shutting down twice is harmless. The reference c stays usable
    // afterwards because the handle lives until the end of the test.
    brindle_shutdown(&handle);
    brindle_shutdown(&handle);
    EXPECT_EQ(c.ui_sounds, nullptr);
}

TEST_F(FrameworkStart, FrameCap)
{
    BrindleHandle handle;
    brindle_create(&handle);
    SettingsStore& store = brindle_context(&handle).settings.top_level;
    EXPECT_EQ(brindle_frame_cap(&handle), 0);
    // The cap is read from whatever type the setting holds: the text "144" gives 144, a negative
    // number gives 0, the float 59.9 is cut to 59 rather than rounded, and a vec2 gives 0 like a
    // key that was not set.
    store.set_string("brindle.video.frame_cap", "144");
    EXPECT_EQ(brindle_frame_cap(&handle), 144);
    store.set_string("brindle.video.frame_cap", "-5");
    EXPECT_EQ(brindle_frame_cap(&handle), 0);
    store.set_float("brindle.video.frame_cap", 59.9f);
    EXPECT_EQ(brindle_frame_cap(&handle), 59);
    store.set_int("brindle.video.frame_cap", 30);
    EXPECT_EQ(brindle_frame_cap(&handle), 30);
    store.set_vec2("brindle.video.frame_cap", 1, 2);
    EXPECT_EQ(brindle_frame_cap(&handle), 0);
}

struct StartCalls {
    int count = 0;
    // Starts at -1 so that the 0 passed to the callback can be told from no call at all.
    std::int32_t value = -1;
};

void record_start(void* user, std::int32_t value)
{
    auto* calls = static_cast<StartCalls*>(user);
    ++calls->count;
    calls->value = value;
}

class StartGame : public brindle_test::DataFolderTest {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so the data folder has to be prepared by
        // this explicit call.
        DataFolderTest::SetUp();
        brindle_create(&handle);
    }
    void register_start()
    {
        // The callback gets &calls back as its user pointer, so the counter has to live as long as
        // the handle can call it. Both are members of the fixture.
        const std::uint32_t id = brindle_add_handler(&handle, record_start, &calls);
        brindle_set_main_menu_handlers(&handle, {id, 0});
    }
    SessionState& session() { return brindle_context(&handle).session; }

    BrindleHandle handle;
    StartCalls calls;
};

TEST_F(StartGame, NoHandler)
{
    // A null callback is refused with id 0, so the start below still finds nothing to call.
    EXPECT_EQ(brindle_add_handler(&handle, nullptr, nullptr), 0u);
    std::string message;
    EXPECT_FALSE(brindle_start_game(&handle, message));
    EXPECT_EQ(message, "Cannot start game: no start callback registered");
    EXPECT_EQ(session().status_text, message);
}

TEST_F(StartGame, LocalGame)
{
    register_start();
    std::string message;
    EXPECT_TRUE(brindle_start_game(&handle, message));
    EXPECT_EQ(message, "Starting local game");
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.value, 0);
}

TEST_F(StartGame, JoinedMachineWaitsForTheHost)
{
    register_start();
    // In a session without hosting means a joined machine. It may enter only with both the phase
    // "in_game" and an endpoint: the phase alone still returns false and leaves the count at 0.
    session().in_session = true;
    std::string message;
    EXPECT_FALSE(brindle_start_game(&handle, message));
    EXPECT_EQ(message, "Waiting For Host To Start");
    EXPECT_EQ(session().status_text, message);
    session().descriptor.session_phase = "in_game";
    EXPECT_FALSE(brindle_start_game(&handle, message));
    EXPECT_EQ(calls.count, 0);
    session().descriptor.realtime_endpoint = "10.0.0.1:35355";
    EXPECT_TRUE(brindle_start_game(&handle, message));
    EXPECT_EQ(message, "Entering hosted game");
}

TEST_F(StartGame, HostAndNotReady)
{
    register_start();
    session().in_session = true;
    session().hosting = true;
    std::string message;
    // With no check_players callback set, the host starts at once, and the call itself moves the
    // phase to "in_game".
    EXPECT_TRUE(brindle_start_game(&handle, message));
    EXPECT_EQ(session().descriptor.session_phase, "in_game");
    EXPECT_EQ(message, "Starting hosted game");

    SessionCallbacks callbacks;
    callbacks.check_players = [](void*, SessionState&, std::string& text) {
        text = "waiting for player 2";
        return false;
    };
    brindle_set_session_callbacks(&handle, callbacks);
    // A marker: the refusing check's text must reach only the message, unlike the other refusals,
    // which also write the status text. The count of 1 below is left from the first start.
    session().status_text = "before";
    EXPECT_FALSE(brindle_start_game(&handle, message));
    EXPECT_EQ(message, "waiting for player 2");
    EXPECT_EQ(session().status_text, "before");
    EXPECT_EQ(calls.count, 1);
    // Passes the status text itself as the output string, so the message and the session field are
    // the same object during the call.
    EXPECT_TRUE(brindle_start_game(&handle, session().status_text) == false);
}

TEST_F(StartGame, SessionPhaseAndLock)
{
    // Both setters return whether something changed: an empty phase is refused, and setting the
    // same value again gives false.
    EXPECT_FALSE(brindle_set_session_phase(&handle, ""));
    EXPECT_TRUE(brindle_set_session_phase(&handle, "in_game"));
    EXPECT_FALSE(brindle_set_session_phase(&handle, "in_game"));
    EXPECT_TRUE(brindle_set_players_locked(&handle, true));
    EXPECT_FALSE(brindle_set_players_locked(&handle, true));
}

} // namespace
