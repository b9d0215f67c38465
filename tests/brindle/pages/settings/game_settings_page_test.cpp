/*
 * Tests the game settings page against a fake game reached through the session callbacks. Each
 * frame can ask the fake for its entries, and a step on a row goes through the page's handler to
 * the fake's setter, which logs the request. The fake does not store the chosen option, so what a
 * row shows next still comes from the entries the test supplied. The cases cover paging, wrapping
 * steps, host-only rows, refusals and a lacking provider or setter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/pages/settings/game_settings_page.h"
#include "brindle/pages/support/builtin_page_host.h"

namespace {

// What the fake game reports and what it was asked.
struct FakeLobby {
    std::vector<GameSettingEntry> entries;
    // What the setter answers. The request is logged either way, so a test can tell a change the
    // game refused from one the page held back.
    bool accept = true;
    std::int32_t asked = 0;
    std::vector<std::string> sets; // "key tag index"
};

void fake_game_settings(void* user, SessionState&, std::vector<GameSettingEntry>& entries)
{
    auto& lobby = *static_cast<FakeLobby*>(user);
    ++lobby.asked;
    // The page has to hand over an empty list on each call, or entries from an earlier frame would
    // pile up.
    EXPECT_TRUE(entries.empty());
    // Copied from the fake, so a test can change lobby.entries while the page is open and see the
    // result after the next frame.
    entries = lobby.entries;
}

bool fake_set_game_setting(void* user, SessionState&, const char* key, std::int32_t tag, std::int32_t option)
{
    auto& lobby = *static_cast<FakeLobby*>(user);
    lobby.sets.push_back(std::string(key) + " " + std::to_string(tag) + " " + std::to_string(option));
    return lobby.accept;
}

// The tag is 100 + i, so a logged "lobby.key1 101 0" proves that key and tag came from the same
// entry. The current option is taken unchecked, which lets tests pass one outside the list.
GameSettingEntry lobby_entry(std::int32_t i, std::size_t options, std::int32_t current,
                             bool host_owned = false)
{
    GameSettingEntry entry;
    entry.key = "lobby.key" + std::to_string(i);
    entry.label = "Setting " + std::to_string(i);
    entry.description = "About " + std::to_string(i);
    for (std::size_t k = 0; k < options; ++k)
        entry.options.push_back({"v" + std::to_string(k), "Option " + std::to_string(k), ""});
    entry.current_option = current;
    entry.tag = 100 + i;
    entry.host_owned = host_owned;
    return entry;
}

class GameSettingsPage : public brindle_test::BuiltinPageHost {
protected:
    void SetUp() override
    {
        // The base has to run first, since it sets up the context that receives the callbacks.
        BuiltinPageHost::SetUp();
        SessionCallbacks callbacks;
        // The callbacks get the fixture's own lobby, so edits made in a test reach the provider
        // without registering it again.
        callbacks.user = &lobby;
        callbacks.game_settings = fake_game_settings;
        callbacks.set_game_setting = fake_set_game_setting;
        ctx().session_callbacks = callbacks;
    }
    // Runs the row's left or right step.
    void step(std::uint32_t row, bool right)
    {
        const PageAction& a = right ? widget(row).on_right : widget(row).on_left;
        ASSERT_EQ(a.type, 10);
        call(a.arg, a.value);
    }
    std::vector<std::string> row_labels()
    {
        std::vector<std::string> out;
        // A page has four row slots. A slot without an entry has kind 0 and is skipped, so the
        // result's length is the number of rows shown.
        for (std::uint32_t id = 2820; id < 2824; ++id)
            if (widget(id).kind != 0)
                out.push_back(label(id));
        return out;
    }

    FakeLobby lobby;
};

TEST_F(GameSettingsPage, NineEntriesOnThreePages)
{
    // Nine entries at four to a page make three pages of 4, 4 and 1.
    for (std::int32_t i = 0; i < 9; ++i)
        lobby.entries.push_back(lobby_entry(i, 2, 0));
    open(kGameSettingsPage);
    EXPECT_EQ(ids(),
              (std::vector<std::uint32_t>{2800, 2801, 2802, 2803, 2804, 2820, 2821, 2822, 2823, 2830}));
    EXPECT_EQ(label(2800), "Game Settings");
    EXPECT_EQ(label(2801), "Game settings are provided by the game");
    EXPECT_EQ(label(2802), "Page 1 / 3");
    // On the first page the back arrow keeps its id but has kind 0. The first row's way up
    // therefore leads to the forward arrow, and on the last page to the back arrow instead.
    EXPECT_EQ(widget(2803).kind, 0);
    EXPECT_EQ(label(2803), "");
    EXPECT_EQ(widget(2804).kind, 1);
    EXPECT_EQ(label(2804), ">");
    EXPECT_EQ(widget(2820).kind, 4);
    EXPECT_EQ(help(2820), "About 0");
    EXPECT_EQ(detail(2820), "Option 0");
    EXPECT_EQ(widget(2820).nav_up, 2804u);
    EXPECT_EQ(widget(2823).nav_down, 2830u);
    EXPECT_EQ(widget(2830).nav_up, 2823u);
    EXPECT_EQ(widget(2804).nav_down, 2820u);
    EXPECT_EQ(widget(2804).nav_left, 0u);
    EXPECT_TRUE(widget(2820).on_activate.empty());
    EXPECT_EQ(ui().focus, 2820u);
    press("up");
    EXPECT_EQ(ui().focus, 2804u);
    press("confirm");
    EXPECT_EQ(label(2802), "Page 2 / 3");
    EXPECT_EQ(row_labels(), (std::vector<std::string>{"Setting 4", "Setting 5", "Setting 6", "Setting 7"}));
    EXPECT_EQ(widget(2803).kind, 1);
    EXPECT_EQ(widget(2803).nav_right, 2804u);
    press("next_tab");
    EXPECT_EQ(label(2802), "Page 3 / 3");
    EXPECT_EQ(row_labels(), (std::vector<std::string>{"Setting 8"}));
    EXPECT_EQ(widget(2821).kind, 0);
    EXPECT_EQ(widget(2820).nav_up, 2803u);
    // The value packs the entry's index in the whole list and the step: entry 8 forward is 8 * 10
    // + 1 = 81. Back is 8 * 10 + 9 = 89, the last digit 9 meaning one step down.
    EXPECT_EQ(widget(2820).on_right.value, 81);
    EXPECT_EQ(widget(2820).on_left.value, 89);
    // The list shrinks: the page is clamped.
    lobby.entries.resize(3);
    frame();
    EXPECT_EQ(label(2802), "Page 1 / 1");
    EXPECT_EQ(row_labels(), (std::vector<std::string>{"Setting 0", "Setting 1", "Setting 2"}));
}

TEST_F(GameSettingsPage, StepsWrapFromTheShownOption)
{
    struct Case {
        std::int32_t current;
        std::string shown;
        std::string right;
        std::string left;
    };
    // Past the end or below zero the selector shows the last or first option, and
    // steps from there.
    const std::vector<Case> cases = {
        {0, "Option 0", "lobby.key0 100 1", "lobby.key0 100 2"},
        {2, "Option 2", "lobby.key0 100 0", "lobby.key0 100 1"},
        {7, "Option 2", "lobby.key0 100 0", "lobby.key0 100 1"},
        {-5, "Option 0", "lobby.key0 100 1", "lobby.key0 100 2"},
    };
    for (const Case& c : cases) {
        lobby.entries = {lobby_entry(0, 3, c.current)};
        lobby.sets.clear();
        open(kGameSettingsPage);
        EXPECT_EQ(detail(2820), c.shown) << c.current;
        step(2820, true);
        // This starts from the same option as the step to the right, because the fake leaves the
        // entry's current option alone.
        step(2820, false);
        EXPECT_EQ(lobby.sets, (std::vector<std::string>{c.right, c.left})) << c.current;
    }
    EXPECT_TRUE(notes().empty());
}

TEST_F(GameSettingsPage, HostOwnedRowsAreReadOnlyForAMember)
{
    // Row 0 belongs to the host and row 1 does not, so each case shows that the restriction is
    // decided per entry.
    lobby.entries = {lobby_entry(0, 2, 0, true), lobby_entry(1, 2, 1)};
    struct Case {
        bool in_session;
        bool hosting;
        std::string status;
        bool owned_steps;
    };
    // The order matters: the last case leaves the session joined but not hosting, and the checks
    // after the loop rely on that.
    const std::vector<Case> cases = {
        {false, false, "Game settings are provided by the game", true},
        {true, true, "Game settings are provided by the game", true},
        {true, false, "Joined room. Host-owned settings are read-only.", false},
    };
    for (const Case& c : cases) {
        ctx().session.in_session = c.in_session;
        ctx().session.hosting = c.hosting;
        open(kGameSettingsPage);
        EXPECT_EQ(label(2801), c.status);
        EXPECT_EQ(widget(2820).on_left.empty(), !c.owned_steps);
        EXPECT_EQ(widget(2820).on_right.empty(), !c.owned_steps);
        EXPECT_FALSE(widget(2821).on_right.empty());
    }
    // A step that arrives anyway is refused without asking the game.
    open(kGameSettingsPage);
    lobby.sets.clear();
    // The rows share one handler and the value picks the entry: 1 means entry 0, one step forward.
    // Row 1's action is used because the read-only row 0 has none.
    call(widget(2821).on_right.arg, 1);
    EXPECT_TRUE(lobby.sets.empty());
    EXPECT_EQ(notes(), (std::vector<std::string>{"Only the host can change that setting"}));
    // Row 1 is still open to a member. It stands at option 1 of 2, so a step right wraps to 0.
    step(2821, true);
    EXPECT_EQ(lobby.sets, (std::vector<std::string>{"lobby.key1 101 0"}));
}

TEST_F(GameSettingsPage, ARefusedChangeIsReported)
{
    lobby.entries = {lobby_entry(0, 2, 0)};
    lobby.accept = false;
    open(kGameSettingsPage);
    step(2820, true);
    EXPECT_EQ(lobby.sets, (std::vector<std::string>{"lobby.key0 100 1"}));
    EXPECT_EQ(notes(), (std::vector<std::string>{"Could not change lobby setting"}));
    EXPECT_EQ(notes(0).size(), 1u);
    // The row is drawn again from the provider's entry, so a refused change leaves the old option
    // on show.
    frame();
    EXPECT_EQ(detail(2820), "Option 0");
}

TEST_F(GameSettingsPage, StepsThatDoNothing)
{
    lobby.entries = {lobby_entry(0, 0, 0), lobby_entry(1, 2, 0)};
    open(kGameSettingsPage);
    // An entry without options has no text to show, and a null pointer says so rather than an
    // empty string.
    EXPECT_EQ(widget(2820).value_text, nullptr);
    const std::uint32_t handler = widget(2821).on_right.arg;
    // 1 and 9 hit entry 0, which has no options to step through. 21 and 29 name entry 2, past the
    // list of two, and the negative values name no entry.
    for (const std::int32_t value : {1, 9, 21, 29, -11, -19, -20})
        call(handler, value);
    EXPECT_TRUE(lobby.sets.empty());
    // A step of another size than one is taken as it comes.
    call(handler, 12);
    call(handler, 13);
    // 12 is entry 1 with step 2, (0 + 2) % 2 = 0, and 13 is step 3, (0 + 3) % 2 = 1.
    EXPECT_EQ(lobby.sets, (std::vector<std::string>{"lobby.key1 101 0", "lobby.key1 101 1"}));
    // Without a setter the step is dropped silently: no request and no notification, unlike a
    // refusal by the game.
    ctx().session_callbacks.set_game_setting = nullptr;
    lobby.sets.clear();
    step(2821, true);
    EXPECT_TRUE(lobby.sets.empty());
    EXPECT_TRUE(notes().empty());
}

TEST_F(GameSettingsPage, NoProviderShowsAnEmptyFirstPage)
{
    // Replaces the callbacks from SetUp before the page opens. With no rows, focus falls to the
    // widget 2830, which then has nothing above it.
    ctx().session_callbacks = SessionCallbacks{};
    open(kGameSettingsPage);
    EXPECT_EQ(label(2801), "No game lobby config provider registered");
    EXPECT_EQ(label(2802), "Page 1 / 1");
    EXPECT_TRUE(row_labels().empty());
    EXPECT_EQ(ui().focus, 2830u);
    EXPECT_EQ(widget(2830).nav_up, 0u);
    ctx().session_callbacks.game_settings = fake_game_settings;
    ctx().session_callbacks.user = &lobby;
    frame();
    // The status text stays as it was when the page opened, although this frame already asks the
    // newly registered provider.
    EXPECT_EQ(label(2801), "No game lobby config provider registered");
    EXPECT_GT(lobby.asked, 0);
}

} // namespace
