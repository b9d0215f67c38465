/*
 * Tests the pages on which a local player picks a user profile, a binds profile, input settings or
 * input devices from a list shown three rows at a time. The fixture fills the settings with lists
 * of three, four and seven entries and gives the first player one of each, then opens a chooser on
 * top of another page. The tests read the labels, helps and links of the widgets, press buttons or
 * call the row handler, and check the player's data and which page is on top. Picking a profile
 * closes the chooser, while picking a device leaves it open.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "brindle/pages/players/player_chooser_pages.h"
#include "brindle/pages/support/builtin_page_host.h"

namespace {

constexpr std::uint32_t kChooserBelow = 0x7fff0;

class PlayerChooserPages : public brindle_test::BuiltinPageHost {
protected:
    void SetUp() override
    {
        BuiltinPageHost::SetUp();
        add_page(kChooserBelow);
        ctx().refresh_players();
        // With three rows a page the lists below fill one, two and three pages: 3 entries, 4 and
        // 7. The -1 entries are profiles that remember nothing yet.
        ctx().settings.user_profiles = {
            {30000001, "Ada", -1, -1, -1}, {30000002, "Bo", -1, -1, -1}, {30000003, "Cy", -1, -1, -1}};
        ctx().settings.binds_profiles.clear();
        for (std::int32_t i = 0; i < 4; ++i)
            ctx().settings.binds_profiles.emplace_back(31000001 + i, "Binds " + std::to_string(i + 1));
        ctx().settings.input_settings_profiles.clear();
        for (std::int32_t i = 0; i < 7; ++i) {
            InputSettingsProfile profile;
            profile.id = 32000001 + i;
            profile.name = "Tuning " + std::to_string(i + 1);
            ctx().settings.input_settings_profiles.push_back(profile);
        }
        // The player starts with Bo, Binds 3, Tuning 1 and the keyboard; the "Current" helps
        // expected in the tests follow from these ids.
        ctx().session.players[0] = {30000002, 31000003, 32000001, false, {{kInputSourceKeyboard, 0}}};
        ctx().refresh_players();
    }
    // Opens the chooser above another page, so that a pop shows.
    void open_chooser(std::uint32_t page, std::int32_t player)
    {
        open(kChooserBelow, 0);
        // The player is passed as an index from 0, so 0 shows as "Player 1".
        ASSERT_TRUE(push_page_with_arg(ctx().pages, page, player));
        frame();
    }
    std::vector<std::uint8_t> slot_kinds()
    {
        return {widget(2620).kind, widget(2621).kind, widget(2622).kind};
    }
    // Label and help of each row in use. A row of kind 0 is an empty slot and is left out, so a
    // short last page gives a shorter list.
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (std::uint32_t id = 2620; id < 2623; ++id)
            if (widget(id).kind != 0)
                out.push_back(label(id) + " | " + help(id));
        return out;
    }
};

TEST_F(PlayerChooserPages, ListsPageByThreeWithTheirHelps)
{
    struct Case {
        std::uint32_t page;
        std::string title;
        std::string page_label;
        std::vector<std::string> rows;
        bool next;
    };
    // The mark for the current entry is on another row in each list: second, third and first.
    const std::vector<Case> cases = {
        {kUserProfileChooserPage,
         "Choose User Profile",
         "Page 1 / 1",
         {"Ada | Select for this player.", "Bo | Current user profile.", "Cy | Select for this player."},
         false},
        {kBindsProfileChooserPage,
         "Choose Binds Profile",
         "Page 1 / 2",
         {"Binds 1 | Select for this player.", "Binds 2 | Select for this player.",
          "Binds 3 | Current binds profile."},
         true},
        {kInputSettingsChooserPage,
         "Choose Input Settings",
         "Page 1 / 3",
         {"Tuning 1 | Current input settings.", "Tuning 2 | Select for this player.",
          "Tuning 3 | Select for this player."},
         true},
    };
    for (const Case& c : cases) {
        open_chooser(c.page, 0);
        // The list of ids is the same for every chooser; an arrow that is not needed stays in it
        // with kind 0 and an empty label.
        EXPECT_EQ(ids(), (std::vector<std::uint32_t>{2600, 2601, 2603, 2604, 2605, 2620, 2621, 2622, 2630}));
        EXPECT_EQ(label(2600), c.title);
        EXPECT_EQ(label(2601), "Player 1: Bo");
        EXPECT_EQ(label(2603), c.page_label);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(ui().focus, 2620u);
        EXPECT_EQ(widget(2604).kind, 0);
        EXPECT_EQ(label(2604), "");
        EXPECT_EQ(widget(2605).kind, c.next ? 1 : 0);
        EXPECT_EQ(label(2605), c.next ? ">" : "");
        // On the first page there is no arrow back, so up from the first row leads nowhere.
        EXPECT_EQ(widget(2620).nav_up, 0u);
        EXPECT_EQ(widget(2622).nav_down, 2630u);
        EXPECT_EQ(widget(2630).nav_up, 2622u);
        EXPECT_EQ(widget(2605).nav_left, 0u);
        // The link between the arrows is there only when the arrow it leads to is shown.
        EXPECT_EQ(widget(2604).nav_right, c.next ? 2605u : 0u);
    }
}

TEST_F(PlayerChooserPages, RightOnARowTurnsToTheSecondPage)
{
    open_chooser(kBindsProfileChooserPage, 0);
    press("right");
    EXPECT_EQ(label(2603), "Page 2 / 2");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Binds 4 | Select for this player."}));
    // One of four entries is left for the second page, so two slots are empty.
    EXPECT_EQ(slot_kinds(), (std::vector<std::uint8_t>{6, 0, 0}));
    EXPECT_EQ(label(2604), "<");
    EXPECT_EQ(widget(2605).kind, 0);
    EXPECT_EQ(widget(2620).nav_up, 2604u);
    // The row hands over its index in the whole list, not on the page: page 1 times 3 plus row 0
    // is 3.
    EXPECT_EQ(widget(2620).on_activate.value, 3);
    press("up");
    EXPECT_EQ(ui().focus, 2604u);
}

TEST_F(PlayerChooserPages, TriggersTurnSevenItemsAndRefuseBeforeTheFirst)
{
    open_chooser(kInputSettingsChooserPage, 0);
    // Empties the list of sounds from opening the page, so the next call returns just what the
    // refused turn played.
    take_sounds();
    press("previous_tab");
    EXPECT_EQ(take_sounds(), (std::vector<std::string>{"base:ui_cant"}));
    EXPECT_EQ(label(2603), "Page 1 / 3");
    press("next_tab");
    EXPECT_EQ(label(2603), "Page 2 / 3");
    press("next_tab");
    // One press more than there are pages; the third page stays.
    press("next_tab");
    EXPECT_EQ(label(2603), "Page 3 / 3");
    // Page index 2 starts at entry 6, the seventh and last.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Tuning 7 | Select for this player."}));
}

// Works on a bare state without an open page. The count is rounded up, 4 entries making 2 pages,
// and an empty list still has one.
TEST_F(PlayerChooserPages, RepagingCountsThreeAPage)
{
    PlayerChooserPageState state;
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {0, "Page 1 / 1"}, {3, "Page 1 / 1"}, {4, "Page 1 / 2"}, {7, "Page 1 / 3"}};
    for (const auto& [n, page_label] : cases) {
        state.page = 0;
        repage_player_chooser(state, n);
        EXPECT_EQ(state.page_label, page_label) << n;
    }
    // A page past the end, as when a list has become shorter, is brought back to the last one.
    state.page = 5;
    repage_player_chooser(state, 4);
    EXPECT_EQ(state.page_label, "Page 2 / 2");
}

TEST_F(PlayerChooserPages, ChoosingAProfileGivesItAndPops)
{
    struct Case {
        std::uint32_t page;
        std::int32_t row;
    };
    // Cy, then its binds and tuning; Ada, who remembers none; Cy again.
    for (const Case c : {Case{kUserProfileChooserPage, 2}, Case{kBindsProfileChooserPage, 1},
                         Case{kInputSettingsChooserPage, 1}, Case{kUserProfileChooserPage, 0},
                         Case{kUserProfileChooserPage, 2}}) {
        open_chooser(c.page, 0);
        // The handler is taken from the first row and called with an index of choice, which allows
        // indexes that no row on the page has.
        const std::uint32_t choose = widget(2620).on_activate.arg;
        // 14 is beyond the end of each list and -1 before the start; both have to leave the
        // chooser open.
        call(choose, 3 + 4 + 7); // past every list
        call(choose, -1);
        EXPECT_EQ(top(), c.page);
        call(choose, c.row);
        EXPECT_EQ(top(), kChooserBelow);
        // Row 0 is picked in Ada's case alone.
        if (c.row == 0) {
            EXPECT_EQ(ctx().session.players[0].binds_profile_id, 31000001);
            EXPECT_EQ(ctx().session.players[0].input_settings_profile_id, 32000001);
        }
    }
    const LocalPlayer& player = ctx().session.players[0];
    EXPECT_EQ(player.user_profile_id, 30000003);
    EXPECT_EQ(player.binds_profile_id, 31000002);
    EXPECT_EQ(player.input_settings_profile_id, 32000002);

    // Choosing the current one again still pops.
    open_chooser(kUserProfileChooserPage, 0);
    EXPECT_EQ(help(2622), "Current user profile.");
    // The focus starts on the first row, so two steps down reach Cy, who is already the current
    // one.
    press("down");
    press("down");
    press("confirm");
    EXPECT_EQ(top(), kChooserBelow);
}

TEST_F(PlayerChooserPages, AMissingPlayerHasNoHelpsAndChoosesNothing)
{
    for (const std::uint32_t page : {kUserProfileChooserPage, kInputDevicesChooserPage}) {
        // Index 4 has no player behind it; the heading still counts from 1 but shows no profile
        // name.
        open_chooser(page, 4);
        EXPECT_EQ(label(2601), "Player 5");
        EXPECT_EQ(help(2620), "");
        EXPECT_EQ(help(2621), "");
        // A copy of the whole list, so that a change to any player would be noticed, not just to
        // the one asked for.
        const std::vector<LocalPlayer> before = ctx().session.players;
        press("confirm");
        EXPECT_EQ(top(), page);
        EXPECT_EQ(ctx().session.players, before);
    }
}

TEST_F(PlayerChooserPages, DevicesToggleAndThePageStays)
{
    // The gamepad part of SDL has to run before a virtual pad can be attached.
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_GAMEPAD)) << SDL_GetError();
    SDL_VirtualJoystickDesc desc;
    // Clears the description and fills in its version, so it has to come before the other fields
    // are set.
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
    desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    desc.name = "Chooser Pad";
    const SDL_JoystickID pad = SDL_AttachVirtualJoystick(&desc);
    ASSERT_NE(pad, 0u) << SDL_GetError();
    // Reported by a direct call, so the test does not depend on SDL events being handled.
    ctx().on_gamepad_added(static_cast<std::int32_t>(pad));
    ctx().session.players[0].inputs = {{kInputSourceKeyboard, 0}};

    open_chooser(kInputDevicesChooserPage, 0);
    const std::string gamepad = "Gamepad " + std::to_string(pad);
    EXPECT_EQ(label(2600), "Assign Input Devices");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Keyboard | Assigned. Select to remove.",
                                                "Mouse | Not assigned. Select to add.",
                                                gamepad + " | Not assigned. Select to add."}));
    press("down");
    press("confirm");
    EXPECT_EQ(top(), kInputDevicesChooserPage);
    EXPECT_EQ(help(2621), "Assigned. Select to remove.");
    // From the mouse row one step down adds the gamepad, then two steps up reach the keyboard and
    // confirm removes it.
    press("down");
    press("confirm");
    press("up");
    press("up");
    press("confirm");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Keyboard | Not assigned. Select to add.",
                                                "Mouse | Assigned. Select to remove.",
                                                gamepad + " | Assigned. Select to remove."}));
    // The keyboard is gone and the rest stand in the order in which they were added, mouse before
    // gamepad.
    EXPECT_EQ(ctx().session.players[0].inputs,
              (std::vector<InputSource>{{kInputSourceMouse, 0},
                                        {kInputSourceGamepad, static_cast<std::int32_t>(pad)}}));
    EXPECT_EQ(top(), kInputDevicesChooserPage);

    // Undone in the reverse order of the set-up: the page and the list of open gamepads go while
    // the pad and the SDL subsystem are still there.
    clear_page_stack(ctx().pages);
    ctx().input_devices.open_gamepads.clear();
    SDL_DetachVirtualJoystick(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
}

} // namespace
