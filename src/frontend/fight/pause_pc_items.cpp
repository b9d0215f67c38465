#include "frontend/fight/pause_pc_items.h"

#include <algorithm>
#include <array>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/pc_config/bug_report_screen.h"
#include "frontend/pc_config/glyph_text.h"
#include "frontend/pc_config/gs_art.h"
#include "frontend/pc_config/music_pages.h"
#include "frontend/pc_config/options_overlay.h"
#include "frontend/pc_config/options_services.h"
#include "pc/pads/pad_state.h"
#include "ui/anchors/anchor_placement.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/ui.h"
#include "ui/widgets/ui_feedback.h"

namespace {

constexpr std::int32_t kPauseCueMove = 3;
constexpr std::int32_t kPauseCueAccept = 5;
constexpr std::int32_t kPauseOptionsScreen = 160;
constexpr std::int32_t kReportItem = 3;
constexpr std::int32_t kPauseMusicItem = 2;
constexpr std::uint32_t kPausePulse = 0x2000;
// The pause menu's band, just above its box and the host's rows; at 0x1000 or more the
// overlay does not raise it, so what the pause draws in higher bands stays on top.
constexpr std::int32_t kPauseLabelLayer = 0x1003;
constexpr std::array<const char*, 4> kLabels = {"OPTIONS", "PC CONFIG", "MUSIC", "REPORT A BUG"};

bool reports_on()
{
    return options_services().reports_configured();
}

void open_report(FrontEnd& front_end, Ui& ui)
{
    ui_play_sound(ui, 0, kPauseCueAccept);
    open_bug_report_screen(front_end, true);
    ui_clear_presses(ui);
}

void draw_items(FrontEnd& front_end, Ui& ui, bool one_column, std::int32_t selected)
{
    gs_art_report(front_end.glyph_art, ui);
    ui.overlay = true;
    ui.overlay_anchor_screen = anchor_screen_find(ui.anchors, kPauseOptionsScreen, nullptr);
    for (std::int32_t i = 0; i < pause_item_count(); ++i) {
        const SpriteRect r = pause_item_position(i, one_column);
        const bool lit = i == selected;
        glyph_label_draw(ui, front_end.glyph_art, kLabels[std::size_t(i)], lit, kPauseLabelLayer,
                         lit ? kPausePulse : 0, r.x0, r.y0);
    }
    ui.overlay = false;
}

} // namespace

std::int32_t pause_item_count()
{
    return reports_on() ? 4 : 3;
}

SpriteRect pause_item_position(std::int32_t item, bool one_column)
{
    if (one_column)
        return text_anchor_point(224.0f, 300.0f + 42.0f * float(item));
    return text_anchor_point(122.0f + 204.0f * float(item % 2), 258.0f + 42.0f * float(item / 2));
}

bool pause_item_chosen(const Ui& ui, const SpriteRect& rect)
{
    return (ui.pads[0].pressed & kPadA) != 0 || (ui.pointer.clicked && ui_pointer_inside(ui, rect));
}

void pause_item_activate(FrontEnd& front_end, Ui& ui, std::int32_t item)
{
    ui_play_sound(ui, 0, kPauseCueAccept);
    if (item == kReportItem) {
        open_bug_report_screen(front_end, true);
    } else if (item == kPauseMusicItem) {
        if (front_end.pc_settings != nullptr)
            options_overlay_open(front_end, ui, kPageMusic);
        if (front_end.options.overlay_open)
            open_music_pages(front_end, ui, false);
    } else if (front_end.pc_settings != nullptr) {
        options_overlay_open(front_end, ui, item == 0 ? kPageOptions : kPageScreen);
    }
    ui_clear_presses(ui);
}

void pause_pc_items_update(FrontEnd& front_end, Ui& ui, bool one_column)
{
    if (front_end.report.screen != 0 || front_end.options.overlay_open)
        return;
    const std::int32_t n = pause_item_count();
    if (one_column) {
        if (pad_pressed_back_only(ui.pads[0]) && reports_on()) {
            open_report(front_end, ui);
            return;
        }
        draw_items(front_end, ui, true, front_end.pause_cursor - 2);
        return;
    }

    int row = front_end.pause_cursor / 2;
    int column = front_end.pause_cursor % 2;
    const int row_step = pad_cursor_step(ui.pads[0], &row, 0, 2, kCursorRepeat | kCursorLeftStick);
    const int column_step =
        pad_cursor_step(ui.pads[0], &column, 0, 2, kCursorHorizontal | kCursorRepeat | kCursorLeftStick);
    if (row_step != 0 || column_step != 0) {
        const std::int32_t next = std::min(column + 2 * row, n - 1);
        if (next != front_end.pause_cursor) {
            front_end.pause_cursor = next;
            ui_play_sound(ui, 0, kPauseCueMove);
            ui_restart_pulse(ui);
        }
    } else {
        std::array<SpriteRect, 4> rects{};
        for (std::int32_t i = 0; i < n; ++i)
            rects[std::size_t(i)] = pause_item_position(i, false);
        ui_menu_move(ui, &front_end.pause_cursor, 0, n, kCursorSticksOnly, 0, kPauseCueMove,
                     std::span(rects.data(), std::size_t(n)));
    }
    const SpriteRect current = pause_item_position(front_end.pause_cursor, false);
    if (pause_item_chosen(ui, current)) {
        pause_item_activate(front_end, ui, front_end.pause_cursor);
    } else if (pad_pressed_back_only(ui.pads[0]) && reports_on()) {
        open_report(front_end, ui);
    } else {
        draw_items(front_end, ui, false, front_end.pause_cursor);
    }
}
