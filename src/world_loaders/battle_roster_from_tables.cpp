#include "world_loaders/battle_roster_from_tables.h"

#include "tables/roster_tables.h"

BattleRoster battle_roster_from_tables(const RosterTables& tables)
{
    BattleRoster out;
    out.opponents.reserve(tables.opponents.size());
    for (const OpponentRow& row : tables.opponents) {
        out.opponents.push_back({row.pilot, row.loadout, row.ai_profile, row.level});
    }
    out.loadout_count = static_cast<std::int32_t>(tables.loadouts.size());
    return out;
}
