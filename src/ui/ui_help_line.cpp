/*
 * Turns a help text into glyph codes and draws them as one line that moves left by one unit per
 * draw.
 */
#include "ui/ui_help_line.h"

#include "ui/help_line_box.h"
#include "ui/ui_text.h"

namespace {

// The help line's place on the menu screen.
constexpr float kHelpLineX = 32.0f;
constexpr float kHelpLineY = 40.0f;

} // namespace

void ui_help_line(Ui& ui, HelpLineBox& box, std::string_view text)
{
    box.codes = ui_text_codes(ui, text);
    box.scroll = 0;
    ++box.setups;
}

void ui_draw_text_box(Ui& ui, HelpLineBox& box, std::uint32_t colour, std::int32_t layer)
{
    ui_draw_text(ui, box.codes, kHelpLineX - float(box.scroll), kHelpLineY, 0, 18, 18, colour, layer);
    const std::int32_t width = text_codes_width(ui, box.codes);
    // The test avoids a modulo by zero for an empty text. A width of 100 scrolls from 0 to 99,
    // then starts again at 0.
    box.scroll = width > 0 ? (box.scroll + 1) % width : 0;
}
