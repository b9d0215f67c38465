#pragma once

#include "pc/pad_state.h"

struct FrontEnd;
struct Ui;

// The Ui's merged pad, with the button words of every seat's pad ORed in while the fight
// is paused for several seats.
void pause_input_snapshot(PadState& out, const FrontEnd& front_end, const Ui& ui);
