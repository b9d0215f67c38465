#pragma once

#include <cstdint>
#include <string_view>

struct HelpLineBox;
struct Ui;

// Sets the box up for a text: its glyph codes, scrolled back to the start.
void ui_help_line(Ui& ui, HelpLineBox& box, std::string_view text);
// Draws the box's line with a colour word on a layer and scrolls it on.
void ui_draw_text_box(Ui& ui, HelpLineBox& box, std::uint32_t colour, std::int32_t layer);
