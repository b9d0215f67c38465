#include "world_loaders/weapon_behaviour_rows.h"

#include "world_loaders/sexp_list_int.h"
#include "world_loaders/table_rows.h"

bool read_weapon_behaviour_rows(std::vector<WeaponBehaviourRow>& rows, const PackFile& core,
                                std::string_view file, std::string& error)
{
    return for_each_table_row(core, file, "weapon", error, [&rows](bsexp::SexpRef form) {
        WeaponBehaviourRow row;
        row.behavior = sexp_list_int(form, "behavior", 0);
        row.lock_rule = sexp_list_int(form, "lock_rule", 0);
        rows.push_back(row);
    });
}
