#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct Ui;

// A UTF-8 text with {tags} as the game font's codes (encode_game_text through the Ui's
// font), without the end codes at its end.
std::vector<std::uint16_t> ui_text_codes(const Ui& ui, std::string_view text);
