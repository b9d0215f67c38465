#pragma once

#include <cstdint>

struct Ui;
struct World;

// The count badge: its plate at (x, y) and n + 1 in two zero-padded digits.
void ui_draw_count_badge(Ui& ui, std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t blend);
// A separated number times ten right-aligned at x, with its unit sign after it.
void ui_draw_number_suffix(Ui& ui, std::int64_t value, std::int32_t x, std::int32_t y, std::int32_t blend,
                           std::int32_t digits, std::uint32_t colour);
// The header boxes of a loaded story game: its money (shown times ten) and its day (from 1).
void ui_draw_money_box(Ui& ui, const World& world, std::int32_t blend);
void ui_draw_day_box(Ui& ui, const World& world, std::int32_t blend);
