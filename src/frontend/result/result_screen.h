#pragma once

#include <cstdint>

#include "frontend/screen_head.h"
#include "ui/text/ticker_box.h"
#include "ui/timelines/timeline_player.h"

struct FrontEnd;
struct Ui;

// The result screen's record, rebuilt at every entry. Its step is the phase: 0 wait, 1
// settle, 2 open, 3 fade-in, 8 trophy, 4 counting, 5 menu, 6 fade-out, 7 done.
struct ResultScreen : ScreenHead {
    std::int32_t previous_state = -1; // 5: back from the replay
    std::int32_t countdown = 16;
    std::int32_t menu_cursor = 0; // 0 watch again, 1 go on
    float sheet_timer = 0.0f;
    float trophy_timer = 180.0f;
    float fade_timer = 0.0f;
    std::int32_t grade = -1;
    std::int32_t trophy = -1;
    std::int32_t settlement = 0;
    std::uint32_t shown_kills = 0;
    std::uint32_t shown_steps = 0;
    std::int32_t shown_prize = 0;
    std::int32_t shown_weapon_repairs[4] = {};
    std::int32_t shown_frame_repair = 0;
    std::int32_t shown_repairs_total = 0;
    std::int32_t sheet_values[11] = {};
    float trophy_turn = 0.0f;
    TickerBox help_box;
    TimelinePlayer level_meter;
};

// The result state (30): counts the fight's prize and repairs while the money settles, shows
// a first trophy, and leaves to the replay (exit 0) or the day's end (exit 1), which adds the
// fight to the records.
void result_enter(FrontEnd& front_end, Ui& ui);
void result_update(FrontEnd& front_end, Ui& ui);
void result_leave(FrontEnd& front_end, Ui& ui);
void result_sheet_draw(FrontEnd& front_end, Ui& ui, ResultScreen& screen);
void result_menu_draw(Ui& ui, const ResultScreen& screen);
