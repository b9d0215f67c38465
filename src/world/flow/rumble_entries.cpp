#include "world/flow/rumble_entries.h"

// Least bodies: until the entry groups are built, they keep their defaults.

void equip_slot_loadouts(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                         std::int32_t index)
{
    (void)world;
    (void)schedule;
    (void)roster;
    (void)index;
}

void dev_force_entry(World& world, const BattleRoster& roster)
{
    (void)world;
    (void)roster;
}
