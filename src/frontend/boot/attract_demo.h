#pragma once

#include "frontend/screen_head.h"

struct FrontEnd;
struct Ui;

// The attract demo's record: the common head alone.
struct AttractScreen : ScreenHead {};

// The press-start screen's demonstration: a watched fight of a tournament from the layout's
// list for one minute, or until a button or click; each time it is left the next versus
// area comes from the layout's table.
void attract_demo_enter(FrontEnd& front_end, Ui& ui);
void attract_demo_update(FrontEnd& front_end, Ui& ui);
void attract_demo_leave(FrontEnd& front_end, Ui& ui);
