#include "frontend/name_entry_keys.h"

bool key_to_name_letter(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    (void)front_end;
    (void)ui;
    (void)event;
    return false;
}
