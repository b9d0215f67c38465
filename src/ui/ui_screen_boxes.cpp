/*
 * Both list calls accept their arguments and leave the Ui unchanged.
 */
#include "ui/ui_screen_boxes.h"

void ui_reset_list(Ui& ui, std::string_view table)
{
    (void)ui;
    (void)table;
}

void ui_draw_list(Ui& ui)
{
    (void)ui;
}
