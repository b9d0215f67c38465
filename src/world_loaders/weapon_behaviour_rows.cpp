#include "world_loaders/weapon_behaviour_rows.h"

#include "tables/table_row_reader.h"

bool read_weapon_behaviour_rows(std::vector<WeaponBehaviourRow>& rows, const PackFile& core,
                                std::string_view file, std::string& error)
{
    return for_each_table_row(core, file, "weapon", error, [&rows](bsexp::SexpRef form) {
        WeaponBehaviourRow row;
        row.behavior = table_int_as<std::int32_t>(form, "behavior", 0);
        row.lock_rule = table_int_as<std::int32_t>(form, "lock_rule", 0);
        rows.push_back(row);
    });
}
