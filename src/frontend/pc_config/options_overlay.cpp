/*
 * Shows the options screen over a paused fight by borrowing the shared Ui for part of a front-end
 * update. A tick swaps in the options anchor screen, steps input, draws, then restores the anchors
 * and clears the presses. All of this depends on overlay_open, which opening sets and closing
 * drops.
 */
#include "frontend/pc_config/options_overlay.h"

#include "frontend/fight/pause_input_snapshot.h"
#include "frontend/front_end.h"
#include "frontend/pc_config/gs_art.h"
#include "frontend/pc_config/options_pages_draw.h"
#include "frontend/pc_config/options_screen.h"
#include "ui/anchors/anchor_placement.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/ui.h"
#include "ui/widgets/ui_feedback.h"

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
    // The reset comes first because it would wipe the three fields set below it.
    s = OptionsScreenState{};
    s.in_fight = true;
    s.page = page;
    s.overlay_open = true;
    gs_art_report(front_end.glyph_art, ui);
    ui.overlay_anchor_screen = anchor_screen_find(ui.anchors, kOptionsScreen, nullptr);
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
    // A fight or pause that has ended closes the overlay before it takes input or draws.
    if (!front_end.pause_open || !front_end.fight.live) {
        close_quietly(front_end, ui);
        return;
    }
    if (front_end.vs.versus_active && front_end.report.screen == 0)
        pause_input_snapshot(ui.pads[0], front_end, ui);

    // The overlay's sprites and pointer tests follow the options state's anchor screen.
    ui.overlay = true;
    // One saved pointer restores both anchor fields below, so the two must agree on entry.
    const AnchorScreen* saved = ui.anchor_screen;
    const AnchorScreen* screen = anchor_screen_find(ui.anchors, kOptionsScreen, nullptr);
    ui.overlay_anchor_screen = screen;
    ui.anchor_screen = screen;
    ui.pointer.anchor_screen = screen;

    options_input_step(front_end, ui);
    // The input step may have closed the overlay, so the flag is read again.
    if (front_end.options.overlay_open)
        options_pages_draw(front_end, ui, true);

    ui.overlay = false;
    ui.anchor_screen = saved;
    ui.pointer.anchor_screen = saved;
    // The paused fight and its pause menu see none of this update's input.
    ui_clear_presses(ui);
    ui.pointer.right_clicked = false;
    ui.pointer.wheel = 0;
}
