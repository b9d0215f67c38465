#pragma once

#include "world/data/battle_roster.h"

struct RosterTables;

// The rows of loaded roster tables that the battle set-up reads.
BattleRoster battle_roster_from_tables(const RosterTables& tables);
