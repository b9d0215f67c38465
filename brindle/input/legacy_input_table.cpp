/*
 * Maps each legacy input number to a device kind and an SDL code through an array worked out at
 * compile time. build_table joins keys, mouse buttons and pad buttons in that order, so a number
 * is simply an index. table_matches_sdl then compares every code with SDL's named constants, and a
 * mismatch stops the build. At run time the finished table is only read, so there is nothing to
 * set up first.
 */
#include "brindle/input/legacy_input_table.h"

#include <SDL3/SDL.h>

#include "brindle/api/input_code.h"

namespace {

// The group sizes also fix where each group starts: keys at 0, mouse buttons at 106, pad buttons
// at 106 + 5 = 111, with the last one at 131.
constexpr std::size_t kLegacyKeyCount = 106;
constexpr std::size_t kLegacyMouseCount = 5;
constexpr std::size_t kLegacyPadCount = 21;
// build_table writes one entry per counted input. A smaller sum would leave blank entries at the
// end; a larger one would run past the array.
static_assert(kLegacyKeyCount + kLegacyMouseCount + kLegacyPadCount == kLegacyInputCount);

// Scancodes of legacy numbers 0 to 105, in number order.
// clang-format off
constexpr std::int32_t kLegacyKeys[kLegacyKeyCount] = {
    4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, // A-Z
    39, 30, 31, 32, 33, 34, 35, 36, 37, 38,                 // 0, 1-9
    58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69,         // F1-F12
    98, 89, 90, 91, 92, 93, 94, 95, 96, 97, 99,             // keypad 0, 1-9, period
    84, 85, 86, 87, 88, 103,                                // keypad / * - + enter =
    82, 81, 80, 79,                                         // up, down, left, right
    225, 229, 224, 228, 226, 230, 227, 231,                 // shifts, ctrls, alts, GUIs (left, right)
    41, 43, 57, 44, 42, 40,                                 // escape tab caps space backspace return
    73, 76, 74, 77, 75, 78,                                 // insert delete home end page up/down
    70, 71, 72,                                             // print screen, scroll lock, pause
    45, 46, 47, 48, 49, 51, 52, 53, 54, 55, 56,             // - = [ ] \ ; ' ` , . /
    83, 101, 118,                                           // num lock, application, menu
};
// clang-format on
// Button masks of legacy numbers 106 to 110: left, right, middle, X1, X2.
constexpr std::int32_t kLegacyMouse[kLegacyMouseCount] = {1, 4, 2, 8, 16};

// The same rows spelt with SDL's own names, so a renumbering in SDL fails the build.
constexpr SDL_Scancode kSdlKeys[kLegacyKeyCount] = {
    SDL_SCANCODE_A,           SDL_SCANCODE_B,           SDL_SCANCODE_C,           SDL_SCANCODE_D,
    SDL_SCANCODE_E,           SDL_SCANCODE_F,           SDL_SCANCODE_G,           SDL_SCANCODE_H,
    SDL_SCANCODE_I,           SDL_SCANCODE_J,           SDL_SCANCODE_K,           SDL_SCANCODE_L,
    SDL_SCANCODE_M,           SDL_SCANCODE_N,           SDL_SCANCODE_O,           SDL_SCANCODE_P,
    SDL_SCANCODE_Q,           SDL_SCANCODE_R,           SDL_SCANCODE_S,           SDL_SCANCODE_T,
    SDL_SCANCODE_U,           SDL_SCANCODE_V,           SDL_SCANCODE_W,           SDL_SCANCODE_X,
    SDL_SCANCODE_Y,           SDL_SCANCODE_Z,           SDL_SCANCODE_0,           SDL_SCANCODE_1,
    SDL_SCANCODE_2,           SDL_SCANCODE_3,           SDL_SCANCODE_4,           SDL_SCANCODE_5,
    SDL_SCANCODE_6,           SDL_SCANCODE_7,           SDL_SCANCODE_8,           SDL_SCANCODE_9,
    SDL_SCANCODE_F1,          SDL_SCANCODE_F2,          SDL_SCANCODE_F3,          SDL_SCANCODE_F4,
    SDL_SCANCODE_F5,          SDL_SCANCODE_F6,          SDL_SCANCODE_F7,          SDL_SCANCODE_F8,
    SDL_SCANCODE_F9,          SDL_SCANCODE_F10,         SDL_SCANCODE_F11,         SDL_SCANCODE_F12,
    SDL_SCANCODE_KP_0,        SDL_SCANCODE_KP_1,        SDL_SCANCODE_KP_2,        SDL_SCANCODE_KP_3,
    SDL_SCANCODE_KP_4,        SDL_SCANCODE_KP_5,        SDL_SCANCODE_KP_6,        SDL_SCANCODE_KP_7,
    SDL_SCANCODE_KP_8,        SDL_SCANCODE_KP_9,        SDL_SCANCODE_KP_PERIOD,   SDL_SCANCODE_KP_DIVIDE,
    SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_KP_MINUS,    SDL_SCANCODE_KP_PLUS,     SDL_SCANCODE_KP_ENTER,
    SDL_SCANCODE_KP_EQUALS,   SDL_SCANCODE_UP,          SDL_SCANCODE_DOWN,        SDL_SCANCODE_LEFT,
    SDL_SCANCODE_RIGHT,       SDL_SCANCODE_LSHIFT,      SDL_SCANCODE_RSHIFT,      SDL_SCANCODE_LCTRL,
    SDL_SCANCODE_RCTRL,       SDL_SCANCODE_LALT,        SDL_SCANCODE_RALT,        SDL_SCANCODE_LGUI,
    SDL_SCANCODE_RGUI,        SDL_SCANCODE_ESCAPE,      SDL_SCANCODE_TAB,         SDL_SCANCODE_CAPSLOCK,
    SDL_SCANCODE_SPACE,       SDL_SCANCODE_BACKSPACE,   SDL_SCANCODE_RETURN,      SDL_SCANCODE_INSERT,
    SDL_SCANCODE_DELETE,      SDL_SCANCODE_HOME,        SDL_SCANCODE_END,         SDL_SCANCODE_PAGEUP,
    SDL_SCANCODE_PAGEDOWN,    SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_SCROLLLOCK,  SDL_SCANCODE_PAUSE,
    SDL_SCANCODE_MINUS,       SDL_SCANCODE_EQUALS,      SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
    SDL_SCANCODE_BACKSLASH,   SDL_SCANCODE_SEMICOLON,   SDL_SCANCODE_APOSTROPHE,  SDL_SCANCODE_GRAVE,
    SDL_SCANCODE_COMMA,       SDL_SCANCODE_PERIOD,      SDL_SCANCODE_SLASH,       SDL_SCANCODE_NUMLOCKCLEAR,
    SDL_SCANCODE_APPLICATION, SDL_SCANCODE_MENU,
};
// Same order as kLegacyMouse. SDL numbers the middle button 2 and the right one 3, and a mask is 1
// shifted left by the number less one, which is why left, right, middle come out as 1, 4, 2.
constexpr std::uint32_t kSdlMouse[kLegacyMouseCount] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK,
                                                        SDL_BUTTON_X1MASK, SDL_BUTTON_X2MASK};
