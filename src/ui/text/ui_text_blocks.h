#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/pointer/sprite_rect.h"

struct TextBlock;
struct Ui;

// Fills `out` with the defaults, then, when text layer n of the table exists, with that row,
// and marks it active.
void ui_text_block(TextBlock& out, Ui& ui, std::string_view file, std::string_view table, std::int32_t n);
// Closes the box: its next draw opens it again, with its sound.
void ui_hide_text_block(TextBlock& block);
// One draw of the block: its lines once open, the box sprite, its style's extras once open,
// then one step of the opening.
void text_block_draw(Ui& ui, TextBlock& block);
// Draws an active block.
void ui_draw_text_block(Ui& ui, TextBlock& block);
// Draws an active block, then, once it is open, the confirm button with its pulse.
void ui_draw_text_block_confirm(Ui& ui, TextBlock& block);
// Draws an active block, then, once it is open, both choice buttons with the highlight over
// the right one when right is true, else over the left one.
void ui_draw_text_block_choice(Ui& ui, TextBlock& block, bool right);
// The choice buttons' rectangles, left then right, at the places of the block's style.
void ui_text_block_choice_rects(const Ui& ui, const TextBlock& block, std::array<SpriteRect, 2>& out);
// The confirm button's rectangle.
SpriteRect ui_text_block_confirm_rect(const Ui& ui, const TextBlock& block);
