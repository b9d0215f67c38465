#pragma once

#include "brindle/api/page_inputs.h"
#include "brindle/core/page_ui_state.h"

struct BrindleContext;

PageUiState& page_ui_state(BrindleContext& ctx);
// Stores this frame's page inputs; the update keeps the last ones as prev_input.
void set_page_ui_input_area(BrindleContext& ctx, const PageInputs& inputs);
// Whether the last frame update found a page to update.
bool pages_updated(const BrindleContext& ctx);
// Ends any edit and forgets the pages' widgets, focus, inputs and remembered focus.
void reset_page_ui(BrindleContext& ctx);
// What the frame update clears once the stack has gone empty.
void reset_page_ui_after_empty_stack(PageUiState& ui);
// Before a page state is destroyed from outside the frame update: the edit ends (its
// commit writing while the state still lives) and the widgets borrowed from the states
// are dropped, so no later text event reaches freed memory.
void release_page_ui_borrows(PageUiState& ui);
