#include "frontend/pc_config/bug_report_screen.h"

#include <SDL3/SDL_log.h>

#include "frontend/pc_config/options_services.h"

void open_bug_report_screen(FrontEnd& front_end, bool from_fight)
{
    (void)front_end;
    const OptionsServices& services = options_services();
    const bool on = services.reports_configured() && services.consent_state() == 1;
    SDL_Log("report: note screen asked for%s; reports are %s", from_fight ? " in a fight" : "",
            on ? "on" : "off");
}
