#pragma once

#include "world/world.h"

// Takes the pilot's hands off a fighter: no pilot, sticks and buttons cleared, and the
// computer pilot's held axes and buttons with them.
void fighter_freeze_pilot(World& world, int slot);
