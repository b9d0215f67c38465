#include "world/stage/stage_events.h"

void stage_events_tick(StageState&, std::int32_t&, std::int32_t, const BattleCollisionGrid*)
{
}
