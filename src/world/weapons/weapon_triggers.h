#pragma once

#include "world/fighter/fighter_slot.h"

// The weapon triggers of a fighter from its action bits 0x40..0x200.
void weapon_triggers_update(FighterSlot& fighter);
