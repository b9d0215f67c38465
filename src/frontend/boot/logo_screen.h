#pragma once

#include <cstdint>

#include "frontend/screen_head.h"

struct FrontEnd;
struct Ui;

// The logo screen's record: its step (in the head) and the updates left in it.
struct LogoScreen : ScreenHead {
    std::int32_t timer = 0;
};

// The two logos of the boot, each faded in, held two seconds and faded out; accept cuts
// logo A short, and logo B in its second second. Once both were seen in a run, a later
// logo screen shows logo A alone and leaves with exit 1.
void logo_enter(FrontEnd& front_end, Ui& ui);
void logo_update(FrontEnd& front_end, Ui& ui);
void logo_leave(FrontEnd& front_end, Ui& ui);
