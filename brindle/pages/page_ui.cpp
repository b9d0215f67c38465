/*
 * Gives access to the page UI state in the context and clears it at three depths: fully, after the
 * stack has emptied, and before page states are destroyed.
 */
#include "brindle/pages/page_ui.h"

#include "brindle/core/brindle_context.h"
#include "brindle/pages/text_edit.h"

PageUiState& page_ui_state(BrindleContext& ctx)
{
    return ctx.page_ui;
}

void set_page_ui_input_area(BrindleContext& ctx, const PageInputs& inputs)
{
    ctx.page_ui.input = inputs;
}

bool pages_updated(const BrindleContext& ctx)
{
    return ctx.page_ui.pages_updated != 0;
}

void reset_page_ui(BrindleContext& ctx)
{
    PageUiState& ui = ctx.page_ui;
    // Comes first, while the edited string and its widget can still be reached.
    end_text_edit(ui);
    ui.remembered_focus.clear();
    ui.widgets.clear();
    ui.rects.clear();
    ui.layout_id = 0;
    ui.focus = 0;
    ui.prev_input = {};
    ui.input = {};
    ui.edit_target = nullptr;
    ui.armed_x = 0;
    ui.armed_y = 0;
    stop_page_text_input(ui);
    ui.mouse_active = 1;
    ui.mouse_armed = 0;
}

// Leaves the stored inputs alone, unlike reset_page_ui, but also drops the page id and the focus
// marker.
void reset_page_ui_after_empty_stack(PageUiState& ui)
{
    ui.page_id = 0;
    end_text_edit(ui);
    ui.remembered_focus.clear();
    ui.widgets.clear();
    ui.rects.clear();
    ui.layout_id = 0;
    ui.focus = 0;
    ui.edit_target = nullptr;
    ui.marker_active = 0;
    ui.focus_rect_valid = 0;
    ui.focus_color_valid = 0;
    ui.mouse_active = 1;
    ui.mouse_armed = 0;
}

// Remembered focus and layout id survive, since they point into no page state.
void release_page_ui_borrows(PageUiState& ui)
{
    end_text_edit(ui);
    ui.focus = 0;
    ui.widgets.clear();
    ui.rects.clear();
}
