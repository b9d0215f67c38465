#include "world/stage/item_pickups.h"

void fighter_collect_items(World&, int)
{
}
