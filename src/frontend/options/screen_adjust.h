#pragma once

#include <cstdint>

#include "frontend/screen_head.h"
#include "ui/text/text_block.h"

struct FrontEnd;
struct Ui;

// The screen shift's range: not symmetric, 63 and 31 values.
inline constexpr std::int32_t kAdjustMinX = -32;
inline constexpr std::int32_t kAdjustMaxX = 30;
inline constexpr std::int32_t kAdjustMinY = -16;
inline constexpr std::int32_t kAdjustMaxY = 14;

// The screen adjust (state 0): its record, reset at every entry.
struct AdjustScreen : ScreenHead {
    std::int32_t came_from = -1;
    std::int32_t x = 0; // the shift being tried
    std::int32_t y = 0;
    std::int32_t entry_x = 0; // the shift to restore
    std::int32_t entry_y = 0;
    std::int32_t choice = 1; // 0 keep, 1 restore
    TextBlock question;
};

void adjust_enter(FrontEnd& front_end, Ui& ui);
void adjust_update(FrontEnd& front_end, Ui& ui);
void adjust_leave(FrontEnd& front_end, Ui& ui);
void adjust_draw_screen(FrontEnd& front_end, Ui& ui);
