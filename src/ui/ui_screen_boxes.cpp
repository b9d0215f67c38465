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

void ui_show_song(Ui& ui, float x, float y)
{
    (void)ui;
    (void)x;
    (void)y;
}

void ui_update_song(Ui& ui)
{
    (void)ui;
}
