#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/screen_head.h"

struct FrontEnd;
struct Ui;

// The per-screen record of a state without a screen of its own: the notice it shows and
// where any button takes it.
struct FallbackScreen : ScreenHead {
    std::int32_t shown_state = -1;
    std::int32_t target = -1;
    std::array<std::vector<std::int16_t>, 3> lines;
};

// The notice's three lines for a state, and the state any button goes on to.
std::array<std::string, 3> unknown_state_lines(const FrontEnd& front_end, std::int32_t state,
                                               std::int32_t& target);

// A state without a screen of its own: a notice naming it, and any button or click goes
// on to the options (states 0 and 16) or the title return.
void unknown_state_enter(FrontEnd& front_end, Ui& ui);
void unknown_state_update(FrontEnd& front_end, Ui& ui);
// The fallback rows' leave, which has nothing to undo.
void fallback_screen_leave(FrontEnd& front_end, Ui& ui);
