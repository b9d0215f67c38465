#pragma once

#include "extract/tables/tables_context.h"

namespace extract {

// tables/states.sexp: the boot state, then one row per application state with its cadence,
// pause, restart, music, lost-pad and entry values as the executable holds them.
bool write_app_state_table(TablesContext& context);

} // namespace extract
