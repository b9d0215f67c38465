#include "frontend/pc_config/report_overlay.h"

#include "frontend/front_end.h"

bool report_screen_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    (void)front_end;
    (void)ui;
    (void)event;
    return false;
}

void report_screen_update(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

void draw_report_screen(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

bool report_shot_pending(const FrontEnd& front_end)
{
    return front_end.report_shot_step != 0;
}
