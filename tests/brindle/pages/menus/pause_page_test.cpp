/*
 * Exercises the pause menu: its entries and texts, the focus chain, and what resume, restart, quit
 * and settings do. Tests that need handlers register them through host and hand their ids to
 * brindle_set_pause_menu_handlers in the order resume, restart, quit; id 0 means none.
 * pause_host_fn logs a call as name and value, which the tests compare as strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/pages/page_mode.h"
#include "brindle/pages/support/page_host.h"
#include "brindle/pages/widget_lookup.h"

namespace {

using brindle_test::page_inputs;

constexpr std::uint32_t kPauseTestSettingsPage = 0x100001;

std::vector<std::string> pause_host_calls;
// The user pointer is the name given to host, so a call reads as "restart 0".
void pause_host_fn(void* user, std::int32_t value)
{
    pause_host_calls.push_back(std::string(static_cast<const char*>(user)) + " " + std::to_string(value));
}

class PausePage : public brindle_test::PageHost {
protected:
    void SetUp() override
    {
        PageHost::SetUp();
        pause_host_calls.clear();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void open()
    {
        ASSERT_TRUE(brindle_open_pause_menu(handle()));
        frame();
    }
    void press(const char* name)
    {
        frame(page_inputs({name}));
        frame();
    }
    // Only the pointer is handed over, so the name has to outlive the handler; the tests pass
    // string literals. The const_cast fits the void* parameter, and pause_host_fn only reads
    // through it.
    std::uint32_t host(const char* name)
    {
        return brindle_add_handler(handle(), pause_host_fn, const_cast<char*>(name));
    }
    std::uint32_t top() { return ctx().pages.stack.empty() ? 0 : ctx().pages.stack.back().desc->id; }
};

TEST_F(PausePage, EntriesAndFocusChainFollowTheRestartHandler)
{
    struct Case {
        bool restart;
        std::string table;
        std::vector<std::uint32_t> down;
    };
    // Each down list starts from the focus on 2920 and repeats its last id, to show that the chain
    // stops at the end. The restart handler adds 2922 between 2921 and 2923.
    const std::vector<Case> cases = {
        {false, "2900 0\n2901 0\n2920 1 focus\n2921 1\n2923 1\n2930 1\n", {2921, 2923, 2930, 2930}},
        {true,
         "2900 0\n2901 0\n2920 1 focus\n2921 1\n2922 1\n2923 1\n2930 1\n",
         {2921, 2922, 2923, 2930, 2930}},
    };
    for (const Case& c : cases) {
        brindle_set_pause_menu_handlers(handle(), {0, c.restart ? host("restart") : 0u, 0});
        open();
        EXPECT_EQ(widget_table(), c.table);
        for (const std::uint32_t want : c.down) {
            press("down");
            EXPECT_EQ(ui().focus, want);
        }
        std::vector<std::uint32_t> up;
        // As many ups as downs bring the focus back to 2920, which the second case expects to find
        // focused when it opens the page.
        for (std::size_t i = 0; i < c.down.size(); ++i) {
            press("up");
            up.push_back(ui().focus);
        }
        EXPECT_EQ(up.back(), 2920u);
        EXPECT_EQ(find_widget(ui(), 2923)->nav_up, c.restart ? 2922u : 2921u);
    }
}

TEST_F(PausePage, TextsAreTheMenusOwn)
{
    open();
    std::vector<std::string> texts;
    // A null secondary text becomes an empty string, as a null pointer can't be joined to a
    // std::string.
    for (const Widget& widget : ui().widgets)
        texts.push_back(std::string(widget.label) + "|" +
                        (widget.secondary_text != nullptr ? widget.secondary_text : ""));
    EXPECT_EQ(texts, (std::vector<std::string>{"Paused|", "In-game menu|", "Resume|Return to the game.",
                                               "Settings|Audio, video, controls, binds, and profiles.",
                                               "Quit to Main Menu|Leave the current run.", "Back|"}));
}

TEST_F(PausePage, ResumeWithoutAHandlerClosesTheOverlay)
{
    for (const char* route : {"resume", "back on quit", "back button"}) {
        open();
        const std::string r = route;
        if (r == "resume") {
            press("confirm");
        } else if (r == "back on quit") {
            press("down");
            press("down");
            ASSERT_EQ(ui().focus, 2923u);
            press("back");
        } else {
            // 2930 ends the chain, so three downs reach it whichever entry has the focus on
            // opening.
            press("down");
            press("down");
            press("down");
            ASSERT_EQ(ui().focus, 2930u);
            press("confirm");
        }
        EXPECT_TRUE(ctx().pages.stack.empty()) << route;
        EXPECT_EQ(ctx().page_mode, kPageModeNone) << route;
    }
}

TEST_F(PausePage, AHostResumeThatDoesNothingLeavesThePageUp)
{
    // A resume handler replaces the closing: confirm on Resume and back both call it, and neither
    // takes the page down.
    brindle_set_pause_menu_handlers(handle(), {host("resume"), 0, 0});
    open();
    press("confirm");
    press("back");
    EXPECT_EQ(pause_host_calls, (std::vector<std::string>{"resume 0", "resume 0"}));
    EXPECT_EQ(top(), 0x8000bu);
    EXPECT_EQ(ctx().page_mode, kPageModePauseOverlay);
}

TEST_F(PausePage, QuitAndRestartReachOnlyTheirHostHandlers)
{
    open();
    press("down");
    press("down");
    press("confirm"); // quit with no handler: nothing
    EXPECT_TRUE(pause_host_calls.empty());
    EXPECT_EQ(top(), 0x8000bu);

    brindle_set_pause_menu_handlers(handle(), {0, host("restart"), host("quit")});
    open();
    // With five entries, four ups are enough to reach 2920 from any of them; two downs then land
    // on restart.
    for (int i = 0; i < 4; ++i) // from the focus remembered on the last visit
        press("up");
    press("down");
    press("down");
    ASSERT_EQ(ui().focus, 2922u);
    press("confirm");
    press("down");
    press("confirm");
    EXPECT_EQ(pause_host_calls, (std::vector<std::string>{"restart 0", "quit 0"}));
    EXPECT_EQ(ctx().page_mode, kPageModePauseOverlay);
}

TEST_F(PausePage, SettingsOpensTheCategoriesInTheOverlayMode)
{
    open();
    press("down");
    press("confirm");
    // The settings categories page is the framework's own, registered at start.
    EXPECT_EQ(top(), kPauseTestSettingsPage);
    EXPECT_EQ(ctx().pages.stack.back().arg, 0);
    // Settings goes on top of the pause menu without leaving the overlay mode, so back finds the
    // menu beneath.
    EXPECT_EQ(ctx().page_mode, kPageModePauseOverlay);
    EXPECT_EQ(std::string(find_widget(ui(), 400)->label), "Settings");
    press("back");
    EXPECT_EQ(top(), 0x8000bu);
}

} // namespace
