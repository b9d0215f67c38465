#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "frontend/screen_head.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct Ui;

inline constexpr std::int32_t kScheduleDays = 60;
inline constexpr std::int32_t kScheduleSlots = 3;
inline constexpr std::int32_t kScheduleColumns = 5;
inline constexpr std::int32_t kScheduleBackRow = 3;

// The 60-day calendar: five day columns of three tournament slots, scrolled a day or a
// page at a time, with the detail card of the tournament under the cursor.
struct ScheduleScreen : ScreenHead {
    std::int32_t came_from = -1;
    std::array<std::array<std::int32_t, kScheduleDays>, kScheduleSlots> tournaments{};
    std::int32_t column = 0;
    std::int32_t row = 0; // 0..2 a slot, 3 the back button
    std::int32_t first_day = 0;
    std::int32_t page = 0;
    std::int32_t countdown = 0;
    std::int32_t slide_forward = 0;
    std::int32_t slide_back = 0;
    std::int32_t page_shift = 0;
    std::int32_t scroll_phase = 0; // 0 still, 1 fade out, 2 slide, 3 fade in
    std::int32_t scroll_countdown = 0;
    std::int32_t scroll_steps = 0; // one-day steps left: + forward, - back
    float page_alpha = 1.0f;
    bool detail_open = false;
    std::int32_t detail_countdown = 0;
    TickerBox help;
    bool leaving = false;
    bool page_turned = false;
    std::array<SpriteRect, kScheduleSlots * kScheduleColumns> cell_rects{};
    SpriteRect back_rect;
};

// The pad bits beyond the 16-bit pad word that turn a page forward and back.
inline constexpr std::uint32_t kPageForwardBit = 0x80000000u;
inline constexpr std::uint32_t kPageBackBit = 0x40000000u;

void schedule_enter(FrontEnd& front_end, Ui& ui);
void schedule_screen_update(FrontEnd& front_end, Ui& ui);
void schedule_leave(FrontEnd& front_end, Ui& ui);
void schedule_input(FrontEnd& front_end, Ui& ui, ScheduleScreen& screen);
void schedule_screen_draw(FrontEnd& front_end, Ui& ui, ScheduleScreen& screen);
void schedule_help_set(FrontEnd& front_end, Ui& ui, ScheduleScreen& screen);
// Row n (or row 3) of a table of the "schedule" layout; texture -1 when it is missing.
LayoutSprite schedule_sprite_row(Ui& ui, std::string_view table, std::int32_t row);
LayoutSprite schedule_sprite_row3(Ui& ui, std::string_view table);
// At most 20 glyph codes of a text at (x, y) in the font of the layer.
void schedule_text_draw(Ui& ui, std::string_view text, std::int32_t x, std::int32_t y, std::int32_t layer);

// What a grid cell shows: its background texture, its rule mark index and whether the
// won stamp goes on it; texture -1 for a cell that shows no tournament.
struct ScheduleCell {
    std::int32_t texture = -1;
    std::int32_t mark = -1;
    bool stamp = false;
    bool shown = false;
};
ScheduleCell schedule_cell(const FrontEnd& front_end, std::int32_t slot, std::int32_t tournament,
                           bool cursor_column);
// The day number (1..60) shown over a column.
std::int32_t schedule_column_day(const ScheduleScreen& screen, std::int32_t column);
// The mark index of a rule.
std::int32_t schedule_rule_mark(std::int32_t rule);
