#pragma once

#include "extract/tables/tables_context.h"

namespace extract {

// The steps of the tables family, in the order it runs them; each writes its table files
// and returns false as soon as one of them was not written.
bool run_part_table_writers(TablesContext& context);
bool run_rumble_table_writers(TablesContext& context);
bool run_tournament_table_writers(TablesContext& context);
bool run_music_table_writers(TablesContext& context);
bool run_event_table_writers(TablesContext& context);
bool write_ai_tuning_tables(TablesContext& context);

} // namespace extract
