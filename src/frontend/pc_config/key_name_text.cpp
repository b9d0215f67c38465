/*
 * Turns a stored input code into a short name that the screen's font can show. decode_bind splits
 * the code into a kind and a number; mouse and pad names come from fixed tables, while keyboard
 * names come from SDL, are shortened, and have each character the font lacks spelled out as a
 * word. The caller supplies the font test, or passes a GlyphArt to use its label letters. A code
 * that cannot be decoded gives "?".
 */
#include "frontend/pc_config/key_name_text.h"

#include <SDL3/SDL_keyboard.h>

#include <array>
#include <string_view>

#include "frontend/pc_config/glyph_text.h"
#include "pc/input/bind_decode.h"

namespace {

// Buttons count from 1, so button 1 is entry 0.
constexpr std::array<const char*, 5> kMouseNames = {"L CLICK", "M CLICK", "R CLICK", "MOUSE 4", "MOUSE 5"};

// Indexed directly by pad button number, 0 to 20, so the order matters.
constexpr std::array<const char*, 21> kPadNames = {"A",     "B",    "X",  "Y",  "BACK", "GUIDE", "START",
                                                   "LS",    "RS",   "LB", "RB", "UP",   "DOWN",  "LEFT",
                                                   "RIGHT", "MISC", "P1", "P2", "P3",   "P4",    "PAD"};

struct CharWord {
    char ch;
    const char* word;
};

constexpr CharWord kCharWords[] = {
    {'[', "L BRACKET"},  {']', "R BRACKET"}, {';', "SEMICOLON"},  {'\'', "APOSTROPHE"}, {'`', "GRAVE"},
    {'\\', "BACKSLASH"}, {'=', "EQUALS"},    {'*', "STAR"},       {'#', "HASH"},        {'&', "AND"},
    {'(', "L PAREN"},    {')', "R PAREN"},   {'%', "PERCENT"},    {'!', "EXCLAIM"},     {'@', "AT"},
    {'$', "DOLLAR"},     {'^', "CARET"},     {'_', "UNDERSCORE"}, {'<', "LESS"},        {'>', "GREATER"},
    {'?', "QUESTION"},   {'|', "BAR"},       {'{', "L BRACE"},    {'}', "R BRACE"},     {'~', "TILDE"},
    {'"', "QUOTE"},
};

const char* char_word(char ch)
{
    for (const CharWord& w : kCharWords) {
        if (w.ch == ch)
            return w.word;
    }
    // Characters not in the table, such as '+', all read KEY.
    return "KEY";
}

// The upper-cased SDL name with the long names shortened to fit a column.
std::string short_key_name(std::string name)
{
    for (char& ch : name) {
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
    }
    if (name.size() <= 4)
        return name;
    const std::string_view view = name;
    // The space is part of the prefix: "LEFT SHIFT" becomes "L SHIFT", while the arrow key "LEFT"
    // keeps its name.
    if (view.starts_with("LEFT "))
        return "L " + name.substr(5);
    if (name.size() > 5 && view.starts_with("RIGHT "))
        return "R " + name.substr(6);
    if (view == "RETURN")
        return "ENTER";
    if (view == "ESCAPE")
        return "ESC";
    if (view == "PAGEUP")
        return "PG UP";
    if (view == "PAGEDOWN")
        return "PG DOWN";
    if (view == "BACKSPACE")
        return "BKSP";
    return name;
}

std::string keyboard_name(const std::function<bool(char)>& drawable, std::int32_t scancode)
{
    const char* sdl_name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // Shortening comes before the font test, so the long names are matched as SDL spells them, in
    // upper case. A key without a name ends as empty text, not "?".
    const std::string name = short_key_name(sdl_name != nullptr ? sdl_name : "");
    std::string out;
    for (const char ch : name) {
        if (drawable(ch)) {
            out.push_back(ch);
            continue;
        }
        // Sets the word apart without doubling a space: "KEYPAD *" with no star in the font
        // becomes "KEYPAD STAR". The space added after the word is trimmed at the end if nothing
        // follows.
        if (!out.empty() && out.back() != ' ')
            out.push_back(' ');
        out += char_word(ch);
        out.push_back(' ');
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

std::string key_name_text(const std::function<bool(char)>& drawable, std::int32_t code)
{
    DecodedInput input;
    if (!decode_bind(code, input))
        return "?";
    switch (input.kind) {
    case 0:
        return keyboard_name(drawable, input.code);
    case 1:
        // Higher button numbers fall back to the plain name, as pad buttons past the table do
        // below.
        if (input.code >= 1 && input.code <= 5)
            return kMouseNames[std::size_t(input.code - 1)];
        return "MOUSE";
    case 2:
        if (input.code >= 0 && input.code < std::int32_t(kPadNames.size()))
            return kPadNames[std::size_t(input.code)];
        return "PAD";
    default:
        return "?";
    }
}

std::string key_name_text(const GlyphArt& art, std::int32_t code)
{
    // Capturing art by reference is enough, because the test is used only during this call.
    return key_name_text([&art](char ch) { return glyph_char_available(art, ch); }, code);
}
