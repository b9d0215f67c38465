/*
 * Checks key_name_text, which turns a key number into the short label shown for a key, mouse
 * button or pad button. The tests start from a device kind and code, find the matching number with
 * key_name_number, and compare the label with a table. The first argument is a predicate that says
 * which characters the font can draw, so the same number can give different labels. Encoded input
 * codes are a second form of number, built here by key_name_encoded and fed to the same function.
 */
#include "frontend/pc_config/key_name_text.h"

#include <SDL3/SDL_keyboard.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "brindle/api/input_code.h"
#include "pc/input/bind_decode.h"

namespace {

// With this font nothing is spelled out, so a test sees the plain label.
bool key_name_all_drawable(char)
{
    return true;
}

// A font with upper-case letters, digits, space and a few signs only.
bool key_name_plain_font(char ch)
{
    return ch == ' ' || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == ',' ||
           ch == '/' || ch == '-' || ch == '+';
}

// Reverses decode_bind by trying the numbers 0 to 131 and returning the first that decodes to this
// kind and code. A miss gives -1, which key_name_text shows as "?", so a failed lookup can't pass
// for a real label.
std::int32_t key_name_number(std::int32_t kind, std::int32_t code)
{
    for (std::int32_t n = 0; n < 132; ++n) {
        DecodedInput in;
        if (decode_bind(n, in) && in.kind == kind && in.code == code)
            return n;
    }
    return -1;
}

// The parts are joined with OR and the code takes the lowest bits, so a code must stay below the
// device field or it would alter the device index.
std::int32_t key_name_encoded(std::int32_t kind, std::int32_t code)
{
    return std::int32_t(kInputCodeEncodedFlag | (InputCode(kind) << kInputCodeKindShift) |
                        (InputCode(kInputCodeAnyDeviceIndex) << kInputCodeDeviceShift) | InputCode(code));
}

std::int32_t key_name_encoded_pad(std::int32_t button)
{
    return key_name_encoded(kInputKindGamepad, button);
}

} // namespace

// SDL's own names, upper-cased, with the long ones shortened.
TEST(KeyNameText, KeysBySdlsNames)
{
    struct Case {
        SDL_Scancode key;
        const char* sdl;
        const char* shown;
    };
    const Case cases[] = {
        {SDL_SCANCODE_W, "W", "W"},
        {SDL_SCANCODE_LSHIFT, "Left Shift", "L SHIFT"},
        {SDL_SCANCODE_RCTRL, "Right Ctrl", "R CTRL"},
        {SDL_SCANCODE_RETURN, "Return", "ENTER"},
        {SDL_SCANCODE_ESCAPE, "Escape", "ESC"},
        {SDL_SCANCODE_PAGEUP, "PageUp", "PG UP"},
        {SDL_SCANCODE_PAGEDOWN, "PageDown", "PG DOWN"},
        {SDL_SCANCODE_BACKSPACE, "Backspace", "BKSP"},
        {SDL_SCANCODE_KP_ENTER, "Keypad Enter", "KEYPAD ENTER"},
        {SDL_SCANCODE_RIGHT, "Right", "RIGHT"},
        {SDL_SCANCODE_LEFT, "Left", "LEFT"},
        {SDL_SCANCODE_SPACE, "Space", "SPACE"},
        {SDL_SCANCODE_F12, "F12", "F12"},
        {SDL_SCANCODE_LGUI, "Left GUI", "L GUI"},
    };
    for (const Case& c : cases) {
        // SDL's own spelling is asserted first, so a change in SDL's names stops the test here
        // instead of looking like a fault in the shortening.
        ASSERT_STREQ(SDL_GetScancodeName(c.key), c.sdl);
        const std::int32_t number = key_name_number(0, c.key);
        ASSERT_GE(number, 0) << c.sdl;
        EXPECT_EQ(key_name_text(key_name_all_drawable, number), c.shown) << c.sdl;
    }
}

// Every key a game key number names: SDL's name upper-cased, or one of the rewrites.
TEST(KeyNameText, EveryBindableKeyFollowsSdl)
{
    for (std::int32_t n = 0; n < 132; ++n) {
        DecodedInput in;
        // All 132 numbers must decode, whatever their device; 132 itself is the first that
        // doesn't.
        ASSERT_TRUE(decode_bind(n, in)) << n;
        if (in.kind != 0)
            continue;
        std::string upper = SDL_GetScancodeName(static_cast<SDL_Scancode>(in.code));
        for (char& ch : upper)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        std::string expected = upper;
        const std::string_view u = upper;
        // The arrow keys keep their names: "LEFT" has four letters and skips this block, and
        // "RIGHT" lacks the trailing space that the prefix test wants. "LEFT SHIFT" does match and
        // becomes "L SHIFT".
        if (u.size() > 4) {
            if (u.substr(0, 5) == "LEFT ")
                expected = "L " + upper.substr(5);
            else if (u.substr(0, 6) == "RIGHT ")
                expected = "R " + upper.substr(6);
            else if (u == "RETURN")
                expected = "ENTER";
            else if (u == "ESCAPE")
                expected = "ESC";
            else if (u == "PAGEUP")
                expected = "PG UP";
            else if (u == "PAGEDOWN")
                expected = "PG DOWN";
            else if (u == "BACKSPACE")
                expected = "BKSP";
        }
        EXPECT_EQ(key_name_text(key_name_all_drawable, n), expected) << n;
    }
}

