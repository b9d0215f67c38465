#pragma once

#include <cstdint>

#include "frontend/screen_head.h"
#include "ui/text/text_block.h"

// The fight group's per-screen record (the battle state, free play and the test drive),
// rebuilt at every entry.
struct BattleScreen : ScreenHead {
    std::int32_t timer = 0;  // updates left in the fade-in wait, or the fade-out's length
    std::int32_t result = 0; // how the fight ended; 0 while undecided
    bool quit_box_open = false;
    std::int16_t quit_box_cursor = 1; // 0 yes, 1 no
    TextBlock quit_box;
};
