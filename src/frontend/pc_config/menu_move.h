#pragma once

#include <cstdint>
#include <span>

#include "ui/sprite_rect.h"

struct Ui;

// Steps a menu cursor within first..first+count-1 by the merged pad (cursor flags of
// pad_cursor_step); when the pad did not move it, the pointer moving onto or clicking one
// of the rectangles (index i for row first + i) selects that row. Plays the cue of the
// bank and restarts the pulse when the cursor changed; returns the change.
std::int32_t ui_menu_move(Ui& ui, std::int32_t* cursor, std::int32_t first, std::int32_t count, int flags,
                          std::int32_t bank, std::int32_t cue, std::span<const SpriteRect> rects = {});
