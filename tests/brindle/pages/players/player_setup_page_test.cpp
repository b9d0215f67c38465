/*
 * Drives the player setup page through a test host and checks its widgets, focus links and
 * handlers. Each test shapes the session's player list, pushes the setup page with a player index
 * as its argument, and draws a frame so that widgets exist to be read. Handlers are then run
 * through key presses or called directly by the id in a widget's action. The direct calls let a
 * test change the session between the build of a button and its use, which a key press after a
 * redraw could not show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/pages/players/player_chooser_pages.h"
#include "brindle/pages/players/player_setup_page.h"
#include "brindle/pages/support/builtin_page_host.h"

namespace {

// A plain page that lies under the setup page, so a test can tell that the setup page popped
// itself: top() is then this id.
constexpr std::uint32_t kSetupBelow = 0x7fff1;

class PlayerSetupPage : public brindle_test::BuiltinPageHost {
protected:
    void SetUp() override
    {
        BuiltinPageHost::SetUp();
        add_page(kSetupBelow);
        ctx().refresh_players();
    }
    // The refresh has to follow the resize, so that the session's derived player data matches the
    // new count before a page is built from it.
    void players(std::size_t count)
    {
        ctx().session.players.resize(count);
        ctx().refresh_players();
    }
    void open_setup(std::int32_t player)
    {
        open(kSetupBelow, 0);
        // A failed ASSERT leaves this helper but not the test that called it, so later checks in
        // the test would still run.
        ASSERT_TRUE(push_page_with_arg(ctx().pages, kPlayerSetupPage, player));
        frame();
    }
    std::vector<std::string> row_helps() { return {help(2520), help(2521), help(2522), help(2523)}; }
};

TEST_F(PlayerSetupPage, OnePlayerHasNoRemoveButton)
{
    // Two inputs are assigned here so that the help of row 2523 must read "Assigned devices: 2".
    ctx().session.players[0].inputs = {{kInputSourceKeyboard, 0}, {kInputSourceMouse, 0}};
    open_setup(0);
    // With one player the list goes from 2504 straight to 2520: id 2524, the remove button, is not
    // built at all.
    EXPECT_EQ(ids(),
              (std::vector<std::uint32_t>{2500, 2501, 2502, 2503, 2504, 2520, 2521, 2522, 2523, 2530}));
    EXPECT_EQ(label(2500), "Player 1: " + ctx().player_user_profile(0)->name);
    EXPECT_EQ(label(2501), "Player setup");
    EXPECT_EQ(label(2502), "Page 1 / 1");
    EXPECT_EQ((std::vector<std::string>{label(2520), label(2521), label(2522), label(2523), label(2530)}),
              (std::vector<std::string>{"User Profile", "Binds Profile", "Input Settings", "Input Devices",
                                        "Back"}));
    EXPECT_EQ(row_helps(), (std::vector<std::string>{
                               ctx().player_user_profile(0)->name, ctx().player_binds_profile(0)->name,
                               ctx().player_input_settings(0)->name, "Assigned devices: 2"}));
    EXPECT_EQ(ui().focus, 2520u);
    EXPECT_EQ(widget(2523).nav_down, 2530u);
    EXPECT_EQ(widget(2530).nav_up, 2523u);
    EXPECT_TRUE(widget(2520).on_left.empty());
    press("up");
    EXPECT_EQ(ui().focus, 2520u);
    // Empties the recorded sounds, so the next check sees just what next_tab plays on a page with
    // nothing to turn to.
    take_sounds();
    press("next_tab");
    EXPECT_EQ(take_sounds(), (std::vector<std::string>{"base:ui_cant"}));
    EXPECT_EQ(label(2502), "Page 1 / 1");
}

TEST_F(PlayerSetupPage, EachRowOpensItsChooserForThePlayer)
{
    players(2);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases = {
        {2520, kUserProfileChooserPage},
        {2521, kBindsProfileChooserPage},
        {2522, kInputSettingsChooserPage},
        {2523, kInputDevicesChooserPage},
    };
    for (const auto& [row, chooser] : cases) {
        // Opened again for each row, because the handler leaves a chooser on top of the setup
        // page.
        open_setup(1);
        // The value passed is 0, yet the chooser gets argument 1: the player comes from the setup
        // page's own argument, not from the action.
        call(widget(row).on_activate.arg, 0);
        EXPECT_EQ(top(), chooser);
        EXPECT_EQ(top_arg(), 1);
    }
}

TEST_F(PlayerSetupPage, TwoPlayersRemoveOneAndPop)
{
    players(2);
    open_setup(1);
    EXPECT_EQ(ctx().session.selected_player, 1);
    const Widget& remove = widget(2524);
    EXPECT_EQ(label(2524), "Remove Player");
    EXPECT_EQ(help(2524), "Remove this local player.");
    EXPECT_EQ(remove.layout_slot, 403u);
    EXPECT_EQ(remove.bg_color, (PageColour{74, 26, 30, 255}));
    EXPECT_EQ(remove.focus_color, (PageColour{255, 120, 120, 255}));
    // The remove button sits above the first row, so the links 2524 down to 2520 and 2520 up to
    // 2524 have to agree.
    EXPECT_EQ(remove.nav_down, 2520u);
    EXPECT_EQ(widget(2520).nav_up, 2524u);
    EXPECT_EQ(ui().focus, 2524u);
    press("down");
    EXPECT_EQ(ui().focus, 2520u);
    press("up");
    press("confirm");
    EXPECT_EQ(top(), kSetupBelow);
    EXPECT_EQ(ctx().session.players.size(), 1u);
}

TEST_F(PlayerSetupPage, LockedPlayersGreyTheRemoveButton)
{
    players(2);
    // Set before the page opens, so the first build already sees the lock.
    ctx().session.players_locked = true;
    open_setup(0);
    EXPECT_EQ(label(2501), "Player changes locked while game is running");
    const Widget& remove = widget(2524);
    EXPECT_EQ(help(2524), "Player changes locked while game is running.");
    EXPECT_EQ(remove.bg_color, (PageColour{30, 30, 36, 255}));
    EXPECT_EQ(remove.text_color, (PageColour{150, 150, 165, 255}));
    EXPECT_EQ(remove.focus_color, (PageColour{120, 120, 135, 255}));
    // Without an action the button can still take focus, but confirm plays the refusal sound and
    // leaves the page in place.
    EXPECT_TRUE(remove.on_activate.empty());
    ASSERT_EQ(ui().focus, 2524u);
    take_sounds();
    press("confirm");
    EXPECT_EQ(take_sounds(), (std::vector<std::string>{"base:ui_cant"}));
    EXPECT_EQ(top(), kPlayerSetupPage);

    // The lock came after the build: the handler says so and keeps the page.
    ctx().session.players_locked = false;
    frame();
    // The handler id is taken from an unlocked build. No frame runs after the lock returns, so the
    // handler itself has to check it.
    const std::uint32_t handler = widget(2524).on_activate.arg;
    ctx().session.players_locked = true;
    call(handler, 0);
    EXPECT_EQ(ctx().session.status_text, "Player changes locked while game is running");
    EXPECT_EQ(top(), kPlayerSetupPage);
    EXPECT_EQ(ctx().session.players.size(), 2u);
}

TEST_F(PlayerSetupPage, RemovingTheOnlyPlayerIsRefusedButPops)
{
    players(2);
    open_setup(0);
    const std::uint32_t handler = widget(2524).on_activate.arg;
    // Shrinks the list after the button was built for two players, which is how the handler can
    // meet a single player. Unlike the lock, this refusal still pops the page.
    players(1);
    call(handler, 0);
    EXPECT_EQ(top(), kSetupBelow);
    EXPECT_EQ(ctx().session.players.size(), 1u);
    EXPECT_EQ(notes(), (std::vector<std::string>{"At least one local player is required"}));
}

TEST_F(PlayerSetupPage, APlayerPastTheListShowsMissing)
{
    // The index counts from 0 and the title from 1, so index 5 gives "Player 6". The session holds
    // one player here, so the profile lookups find nothing.
    open_setup(5);
    EXPECT_EQ(label(2500), "Player 6");
    EXPECT_EQ(row_helps(),
              (std::vector<std::string>{"Missing", "Missing", "Missing", "Assigned devices: 0"}));
    EXPECT_EQ(profile_name_or_missing<UserProfile>(nullptr), "Missing");
    call(widget(2521).on_activate.arg, 0);
    EXPECT_EQ(top(), kBindsProfileChooserPage);
}

} // namespace
