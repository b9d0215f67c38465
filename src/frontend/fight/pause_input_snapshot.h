#pragma once

#include "pc/pads/pad_state.h"

struct FrontEnd;
struct Ui;

// The Ui's merged pad; in a versus fight marked connected, with the button words of every
// joined seat's pad ORed in.
void pause_input_snapshot(PadState& out, const FrontEnd& front_end, const Ui& ui);
