/*
 * Runs the event table writers in a fixed order and stops at the first one that returns false;
 * nothing here undoes what the earlier ones wrote.
 */
#include "extract/tables/app_state_table.h"
#include "extract/tables/event_side_tables.h"
#include "extract/tables/event_trigger_table.h"
#include "extract/tables/table_steps.h"

namespace extract {

bool run_event_table_writers(TablesContext& context)
{
    return write_app_state_table(context) && write_event_trigger_table(context) &&
           write_movie_files_table(context) && write_help_talk_items_table(context) &&
           write_impact_fx_table(context);
}

} // namespace extract
