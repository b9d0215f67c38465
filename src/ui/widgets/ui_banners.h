#pragma once

#include <cstdint>
#include <span>

struct Ui;
struct World;

// A name banner sliding in from the left over eight updates from the Ui tick start (-1: not
// shown), with the name of a nine-code field.
void ui_draw_slide_banner(Ui& ui, std::span<const std::int16_t> name_field, std::int32_t start,
                          std::int32_t y, std::int32_t blend);
// The banner of the World's selected garage, from the left or from the right; nothing when no
// garage 0..9 is selected.
void ui_draw_garage_banner(Ui& ui, const World& world, std::int32_t start, std::int32_t y, std::int32_t blend,
                           bool from_right);
// The icon plate at (x, y) and an icon on it at (x + dx, y + 2).
void ui_draw_icon_plate(Ui& ui, std::int32_t x, std::int32_t y, std::int32_t blend, std::int32_t icon,
                        std::int32_t dx);