// No separate list of pad codes exists: build_table uses the position itself as the code. These
// must therefore stand in SDL's own numeric order, from South at 0 to Touchpad at 20.
constexpr SDL_GamepadButton kSdlPad[kLegacyPadCount] = {
    SDL_GAMEPAD_BUTTON_SOUTH,         SDL_GAMEPAD_BUTTON_EAST,           SDL_GAMEPAD_BUTTON_WEST,
    SDL_GAMEPAD_BUTTON_NORTH,         SDL_GAMEPAD_BUTTON_BACK,           SDL_GAMEPAD_BUTTON_GUIDE,
    SDL_GAMEPAD_BUTTON_START,         SDL_GAMEPAD_BUTTON_LEFT_STICK,     SDL_GAMEPAD_BUTTON_RIGHT_STICK,
    SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, SDL_GAMEPAD_BUTTON_DPAD_UP,
    SDL_GAMEPAD_BUTTON_DPAD_DOWN,     SDL_GAMEPAD_BUTTON_DPAD_LEFT,      SDL_GAMEPAD_BUTTON_DPAD_RIGHT,
    SDL_GAMEPAD_BUTTON_MISC1,         SDL_GAMEPAD_BUTTON_RIGHT_PADDLE1,  SDL_GAMEPAD_BUTTON_LEFT_PADDLE1,
    SDL_GAMEPAD_BUTTON_RIGHT_PADDLE2, SDL_GAMEPAD_BUTTON_LEFT_PADDLE2,   SDL_GAMEPAD_BUTTON_TOUCHPAD,
};

