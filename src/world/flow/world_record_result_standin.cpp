// STAND-IN: placeholder body until the fight result lands; drop this file then.
#include "world/flow/world_record_result.h"

void world_record_result(World&, int)
{
}
