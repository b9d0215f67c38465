#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/pointer/sprite_rect.h"

struct FrontEnd;
struct LayoutSprite;
struct Ui;
struct VsEntry;

inline constexpr std::uint32_t kVsTextWhite = 0xFFF0F0F0u;
inline constexpr std::uint32_t kVsTint = 0xFFFEB000u;

// A value of the versus layout by its address (its table's address plus 4 per index); 0
// when no value has it. The map is filled from every table once, a later table's value
// replacing an earlier one's.
float vs_layout_value(Ui& ui, std::uint32_t address);
// The pair at base + 8 seat, base + 8 seat + 4.
void vs_layout_pair(Ui& ui, std::uint32_t base, std::int32_t seat, float& x, float& y);
// The ready-made machine of a stock choice 0..2 (truncated); -1 for any other choice.
std::int32_t vs_layout_value_at(Ui& ui, std::int32_t choice);
// Row 0..120 of the screen's sprite table; null when missing.
const LayoutSprite* vs_sprite_row(Ui& ui, std::int32_t row);

// The list icon and large picture rows of a kept machine's body class; the large picture
// -1 for a class without one.
std::int32_t vs_class_icon_row(std::int32_t body_class);
std::int32_t vs_class_picture_row(std::int32_t body_class);
// The glyph codes of a choice's name; empty for a damaged kept machine or an unknown one.
std::vector<std::int16_t> vs_choice_name_codes(FrontEnd& front_end, Ui& ui, std::int32_t choice);
// The pointer rectangles of a seat's three middle list slots.
std::array<SpriteRect, 3> vs_choice_rects(Ui& ui, std::int32_t seat);
// The rectangles of the question's yes and no buttons.
std::array<SpriteRect, 2> vs_question_rects(Ui& ui);
// The list's offset at a slide state: 47.5 f, f = g, -(1 - g), -g, 1 - g for slides 1..4,
// g = 1 - 0.25 slide_time; 0 while still.
float vs_slide_offset(std::int32_t slide, float slide_time);

// Draws a row scaled by (sx, sy), keeping the anchor point (0 the centre, 1 bottom-right,
// 2 bottom-left, 3 top-right, 4 top-left) unless the row is centred.
void vs_sprite_draw_scaled(Ui& ui, std::int32_t row, std::int32_t anchor, std::uint32_t colour,
                           bool use_colour, float sx, float sy);
// The screen's backdrop and help line: 0 joining, 1 machine choice.
void vs_backdrop_draw(FrontEnd& front_end, Ui& ui, std::int32_t help);
// The title plate and a caption scaled about their centre.
void vs_title_draw(Ui& ui, std::int32_t caption, float scale);
// The yes/no question at a scale; the buttons show at full size.
void vs_question_draw(FrontEnd& front_end, Ui& ui, float scale);
// A record count's hundreds, tens and units; a hundreds figure of 10 or more shows as 9.
std::array<std::int32_t, 3> vs_record_digits(std::int32_t count);
// Three digits of a record count from their layout place.
void vs_record_digits_draw(Ui& ui, std::int32_t count, float x, float y, float alpha);
void vs_panels_draw(FrontEnd& front_end, Ui& ui, bool machine_choice);
void vs_panel_machine_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat, float alpha);
// A seat's damaged-machine notice, grown by its time; its lines once at full size.
void vs_notice_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat);
void vs_panel_name_draw(FrontEnd& front_end, Ui& ui, std::int32_t seat, float alpha);
// A panel element's alpha: 1 shown, t/10 opening, 1 - t/10 closing, 0 hidden.
float vs_element_alpha(const VsEntry& vs, std::int32_t seat, std::int32_t element);
