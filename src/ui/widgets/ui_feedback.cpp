/*
 * Makes the current menu tick the origin of the highlight pulse.
 */
#include "ui/widgets/ui_feedback.h"

#include "ui/ui.h"

void ui_restart_pulse(Ui& ui)
{
    ui.pulse_base = ui.tick;
}
