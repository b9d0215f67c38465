#include "frontend/options_overlay.h"

#include "frontend/front_end.h"
#include "frontend/options_pages_draw.h"
#include "frontend/options_screen.h"
#include "frontend/pause_input_snapshot.h"
#include "pc/gs_art.h"
#include "ui/ui.h"
#include "ui/ui_feedback.h"
#include "ui/ui_menu_presses.h"
#include "ui/ui_screen_boxes.h"

namespace {

constexpr std::int32_t kOptionsScreen = 160;

void close_quietly(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    s.listening = false;
    s.calibrating = false;
    s.overlay_open = false;
    ui_restart_pulse(ui);
}

} // namespace

void options_overlay_open(FrontEnd& front_end, Ui& ui, std::int32_t page)
{
    OptionsScreenState& s = front_end.options;
    s = OptionsScreenState{};
    s.in_fight = true;
    s.page = page;
    s.overlay_open = true;
    gs_art_report(front_end.glyph_art, ui);
    ui.overlay_group = anchor_group_find(ui, kOptionsScreen);
    ui_restart_pulse(ui);
}

void options_overlay_close(FrontEnd& front_end, Ui& ui)
{
    close_quietly(front_end, ui);
}

void options_overlay_tick(FrontEnd& front_end, Ui& ui)
{
    if (!front_end.options.overlay_open)
        return;
    if (!front_end.paused || !front_end.fight) {
        close_quietly(front_end, ui);
        return;
    }
    if (front_end.seat_pause && front_end.report_overlay == 0)
        pause_input_snapshot(ui.pads[0], front_end, ui);

    ui.overlay_mode = true;
    const std::int32_t saved = ui.screen_group;
    const std::int32_t group = anchor_group_find(ui, kOptionsScreen);
    ui.overlay_group = group;
    ui.screen_group = group;
    ui.pointer_group = group;

    options_input_step(front_end, ui);
    if (front_end.options.overlay_open)
        options_pages_draw(front_end, ui, true);

    ui.overlay_mode = false;
    ui.screen_group = saved;
    ui.pointer_group = saved;
    // The paused fight and its pause menu see none of this update's input.
    ui_clear_presses(ui);
    ui.pointer.right_clicked = false;
    ui.pointer.wheel = 0;
}
