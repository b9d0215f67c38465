#include "world/weapons/weapon_triggers.h"

void weapon_triggers_update(FighterSlot&)
{
}
