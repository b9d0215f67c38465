#pragma once

#include <SDL3/SDL_render.h>

#include "brindle/core/page_ui_state.h"

// Moves the focus marker's two arrowheads toward the points 28 pixels outside the
// focused widget's sides; it jumps there when it was not showing. Without a focus
// rectangle the marker goes away.
void update_focus_marker(PageUiState& ui, float dt);
// The two arrowheads, bobbing 3 pixels in and out; only while the marker, the focus
// rectangle and the focus colour are all valid.
void draw_focus_marker(const PageUiState& ui, SDL_Renderer* renderer);
