#pragma once

#include <cstdint>
#include <string_view>

struct Ui;

// The boxes and widgets the menu screens share. Their layouts come with the screens that
// own them; until then they draw nothing.

// A list widget reset from a layout table by name, and drawn.
void ui_reset_list(Ui& ui, std::string_view table);
void ui_draw_list(Ui& ui);
