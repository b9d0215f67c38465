#pragma once

#include <cstdint>
#include <string_view>

struct TickerBox;
struct Ui;

// Sets the box to a UTF-8 text with {tags} at (x, y) within a clip rectangle, scrolled back to
// the start.
void ui_text_box(Ui& ui, TickerBox& box, std::int32_t x, std::int32_t y, std::string_view text,
                 std::int32_t clip_left, std::int32_t clip_top, std::int32_t clip_right,
                 std::int32_t clip_bottom);
// The help line of the menu screens: at (0, 72), clipped to the whole screen.
void ui_help_line(Ui& ui, TickerBox& box, std::string_view text);
// Draws the box for this update in one colour on a blend value, its ends reaching into a wide
// window and following the screen's ticker-end anchors, and scrolls it on.
void ui_draw_text_box(Ui& ui, TickerBox& box, std::uint32_t colour, std::int32_t blend);
