#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/screen_head.h"
#include "ui/text/ticker_box.h"
#include "world/fighter/player_buttons.h"

struct FrontEnd;
struct Ui;

// The key configuration's rows: the three choices, the eight functions, the reset and the exit.
inline constexpr std::int32_t kKeyConfigRows = 13;
inline constexpr std::int32_t kKeyConfigFirstFunction = 3;
inline constexpr std::int32_t kKeyConfigFunctions = 8;
inline constexpr std::int32_t kKeyConfigReset = 11;
inline constexpr std::int32_t kKeyConfigExit = 12;

// The key configuration (state 16): its record, reset at every entry. The screen edits
// this copy and hands it to the story when it is left.
struct KeyConfigScreen : ScreenHead {
    std::int32_t cursor = 0;
    PlayerButtons working{};
    std::array<TickerBox, kKeyConfigRows> help;
};

void key_config_update(FrontEnd& front_end, Ui& ui);
void key_config_leave(FrontEnd& front_end, Ui& ui);
void key_config_draw_screen(FrontEnd& front_end, Ui& ui);
// String value row of "key_config_help_lines", or empty text.
std::string key_config_help_text(Ui& ui, std::int32_t row);
// Value index of a number table of "key_config" as an integer; -1 when the table or the
// value is missing.
std::int32_t key_config_number(Ui& ui, std::string_view table, std::int32_t index);

// The button index 0..7 of the first of the eight analog buttons set in the bits, in
// the pad's order; -1 for none.
std::int32_t key_config_button_of(std::uint16_t bits);
// Gives a function a button; a function that held it takes the function's old one.
void key_config_assign(PlayerButtons& buttons, std::int32_t function, std::int32_t button);