TEST(KeyNameText, UndrawableCharactersAreSpelledOut)
{
    struct Case {
        SDL_Scancode key;
        const char* all;
        const char* plain;
    };
    // The comma is in both fonts, so its two labels are equal; the other signs are missing from
    // the plain font and turn into words.
    const Case cases[] = {
        {SDL_SCANCODE_KP_MULTIPLY, "KEYPAD *", "KEYPAD STAR"},
        {SDL_SCANCODE_EQUALS, "=", "EQUALS"},
        {SDL_SCANCODE_LEFTBRACKET, "[", "L BRACKET"},
        {SDL_SCANCODE_APOSTROPHE, "'", "APOSTROPHE"},
        {SDL_SCANCODE_GRAVE, "`", "GRAVE"},
        {SDL_SCANCODE_BACKSLASH, "\\", "BACKSLASH"},
        {SDL_SCANCODE_SEMICOLON, ";", "SEMICOLON"},
        {SDL_SCANCODE_KP_EQUALS, "KEYPAD =", "KEYPAD EQUALS"},
        {SDL_SCANCODE_COMMA, ",", ","},
    };
    for (const Case& c : cases) {
        const std::int32_t number = key_name_number(0, c.key);
        ASSERT_GE(number, 0) << c.all;
        EXPECT_EQ(key_name_text(key_name_all_drawable, number), c.all);
        EXPECT_EQ(key_name_text(key_name_plain_font, number), c.plain);
    }
}

// Two words in a row with one space; a character outside the table is "KEY". The SDL
// names of such keys are not bindable, so a font that cannot draw letters stands in.
TEST(KeyNameText, WordsJoinWithOneSpace)
{
    const auto no_brackets = [](char ch) { return ch != '[' && ch != ']'; };
    const std::int32_t left = key_name_number(0, SDL_SCANCODE_LEFTBRACKET);
    EXPECT_EQ(key_name_text(no_brackets, left), "L BRACKET");
    // T has no word of its own, so it becomes "KEY", and a space is put in because the text before
    // it ends in a letter.
    const auto letters_only = [](char ch) { return ch == ' ' || (ch >= 'A' && ch <= 'Z' && ch != 'T'); };
    // "LEFT ALT" becomes "L ALT"; without T the unknown letter is "KEY".
    EXPECT_EQ(key_name_text(letters_only, key_name_number(0, SDL_SCANCODE_LALT)), "L AL KEY");
    const auto nothing = [](char) { return false; };
    EXPECT_EQ(key_name_text(nothing, key_name_number(0, SDL_SCANCODE_W)), "KEY");
    // The spelled-out words are not checked against the font again: "L BRACKET" comes back whole
    // although this predicate refuses every letter.
    EXPECT_EQ(key_name_text(nothing, key_name_number(0, SDL_SCANCODE_LEFTBRACKET)), "L BRACKET");
    EXPECT_EQ(key_name_text(nothing, key_name_number(0, SDL_SCANCODE_RIGHTBRACKET)), "R BRACKET");
    // The space before the asterisk is already there: no second one.
    const auto no_space_star = [](char ch) { return ch != '*'; };
    EXPECT_EQ(key_name_text(no_space_star, key_name_number(0, SDL_SCANCODE_KP_MULTIPLY)), "KEYPAD STAR");
}

TEST(KeyNameText, MouseAndPadTables)
{
    // Mouse buttons count from 1, hence the b - 1 below; pad buttons count from 0 and index their
    // table directly.
    const char* mouse[] = {"L CLICK", "M CLICK", "R CLICK", "MOUSE 4", "MOUSE 5"};
    for (std::int32_t b = 1; b <= 5; ++b)
        EXPECT_EQ(key_name_text(key_name_all_drawable, key_name_number(1, b)), mouse[b - 1]) << b;
    const char* pad[] = {"A",  "B",    "X",    "Y",     "BACK", "GUIDE", "START", "LS", "RS", "LB", "RB",
                         "UP", "DOWN", "LEFT", "RIGHT", "MISC", "P1",    "P2",    "P3", "P4", "PAD"};
    for (std::int32_t b = 0; b <= 20; ++b) {
        EXPECT_EQ(key_name_text(key_name_all_drawable, key_name_number(2, b)), pad[b]) << b;
        EXPECT_EQ(key_name_text(key_name_all_drawable, key_name_encoded_pad(b)), pad[b]) << b;
    }
    // A button past the table falls back to "PAD", the same text as button 20.
    EXPECT_EQ(key_name_text(key_name_all_drawable, key_name_encoded_pad(25)), "PAD");
    // Encoded mouse codes are button masks: bit 5 is button 6.
    EXPECT_EQ(key_name_text(key_name_all_drawable, key_name_encoded(kInputKindMouse, 0x20)), "MOUSE");
    // Mask 0x02 has bit 1 set, which is button 2, the middle one. Mask 0x20 above means button 6,
    // past the five named buttons, so it gets the bare "MOUSE".
    EXPECT_EQ(key_name_text(key_name_all_drawable, key_name_encoded(kInputKindMouse, 0x02)), "M CLICK");
}

TEST(KeyNameText, UndecodableCodesAreAQuestionMark)
{
    // 132 is one past the last number. -1 has every bit set, the encoded flag included, and still
    // must not be read as a device code.
    for (const std::int32_t code : {132, 500, -1, 0x7FFFFFFF})
        EXPECT_EQ(key_name_text(key_name_all_drawable, code), "?") << code;
}
