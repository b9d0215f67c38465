#pragma once

#include "ui/ui_sound.h"

struct Ui;

// Starts the pulsing highlights bright: the pulse counts from the menu tick again.
void ui_restart_pulse(Ui& ui);
