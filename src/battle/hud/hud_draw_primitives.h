#pragma once

#include <cstdint>

#include "battle/hud/hud_layout_row.h"

struct Ui;

namespace hud {

struct HudState;

// The layout rows for the HUD's view layout: one, two or four views.
const HudLayoutRow* hud_layout_table(const HudState& hud);

// A row's sprite at its place plus (dx, dy), w times as wide; in colour when use_colour,
// else the row's, its alpha byte times alpha. Nothing for sprite -1 or w 0.
void hud_draw_row(Ui& ui, const HudLayoutRow& row, std::uint32_t colour, bool use_colour, float w,
                  float alpha, float dx, float dy);
// The colour hud_draw_row gives a row: colour when use_colour, else the row's, its alpha
// byte times alpha.
std::uint32_t hud_row_colour(const HudLayoutRow& row, std::uint32_t colour, bool use_colour, float alpha);
// A row's sprite grown from its centre by s (0..1). Nothing for sprite -1 or s 0.
void hud_draw_row_grown(Ui& ui, const HudLayoutRow& row, float s);
void hud_draw_texture(Ui& ui, std::int32_t sprite, std::int32_t blend, std::uint32_t colour,
                      std::uint32_t flags, float x, float y, float scale_x, float scale_y, float rotation);
// A triangle wave from colour a to b and back every period updates; alpha 255.
std::uint32_t hud_pulse_colour(const HudState& hud, std::int32_t period, std::uint32_t a, std::uint32_t b);

} // namespace hud
