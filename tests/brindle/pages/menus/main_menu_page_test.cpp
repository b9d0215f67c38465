/*
 * Opens the main menu in a PageHost, feeds it named inputs and checks widgets, focus, page stack,
 * page mode and calls to the host. press runs one frame with the input and one without, so that
 * repeated inputs count as separate presses. Host calls land in a global list, which SetUp empties
 * so that no test sees another's calls.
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

constexpr std::uint32_t kMenuSessionPage = 0x80001;
constexpr std::uint32_t kMenuSettingsPage = 0x100001;

std::vector<std::int32_t> menu_host_calls;
void menu_host_quit(void*, std::int32_t value)
{
    menu_host_calls.push_back(value);
}

class MainMenuPage : public brindle_test::PageHost {
protected:
    void SetUp() override
    {
        PageHost::SetUp();
        menu_host_calls.clear();
    }
    // Zero means an empty stack. The const_cast is there because ctx() is called on a non-const
    // object; nothing is changed through it.
    std::uint32_t top() const
    {
        auto& stack = const_cast<MainMenuPage*>(this)->ctx().pages.stack;
        return stack.empty() ? 0 : stack.back().desc->id;
    }
    void press(const char* name)
    {
        frame(page_inputs({name}));
        frame();
    }
};

TEST_F(MainMenuPage, OpensWithTitleAndThreeButtonsFocusOnPlay)
{
    ASSERT_TRUE(brindle_open_main_menu(handle()));
    frame();
    EXPECT_EQ(widget_table(), "100 0\n101 1 focus\n102 1\n105 1\n");
    std::vector<std::string> labels;
    std::vector<std::uint32_t> slots;
    for (const Widget& widget : ui().widgets) {
        labels.emplace_back(widget.label);
        slots.push_back(widget.layout_slot);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Main Menu", "Play", "Settings", "Quit"}));
    EXPECT_EQ(slots, (std::vector<std::uint32_t>{401, 420, 421, 422}));
    // The main menu is the first registration: its handlers are the table's first two.
    EXPECT_EQ(find_widget(ui(), 101)->on_activate.arg, 1u);
    EXPECT_EQ(find_widget(ui(), 102)->on_activate.arg, 2u);
    // No host quit handler has been set, so the button carries handler 0, which calls nothing.
    EXPECT_EQ(find_widget(ui(), 105)->on_activate.arg, 0u);
}

TEST_F(MainMenuPage, UpAndDownWalkTheButtonsAndStopAtBothEnds)
{
    ASSERT_TRUE(brindle_open_main_menu(handle()));
    frame();
    // The chain doesn't wrap: up on 101 and down on 105 leave the focus where it is.
    const std::vector<std::pair<const char*, std::uint32_t>> steps = {
        {"up", 101}, {"down", 102}, {"down", 105}, {"down", 105}, {"up", 102}, {"up", 101}, {"up", 101},
    };
    for (const auto& [input, focus] : steps) {
        press(input);
        EXPECT_EQ(ui().focus, focus) << input;
    }
}

TEST_F(MainMenuPage, PlaySetsSessionModeWithOrWithoutTheSessionPage)
{
    // Start registers the session page; taken out for the first pass, a fixture page for
    // the second.
    ctx().pages.registry.erase(kMenuSessionPage);
    // Without the page, the push fails and the main menu stays on top, but the mode has changed
    // all the same.
    for (const bool registered : {false, true}) {
        if (registered)
            add_page(kMenuSessionPage);
        ASSERT_TRUE(brindle_open_main_menu(handle()));
        frame();
        press("confirm");
        EXPECT_EQ(ctx().page_mode, kPageModeSessionMenu) << registered;
        EXPECT_EQ(top(), registered ? kMenuSessionPage : 0x80000u);
        EXPECT_EQ(ctx().pages.stack.back().arg, 0);
    }
}

TEST_F(MainMenuPage, SettingsKeepsTheMainMenuModeAndBackReturnsToSettings)
{
    ASSERT_TRUE(brindle_open_main_menu(handle()));
    frame();
    press("down");
    press("confirm");
    // The settings categories page is the framework's own, registered at start.
    EXPECT_EQ(top(), kMenuSettingsPage);
    EXPECT_EQ(ctx().pages.stack.back().arg, 0);
    EXPECT_EQ(ctx().page_mode, kPageModeMainMenu);
    EXPECT_EQ(std::string(find_widget(ui(), 400)->label), "Settings");
    press("back");
    EXPECT_EQ(top(), 0x80000u);
    // Focus comes back to the Settings button it left from, not to the default 101.
    EXPECT_EQ(ui().focus, 102u);
}

TEST_F(MainMenuPage, QuitCallsTheHostHandlerReadAtEveryBuild)
{
    ASSERT_TRUE(brindle_open_main_menu(handle()));
    frame();
    press("down");
    press("down");
    // Drops the sounds made while moving down, so the next check sees those of the confirm alone.
    take_sounds();
    press("confirm");
    EXPECT_EQ(take_sounds(), (std::vector<std::string>{"base:ui_confirm"}));
    EXPECT_TRUE(menu_host_calls.empty());
    EXPECT_EQ(top(), 0x80000u);

    const std::uint32_t quit = brindle_add_handler(handle(), menu_host_quit, nullptr);
    // Set while the menu is open: the next confirm reaches the handler without opening the menu
    // again.
    brindle_set_main_menu_handlers(handle(), {0, quit});
    press("confirm");
    EXPECT_EQ(menu_host_calls, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(ctx().page_mode, kPageModeMainMenu);
}

} // namespace
