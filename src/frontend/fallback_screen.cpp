#include "frontend/fallback_screen.h"

void fallback_screen_enter(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

void fallback_screen_update(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

void fallback_screen_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}
