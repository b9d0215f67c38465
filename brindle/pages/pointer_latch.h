#pragma once

#include <cstdint>

#include "brindle/core/page_ui_state.h"

// The pointer latch: hover moves the focus only while the latch is active, so a mouse
// cursor resting on a widget does not take the focus back from the keyboard.

// The keyboard acted (or an edit ended): hover waits for the pointer to move from (x, y).
void arm_pointer_latch(PageUiState& ui, std::int32_t x, std::int32_t y);
// An armed latch becomes active once the pointer is seen anywhere else.
void note_pointer_position(PageUiState& ui, std::int32_t x, std::int32_t y);
// A new press makes the pointer active at once.
void activate_pointer(PageUiState& ui);
// Neither active nor armed: armed at (x, y).
void arm_pointer_latch_if_idle(PageUiState& ui, std::int32_t x, std::int32_t y);
