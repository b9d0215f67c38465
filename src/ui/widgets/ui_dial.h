#pragma once

#include <cstdint>
#include <span>

struct Ui;

// The hub screens' selection wheel: eight item sprites a quarter turn apart around one hub,
// position 1 in front. The screen keeps base (the item in front at rest), target (the item
// turning to the front) and t, the turn's progress 0..8.

// Queues the eight wheel sprites of the items (global texture indices).
void ui_draw_dial(Ui& ui, std::span<const std::int32_t> items, std::int32_t base, std::int32_t target,
                  std::int32_t t);
// The wheel position under the pointer, -4..4 with 0 the front, or kNoWheelPosition; the
// texture's rectangle stands for every wheel sprite.
inline constexpr std::int32_t kNoWheelPosition = -99;
std::int32_t ui_pointer_on_wheel(const Ui& ui, std::int32_t texture);
// -1, +1 or 0: a click on a side of the wheel, else the mouse wheel (up is the previous
// entry), steps sel through n entries, wrapping; the click is then taken.
std::int32_t ui_pointer_step(Ui& ui, std::int32_t& sel, std::int32_t n, std::int32_t texture);
