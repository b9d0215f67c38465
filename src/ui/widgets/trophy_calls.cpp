/*
 * Runs the trophy steps bound in the Ui, testing each first because calling an empty std::function
 * throws std::bad_function_call.
 */
#include "ui/widgets/trophy_calls.h"

#include "ui/ui.h"

void ui_trophy_draw(Ui& ui, int model, const float position[3], const float rotation[3], int draw_flags,
                    float angle)
{
    if (ui.trophies.draw)
        ui.trophies.draw(ui, model, position, rotation, draw_flags, angle);
}

void ui_trophy_reset(Ui& ui)
{
    if (ui.trophies.reset)
        ui.trophies.reset(ui);
}
