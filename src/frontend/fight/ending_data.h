#pragma once

#include "frontend/fight/ending_screen.h"

struct FrontEnd;
struct Ui;

// The story's scripted last fight (state 10): its screen effects while it runs, then the
// switch-off animation, two seconds of black and the exit to the ending movie.

// Enter: a fresh record, no previous event.
void ending_data_enter(FrontEnd& front_end, Ui& ui);
// Steps 0 set-up, 1 the fight, 2 the switch-off, 3 the black hold, 4 the exit, 5 black.
void ending_data_update(FrontEnd& front_end, Ui& ui);
// Leave: the fight is ended, the pause closed, the fight kind and the fight's area 0, the
// music stopped.
void ending_data_leave(FrontEnd& front_end, Ui& ui);