// n runs on through all three loops while i restarts, which lays the groups end to end. Number 26
// takes kLegacyKeys[26], scancode 39; number 107 takes kLegacyMouse[1], mask 4; number 111 takes
// pad button 0. Inserting a row shifts the meaning of every number after it.
constexpr std::array<ResolvedInput, kLegacyInputCount> build_table()
{
    std::array<ResolvedInput, kLegacyInputCount> table{};
    std::size_t n = 0;
    // A legacy number names no particular device, so the entries of all three groups carry
    // kAnyInputDevice.
    for (std::size_t i = 0; i < kLegacyKeyCount; ++i)
        table[n++] = ResolvedInput{kInputKindKeyboard, kAnyInputDevice, kLegacyKeys[i]};
    for (std::size_t i = 0; i < kLegacyMouseCount; ++i)
        table[n++] = ResolvedInput{kInputKindMouse, kAnyInputDevice, kLegacyMouse[i]};
    for (std::size_t i = 0; i < kLegacyPadCount; ++i)
        table[n++] = ResolvedInput{kInputKindGamepad, kAnyInputDevice, static_cast<std::int32_t>(i)};
    return table;
}

// Because this is constexpr, an index out of range in build_table is a compile error rather than a
// bad write.
constexpr std::array<ResolvedInput, kLegacyInputCount> kTable = build_table();

// Walks the table in the order build_table filled it and stops at the first difference. Only codes
// are compared, not kinds or devices. Two different keys swapped in kLegacyKeys alone are caught;
// the same swap made in kSdlKeys as well is not, so the order itself rests on the two lists.
constexpr bool table_matches_sdl()
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < kLegacyKeyCount; ++i, ++n)
        if (kTable[n].code != static_cast<std::int32_t>(kSdlKeys[i]))
            return false;
    for (std::size_t i = 0; i < kLegacyMouseCount; ++i, ++n)
        if (kTable[n].code != static_cast<std::int32_t>(kSdlMouse[i]))
            return false;
    for (std::size_t i = 0; i < kLegacyPadCount; ++i, ++n)
        if (kTable[n].code != static_cast<std::int32_t>(kSdlPad[i]))
            return false;
    return true;
}
static_assert(table_matches_sdl(), "legacy input table disagrees with SDL's constants");

} // namespace

// Refers to a constant with static storage, so callers may keep the reference for as long as the
// program runs.
const std::array<ResolvedInput, kLegacyInputCount>& legacy_input_table()
{
    return kTable;
}

// Takes a signed 64-bit number so that a negative or oversized one can be refused before the cast
// to an index: 131 gives the touchpad button, while -1 and 132 give nullopt. The entry is returned
// as a copy.
std::optional<ResolvedInput> find_legacy_input(std::int64_t number)
{
    if (number < 0 || number >= static_cast<std::int64_t>(kLegacyInputCount))
        return std::nullopt;
    return kTable[static_cast<std::size_t>(number)];
}
