// The run has no schedule or roster tables and no part tables: these stand in for the
// simulation's table reads, which the run never reaches with the World's table
// pointers null.

#include "world/fighter/fighter_mobility.h"
#include "world/fixed/rand_draws.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

void fighter_mobility(FighterSlot&, const BattleData&, const FighterBuildRecord&)
{
}

std::int32_t slot_pair_index(std::int32_t area_selected)
{
    return area_selected >= 0 && area_selected <= 7 ? area_selected / 2 : 0;
}

RumbleDraw rumble_draw_ticket(World& world, std::int32_t)
{
    rand_table_next(world.random);
    return RumbleDraw{};
}

void rumble_fill_entrant(World&, const RosterTables&, std::int32_t, std::int32_t, const RumbleTicket&,
                         std::int32_t)
{
}

void rumble_queue_fixed(World&, const ScheduleTables&, std::int32_t)
{
}

void rumble_return_ticket(World&, const ScheduleTables&, const RosterTables&, std::int32_t, std::int32_t,
                          bool, bool)
{
}

bool world_entry_is_special(const World&)
{
    return false;
}

std::int32_t rumble_opponent_loadout(const RosterTables&, std::int32_t)
{
    return 0;
}
