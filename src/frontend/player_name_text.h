#pragma once

#include <cstdint>
#include <vector>

struct Ui;

// The pilot's default name: the text of message "str.25bae0" of text/strings.sexp as glyph
// codes ending with -1; empty when the file or the message is missing.
std::vector<std::int16_t> default_player_name(Ui& ui);
