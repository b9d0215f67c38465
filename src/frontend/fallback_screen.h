#pragma once

#include "frontend/screen_head.h"

struct FrontEnd;
struct Ui;

// The per-screen record of a state without a screen of its own yet: the common head alone.
struct FallbackScreen : ScreenHead {};

// The fallback row's operations: the state is entered, fades in and then waits.
void fallback_screen_enter(FrontEnd& front_end, Ui& ui);
void fallback_screen_update(FrontEnd& front_end, Ui& ui);
void fallback_screen_leave(FrontEnd& front_end, Ui& ui);
