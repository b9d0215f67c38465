#pragma once

#include "save/vs_save.h"
#include "world/flow/fight_request.h"

// A kept machine as the fight takes it: its parts and tunes, colour, sticker and options
// as a roster row, its own buttons, and whether its file read whole.
FightKeptMachine vs_fight_machine(const VsSave& save);
