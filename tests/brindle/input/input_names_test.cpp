/*
 * Checks how legacy input numbers turn into readable names, and how those names fill the shared
 * lists of bindable inputs. Buttons, 1D axes and 2D axes number their inputs separately from 0, so
 * a name depends on the bind kind as well as the number. Numbers and kinds outside the known
 * ranges must still give a usable name or list.
 */
#include <gtest/gtest.h>

#include <string>

#include "brindle/input/bindable_inputs.h"
#include "brindle/input/input_names.h"

namespace {

struct NameCase {
    std::uint32_t number;
    const char* name;
};

TEST(InputNames, ButtonNumbers)
{
    // Numbers from 132 up, encoded codes among them, are not decoded here and fall back to the
    // bare "Gamepad".
    const NameCase cases[] = {
        {0, "Keyboard A"},      {25, "Keyboard Z"},     {26, "Keyboard 0"},       {35, "Keyboard 9"},
        {36, "Keyboard F1"},    {47, "Keyboard F12"},   {48, "Keypad 0"},         {57, "Keypad 9"},
        {58, "Keypad ."},       {64, "Keypad ="},       {65, "Keyboard Up"},      {75, "Keyboard Left Meta"},
        {82, "Keyboard Enter"}, {91, "Keyboard Pause"}, {95, "Keyboard ]"},       {96, "Keyboard \\\\"},
        {97, "Keyboard ;"},     {99, "Keyboard `"},     {105, "Keyboard Menu"},   {106, "Mouse Left"},
        {108, "Mouse Middle"},  {110, "Mouse X2"},      {111, "Gamepad A"},       {117, "Gamepad Start"},
        {121, "Gamepad RB"},    {125, "D-Pad Right"},   {126, "Gamepad Misc"},    {130, "Paddle 4"},
        {131, "Touchpad"},      {132, "Gamepad"},       {0x20000000u, "Gamepad"}, {0xFFFFFFFFu, "Gamepad"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(button_input_name(c.number), c.name) << c.number;
}

TEST(InputNames, TheBackslashKeyKeepsItsTwoBackslashes)
{
    // "Keyboard " takes nine characters, so the key's own label starts at index 9 and two
    // backslashes bring the size to 11.
    const std::string name = button_input_name(96);
    EXPECT_EQ(name.size(), 11u);
    EXPECT_EQ(name.substr(9), std::string(2, '\\'));
}

TEST(InputNames, KeyboardNamesStopAtTheKeys)
{
    // This function has its own wording for some keys: 104 is "Keyboard Application" here. Mouse
    // and pad numbers get the bare device name instead of an entry from another block.
    EXPECT_EQ(keyboard_input_name(104), "Keyboard Application");
    EXPECT_EQ(keyboard_input_name(106), "Keyboard");
    EXPECT_EQ(keyboard_input_name(131), "Keyboard");
}

TEST(InputNames, KindsAndAxes)
{
    EXPECT_STREQ(bind_kind_name(0), "Button");
    EXPECT_STREQ(bind_kind_name(1), "Analog 1D");
    EXPECT_STREQ(bind_kind_name(2), "Analog 2D");
    // Kinds outside 0 to 2 count as buttons, on either side of the range.
    EXPECT_STREQ(bind_kind_name(7), "Button");
    EXPECT_STREQ(bind_kind_name(-1), "Button");

    EXPECT_EQ(gamepad_input_name(1, 0), "Left Trigger");
    EXPECT_EQ(gamepad_input_name(1, 1), "Right Trigger");
    EXPECT_EQ(gamepad_input_name(1, 2), "Mouse Wheel");
    EXPECT_EQ(gamepad_input_name(1, 5), "Analog 1D");
    EXPECT_EQ(gamepad_input_name(2, 0), "Left Stick");
    EXPECT_EQ(gamepad_input_name(2, 1), "Right Stick");
    EXPECT_EQ(gamepad_input_name(2, 2), "Mouse XY");
    // An encoded stick code is not unpacked, so the name falls back to that of the kind.
    EXPECT_EQ(gamepad_input_name(2, 0x2BFF0100u), "Analog 2D");
    EXPECT_EQ(gamepad_input_name(0, 0x23FF0004u), "Gamepad");
    // Kind 9 follows the button path, where 22 is the W key.
    EXPECT_EQ(gamepad_input_name(9, 22), "Keyboard W");
}

TEST(BindableInputs, ListsAreBuiltOnceAndShared)
{
    const std::vector<BindableInput>& buttons = bindable_inputs(0);
    ASSERT_EQ(buttons.size(), 132u);
    for (std::uint32_t n = 0; n < buttons.size(); ++n) {
        // Position and code must agree in the button list, so an entry can be found by its number.
        EXPECT_EQ(buttons[n].code, static_cast<std::int32_t>(n));
        EXPECT_EQ(buttons[n].name, button_input_name(n));
    }
    // The list's address and the first name's character pointer must both stay the same between
    // calls, so a pointer kept from one call still holds after the next.
    const char* first_name = buttons[0].name.c_str();
    EXPECT_EQ(&bindable_inputs(0), &buttons);
    // An unknown kind shares the button list itself, not a copy, in line with the fallback in
    // bind_kind_name.
    EXPECT_EQ(&bindable_inputs(5), &buttons);
    EXPECT_EQ(bindable_inputs(BindKind::Button)[0].name.c_str(), first_name);

    const std::vector<BindableInput>& axes_1d = bindable_inputs(1);
    ASSERT_EQ(axes_1d.size(), 3u);
    EXPECT_EQ(axes_1d[2].code, 2);
    EXPECT_EQ(axes_1d[2].name, "Mouse Wheel");
    const std::vector<BindableInput>& axes_2d = bindable_inputs(BindKind::Axis2d);
    ASSERT_EQ(axes_2d.size(), 3u);
    EXPECT_EQ(axes_2d[0].name, "Left Stick");
    EXPECT_EQ(axes_2d[2].name, "Mouse XY");
    EXPECT_EQ(&bindable_inputs(2), &axes_2d);
}

} // namespace
