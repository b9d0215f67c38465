#pragma once

struct SpriteRect;
struct Ui;

// Whether the pointer is inside a hit rectangle.
bool ui_pointer_inside(const Ui& ui, const SpriteRect& rect);
// Start or A newly pressed on the merged pad, or a click (inside rect, placed by the
// screen's anchors, when one is given).
bool ui_accept_pressed(const Ui& ui, const SpriteRect* rect);
// Back or B newly pressed on the merged pad, or a right click.
bool ui_back_pressed(const Ui& ui);
// Forgets this update's pad presses and pointer clicks, so nothing else acts on them.
void ui_clear_presses(Ui& ui);
