#pragma once

#include <cstdint>

#include "ui/widgets/pop_timer.h"
#include "ui/widgets/slide_row.h"

struct Ui;

// A horizontal and a vertical scale.
struct PopScale {
    float h = 0.0f;
    float v = 0.0f;

    friend bool operator==(const PopScale&, const PopScale&) = default;
};

void ui_timer_init(PopTimer& timer, std::int32_t sprite, std::int32_t grow, std::int32_t total);
void ui_timer_start(const Ui& ui, PopTimer& timer, bool moving, std::int32_t x0, std::int32_t y0, float sx,
                    float sy);
// Draws the timer's sprite, centred on (x, y) once in place; true while it is still opening.
bool ui_draw_pop_in(Ui& ui, const PopTimer& timer, std::int32_t x, std::int32_t y, std::int32_t blend);
// The overshooting curve at t ticks: out to 1.2 wide, then back to 1 while it opens.
void ui_pop_in_curve(PopScale& out, std::int32_t grow, std::int32_t total, std::int32_t t);
// The same shape through the intermediate scales (sx, sy).
void ui_pop_in_vec(PopScale& out, std::int32_t grow, std::int32_t total, std::int32_t t, float sx, float sy);

// Not running, with the first min(n, 10) positions.
void slide_row_init(SlideRow& row, std::int32_t n, const std::int32_t* xs);
// True when drawing the row this update would neither move an item nor play the slide's
// sound, so that what it draws follows from its places alone.
bool ui_slide_row_still(const Ui& ui, const SlideRow& row, std::int32_t count, std::int32_t duration,
                        const std::int32_t* targets);
// Moves the row one update toward the targets and draws the items that have textures.
void ui_draw_slide_row(Ui& ui, SlideRow& row, std::int32_t count, std::int32_t duration, std::int32_t blend,
                       std::int32_t y, const std::int32_t* targets, const std::int32_t* textures);
