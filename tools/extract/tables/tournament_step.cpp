// The tournament-tables step of the tables family: the calendar's six files in order.

#include "extract/tables/table_steps.h"
#include "extract/tables/tournament_tables.h"

namespace extract {

bool run_tournament_table_writers(TablesContext& context)
{
    return write_tournaments_table(context) && write_tournament_rules_table(context) &&
           write_opponent_pools_table(context) && write_day_schedule_table(context) &&
           write_shop_stock_tables(context) && write_tournament_groups_table(context);
}

} // namespace extract
