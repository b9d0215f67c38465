#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frontend/screen_record.h"
#include "frontend/state_id.h"

struct FrontEnd;
struct Ui;

// An enter, update or leave operation of a screen.
using ScreenOperation = void (*)(FrontEnd& front_end, Ui& ui);

// One row of the screen table: a state's name as the states table gives it, its screen's
// operations and the fresh per-screen record its entry starts from. Where a state goes
// next is the exit tables' (exit_tables.h).
struct ScreenRow {
    StateId id;
    const char* name;
    ScreenOperation enter;
    ScreenOperation update;
    ScreenOperation leave;
    ScreenRecord (*fresh_record)();
};

// The screen table: one row per state id, in id order.
const std::array<ScreenRow, kStateIdCount>& screen_table();
// The row of a state id in 0..160.
const ScreenRow& screen_row(std::int32_t state);
