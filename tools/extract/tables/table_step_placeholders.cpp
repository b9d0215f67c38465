// Stand-ins for the table steps not written yet: each writes nothing and succeeds. A step's
// own file replaces its function here.

#include "extract/tables/table_steps.h"

namespace extract {

bool run_tournament_table_writers(TablesContext&)
{
    return true;
}

bool write_ai_tuning_tables(TablesContext&)
{
    return true;
}

} // namespace extract
