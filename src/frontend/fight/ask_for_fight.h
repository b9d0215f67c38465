#pragma once

#include "world/flow/fight_kind.h"

struct FrontEnd;

// Fills the front end's fight request for the shell: that kind, the asking state and the
// versus line-up; the fight mode, line-up pick and chosen build stay as the screens set them.
void ask_for_fight(FrontEnd& front_end, FightKind kind);
