/*
 * Provides the world's shot update, whose empty body changes nothing.
 */
#include "world/shots.h"

void world_update_shots(World&)
{
}
