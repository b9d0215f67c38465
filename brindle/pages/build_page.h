#pragma once

#include "brindle/core/page_stack_entry.h"
#include "brindle/core/page_ui_state.h"
#include "brindle/pages/page_context.h"

// Builds the top page into the UI state: its layout, a copy of its widgets with empty
// rectangles, the focus (the current one, else after a page change the remembered one
// unless it sits in the unremembered slot, else the view's default, else the first
// focusable widget; labels are never chosen), then the view's actions in order.
void build_page(PageUiState& ui, const PageStackEntry& entry, PageContext& context);
