/*
 * Answers whether the player accepted or went back, joining the first pad's pressed bits with the
 * clicks that pointer_end_update published.
 */
#include "ui/pointer/ui_menu_presses.h"

#include "ui/pointer/pointer_state.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/ui.h"

namespace {

constexpr std::uint16_t kStart = 0x10;
constexpr std::uint16_t kBack = 0x20;
constexpr std::uint16_t kA = 0x100;
constexpr std::uint16_t kB = 0x200;

} // namespace

// Compares with the rectangle as given, without the anchor shift and the presence test that
// ui_pointer_in applies, so an absent pointer's last position can still be inside.
bool ui_pointer_inside(const Ui& ui, const SpriteRect& rect)
{
    return ui.pointer.x >= rect.x0 && ui.pointer.x < rect.x1 && ui.pointer.y >= rect.y0 &&
           ui.pointer.y < rect.y1;
}

bool ui_accept_pressed(const Ui& ui, const SpriteRect* rect)
{
    if ((ui.pads[0].pressed & (kStart | kA)) != 0)
        return true;
    // Tested where the anchors place the rectangle, as the menu moves test their rows.
    return ui.pointer.clicked && (rect == nullptr || ui_pointer_in(ui.pointer, *rect));
}

bool ui_back_pressed(const Ui& ui)
{
    return (ui.pads[0].pressed & (kBack | kB)) != 0 || ui.pointer.right_clicked;
}

void ui_clear_presses(Ui& ui)
{
    ui.pads[0] = SeatPad{};
    ui.pointer.clicked = false;
}
