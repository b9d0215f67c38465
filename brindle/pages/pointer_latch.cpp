/*
 * Switches the latch between armed and active, each change setting one flag and clearing the
 * other; arming also stores the position that later pointer positions are compared with.
 */
#include "brindle/pages/pointer_latch.h"

void arm_pointer_latch(PageUiState& ui, std::int32_t x, std::int32_t y)
{
    ui.mouse_active = 0;
    ui.mouse_armed = 1;
    ui.armed_x = x;
    ui.armed_y = y;
}

void note_pointer_position(PageUiState& ui, std::int32_t x, std::int32_t y)
{
    if (ui.mouse_armed && (x != ui.armed_x || y != ui.armed_y))
        activate_pointer(ui);
}

void activate_pointer(PageUiState& ui)
{
    ui.mouse_active = 1;
    ui.mouse_armed = 0;
}

void arm_pointer_latch_if_idle(PageUiState& ui, std::int32_t x, std::int32_t y)
{
    if (!ui.mouse_active && !ui.mouse_armed)
        arm_pointer_latch(ui, x, y);
}
