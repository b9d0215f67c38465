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

// An exit that leads nowhere: the screen keeps running with its exit set.
inline constexpr std::int32_t kExitIgnored = -1;
inline constexpr std::size_t kExitColumns = 8;

// A state's exit row: the proposed next state by exit index.
struct ExitRow {
    std::array<std::int32_t, kExitColumns> by_index;
    std::int32_t otherwise; // every exit index past the columns
};

// One row of the screen table: a state's name as the states table gives it, its screen's
// operations, the fresh per-screen record its entry starts from, and its exit row.
struct ScreenRow {
    StateId id;
    const char* name;
    ScreenOperation enter;
    ScreenOperation update;
    ScreenOperation leave;
    ScreenRecord (*fresh_record)();
    ExitRow exits;
};

// The screen table: one row per state id, in id order.
const std::array<ScreenRow, kStateIdCount>& screen_table();
// The row of a state id in 0..160.
const ScreenRow& screen_row(std::int32_t state);
// The state an exit index of the row proposes; kExitIgnored for an ignored or negative one.
std::int32_t screen_exit(const ScreenRow& row, std::int32_t exit_index);
