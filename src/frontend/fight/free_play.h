#pragma once

#include "frontend/fight/practice_setup.h"

struct FrontEnd;
struct Ui;

// Free play: the help character's practice fights on the battle state, with a pause menu
// of its own.

// The practice set-up of a practice kind (kinds outside 0..3 as kind 0).
PracticeSetup practice_setup_for(std::int32_t kind);
// Enter: the set-up from the FrontEnd's practice kind, fighter group 3 for its tournament
// with loadout 1041 and pilot row 0 (and for kind 2 a computer second fighter on team 11),
// then the battle state's enter.
void free_play_enter(FrontEnd& front_end, Ui& ui);
// Update: the open pause's continue, quit and PC items, the fight's end once the World
// says it is over, the scene texts, then the battle state's update.
void free_play_update(FrontEnd& front_end, Ui& ui);
