#include "world/flow/fighter_state_machine.h"

void fighter_update_state(World&, int)
{
}
