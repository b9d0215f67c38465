/*
 * Moves a menu cursor by the pad first and lets the pointer choose only when the pad took no step.
 * Either way, a changed cursor gives one sound and one pulse restart.
 */
#include "frontend/pc_config/menu_move.h"

#include "pc/pad_state.h"
#include "ui/ui.h"
#include "ui/ui_feedback.h"
#include "ui/ui_menu_presses.h"

std::int32_t ui_menu_move(Ui& ui, std::int32_t* cursor, std::int32_t first, std::int32_t count, int flags,
                          std::int32_t bank, std::int32_t cue, std::span<const SpriteRect> rects)
{
    const std::int32_t before = *cursor;
    int value = *cursor;
    const int step = count > 0 ? pad_cursor_step(ui.pads[0], &value, first, count, flags) : 0;
    *cursor = value;
    // A resting pointer is ignored; otherwise it would pull the cursor back to its row right after
    // a pad step.
    if (step == 0 && (ui.pointer.moved || ui.pointer.clicked)) {
        for (std::size_t i = 0; i < rects.size() && std::int32_t(i) < count; ++i) {
            if (ui_pointer_inside(ui, rects[i])) {
                *cursor = first + std::int32_t(i);
                break;
            }
        }
    }
    if (*cursor != before) {
        ui_play_sound(ui, bank, cue);
        ui_restart_pulse(ui);
    }
    return *cursor - before;
}
