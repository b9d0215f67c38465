/*
 * Defines the fighter state update as a call that changes nothing.
 */
#include "world/fighter_state_machine.h"

void fighter_update_state(World&, int)
{
}
