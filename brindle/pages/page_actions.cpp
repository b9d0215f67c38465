/*
 * Carries out one action on the UI state or the page stack and answers whether it counted as done.
 */
#include "brindle/pages/page_actions.h"

#include "brindle/core/page_stack.h"
#include "brindle/pages/text_edit.h"
#include "brindle/pages/widget_lookup.h"

bool run_page_action(PageUiState& ui, PageAction action, PageContext& context, bool& stack_changed)
{
    switch (action.type) {
    case kPageActionPush:
        if (context.stack == nullptr || !push_page_with_arg(*context.stack, action.arg, context.arg))
            return false;
        // A widget id of the page below means nothing on the new one, so focus restarts at none.
        ui.focus = 0;
        stack_changed = true;
        return true;
    case kPageActionPop:
        // The bottom page stays: with two pages the first pop succeeds and a second one returns
        // false.
        if (context.stack == nullptr || context.stack->stack.size() <= 1)
            return false;
        // The edit's target may live in the page's state: commit while it still does.
        end_text_edit(ui);
        pop_page(*context.stack);
        ui.focus = 0;
        stack_changed = true;
        return true;
    case kPageActionFocus:
        if (find_widget(ui, action.arg) == nullptr)
            return false;
        ui.focus = action.arg;
        return true;
    case kPageActionFlipByte:
        // The exclusive or touches bit 0 alone, so 1 becomes 0 and 6 becomes 7.
        if (action.target != nullptr)
            *static_cast<std::uint8_t*>(action.target) ^= 1u;
        return true;
    case kPageActionSetFloat:
        if (action.target != nullptr)
            *static_cast<float*>(action.target) = action.amount;
        return true;
    case kPageActionAddFloat:
        if (action.target != nullptr)
            *static_cast<float*>(action.target) += action.amount;
        return true;
    case kPageActionCallHandler:
        // A negative value travels as its unsigned pattern, -1 as 0xffffffff, and the handler
        // casts it back. A missing handler table still counts as done.
        if (context.stack != nullptr && context.stack->handlers != nullptr)
            call_handler(*context.stack->handlers, &context, action.arg,
                         static_cast<std::uint32_t>(action.value));
        return true;
    default:
        return false;
    }
}
