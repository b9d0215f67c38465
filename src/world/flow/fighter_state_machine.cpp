#include "world/flow/fighter_state_machine.h"

void fighter_update_state(World&, int)
{
}

void fighter_defeated_opponent(World&, int, int)
{
}

void fighter_knocked_out(World&, int, int, bool)
{
}
