// The rumble-tables step of the tables family: the seven roster files in order.

#include "extract/tables/rumble_tables.h"
#include "extract/tables/table_steps.h"

namespace extract {

bool run_rumble_table_writers(TablesContext& context)
{
    return write_gantrek_loadouts_table(context) && write_opponent_entries_table(context) &&
           write_pilot_records_table(context) && write_identity_tables(context) &&
           write_team_names_table(context) && write_reaction_profiles_table(context);
}

} // namespace extract
