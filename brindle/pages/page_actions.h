#pragma once

#include "brindle/core/page_action.h"
#include "brindle/core/page_ui_state.h"
#include "brindle/pages/page_context.h"

// Runs an action for the page of the context; whether it counted as done. A push or a
// pop also raises stack_changed. The action is taken by value: a handler may rebuild
// the widget list it came from.
//  1 push arg with the page's argument (focus 0); 2 pop when more than one page is
//  stacked (the edit ended first, then focus 0); 3 focus widget arg when it exists;
//  6 flip the target byte's low bit; 7 store amount; 8 add amount (6 to 8 are done also
//  with no target); 10 call handler arg with value. Others do nothing.
bool run_page_action(PageUiState& ui, PageAction action, PageContext& context, bool& stack_changed);
