#pragma once

#include <cstdint>
#include <string_view>

#include "ui/pointer/sprite_rect.h"

struct FrontEnd;
struct Ui;

// The report overlay's drawing over every screen, on the top layer; it only reads the
// overlay's record.
inline constexpr std::int32_t kReportLayer = 0x7FFD; // under kBlendTop
inline constexpr std::int32_t kReportLineStep = 17;

// Once per front-end update after the screen's own: nothing while closed or while the
// picture of the fight is wanted or taken.
void draw_report_screen(FrontEnd& front_end, Ui& ui);
void run_report_note_screen(FrontEnd& front_end, Ui& ui);
// A box of the plain fill texture stretched over w x h at (x, y).
void draw_report_box(Ui& ui, std::uint32_t colour, float x, float y, float w, float h);
// A label plate with its label centred on it: black on a pulsing lit plate when selected,
// amber on the plain one otherwise.
void draw_report_button(FrontEnd& front_end, Ui& ui, const SpriteRect& rect, std::string_view label,
                        bool selected);
// Draws the text broken at blanks into lines at most width wide, each centred on x 320,
// from top on, 17 units apart; the number of lines.
std::int32_t draw_wrapped_text(FrontEnd& front_end, Ui& ui, std::string_view text, std::uint32_t colour,
                               float top, float width);
