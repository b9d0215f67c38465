#pragma once

#include <cstdint>

#include "frontend/screen_head.h"

struct FrontEnd;
struct Ui;

// The night (state 24): a short wait with the night sound, then the story's next day and its
// line-up; it leaves for the garage menu.
struct DayAdvanceScreen : ScreenHead {
    std::int32_t countdown = 0; // updates left of the wait
};

enum DayAdvanceStep : std::int32_t {
    kDayAdvanceStart = 0,
    kDayAdvanceWait,
    kDayAdvanceExit,
    kDayAdvanceDone,
};

// The state's entry: clears the countdown.
void day_advance_enter(FrontEnd& front_end, Ui& ui);
void day_advance_update(FrontEnd& front_end, Ui& ui);
void day_advance_leave(FrontEnd& front_end, Ui& ui);
