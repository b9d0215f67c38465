#pragma once

#include "brindle/core/page_ui_state.h"
#include "brindle/core/widget.h"
#include "brindle/pages/page_context.h"

// Sets a slider from the pointer's x in page pixels along its track. With hand_over the
// value goes to the slider's on_activate through the pending slider value (false when
// it has none); otherwise it is stored into the slider's value and its text (unless an
// edit is under way). remember_drag makes it the dragged slider. False without a
// rectangle or a track of 1 pixel or less.
bool set_slider_from_pointer(PageUiState& ui, PageContext& context, const Widget& widget, bool remember_drag,
                             bool hand_over, float x);
