/*
 * Checks that a registry keeps the first entry for an id, holds buttons, 1D axes and 2D axes in
 * separate lists in the order they were added, and can be assigned whole. The last test works on
 * the process-wide registry behind action_registry(), so it must empty it again for the tests that
 * follow.
 */
#include <gtest/gtest.h>

#include "brindle/api/action_registry.h"
#include "brindle/input/action_registry_instance.h"

namespace {

TEST(ActionRegistry, FirstRegistrationOfAnIdWins)
{
    ActionRegistry registry;
    EXPECT_TRUE(registry.add_button_action(8, "Start", "Pad buttons", 0));
    EXPECT_FALSE(registry.add_button_action(8, "Other", "Other", 3));
    ASSERT_NE(registry.find_button_action(8), nullptr);
    EXPECT_EQ(registry.find_button_action(8)->name, "Start");
    EXPECT_EQ(registry.find_button_action(8)->category, "Pad buttons");
    EXPECT_EQ(registry.button_actions().size(), 1u);

    // The lists are separate id spaces.
    EXPECT_FALSE(registry.has_axis_1d(8));
    EXPECT_TRUE(registry.add_axis_1d_action(8, "Left trigger", "Sticks", 0));
    EXPECT_TRUE(registry.has_axis_1d(8));
    EXPECT_FALSE(registry.has_axis_2d(8));
}

TEST(ActionRegistry, KeepsRegistrationOrderAndFlags)
{
    ActionRegistry registry;
    // Ids go in as 2, 0, 1, so a list sorted by id would put 0 first and fail the checks below.
    registry.add_axis_2d_action(2, "Mouse aim", "Sticks", 5);
    registry.add_axis_2d_action(0, "Left stick", "Sticks", 0);
    registry.add_axis_2d_action(1, "Right stick", "Sticks", 0);
    ASSERT_EQ(registry.axes_2d().size(), 3u);
    EXPECT_EQ(registry.axes_2d()[0].id, 2);
    EXPECT_EQ(registry.axes_2d()[0].flags, 5);
    EXPECT_EQ(registry.axes_2d()[2].id, 1);
    EXPECT_EQ(registry.find_axis_2d(7), nullptr);
}

TEST(ActionRegistry, ProcessRegistryIsReplacedWhole)
{
    ActionRegistry first;
    first.add_button_action(1, "One", "Other", 0);
    // action_registry() returns a reference, so this assignment replaces the shared object itself.
    action_registry() = first;
    ActionRegistry second;
    second.add_axis_1d_action(2, "Two", "Other", 0);
    action_registry() = second;
    EXPECT_FALSE(action_registry().has_button_action(1));
    EXPECT_TRUE(action_registry().has_axis_1d(2));
    action_registry() = ActionRegistry{};
}

} // namespace
