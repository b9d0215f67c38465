/*
 * Answers each hook without touching its arguments or any state: an item text whose arrows are
 * off, false for an adjust or an event, and an activate that does nothing.
 */
#include "frontend/bindings_page.h"

OptionsItemText bindings_item_text(FrontEnd& front_end, std::int32_t row)
{
    (void)front_end;
    (void)row;
    OptionsItemText text;
    text.arrows = false;
    return text;
}

bool bindings_adjust(FrontEnd& front_end, std::int32_t row, std::int32_t step)
{
    (void)front_end;
    (void)row;
    (void)step;
    return false;
}

void bindings_activate(FrontEnd& front_end, Ui& ui, std::int32_t row)
{
    (void)front_end;
    (void)ui;
    (void)row;
}

bool bindings_page_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    (void)front_end;
    (void)ui;
    (void)event;
    return false;
}
