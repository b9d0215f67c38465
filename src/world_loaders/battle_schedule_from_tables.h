#pragma once

#include "world/data/battle_schedule.h"

struct ScheduleTables;

// The rows of loaded schedule tables that the battle set-up reads.
BattleSchedule battle_schedule_from_tables(const ScheduleTables& tables);
