#pragma once

struct FrontEnd;
struct Ui;

// One frame of the options screen in any of its forms; active: it takes input now.
void options_pages_draw(FrontEnd& front_end, Ui& ui, bool active);
