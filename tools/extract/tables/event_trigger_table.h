#pragma once

#include "extract/tables/tables_context.h"

namespace extract {

// tables/event_triggers.sexp: the 110 story triggers with their state and predicate names.
// First prints each pair of predicate slots whose names disagree with the executable's
// predicate code; the file is written whatever that finds.
bool write_event_trigger_table(TablesContext& context);

} // namespace extract
