#pragma once

#include "ui/ui_sound.h"

struct Ui;

// Starts the pulsing highlights bright: the last-action clock takes the menu tick.
void ui_restart_pulse(Ui& ui);
