#include "ui/ui_screen_boxes.h"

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
