#include "world/weapons/fighter_contacts.h"

void world_fighter_contacts(World&)
{
}

void world_update_sight(World&)
{
}
