#pragma once

#include <cstdint>

#include "ui/pointer/sprite_rect.h"

struct FrontEnd;
struct Ui;

// The PC items under a paused fight's own choices: OPTIONS, PC CONFIG, MUSIC and, with
// reports configured, REPORT A BUG.

std::int32_t pause_item_count();
// Item i's hit rectangle in one column or in two.
SpriteRect pause_item_position(std::int32_t item, bool one_column);
// A newly pressed, or a click inside the rectangle.
bool pause_item_chosen(const Ui& ui, const SpriteRect& rect);
void pause_item_activate(FrontEnd& front_end, Ui& ui, std::int32_t item);
// Input (two columns) and drawing of the items while the game is paused.
void pause_pc_items_update(FrontEnd& front_end, Ui& ui, bool one_column);
