#pragma once

#include "extract/tables/tables_context.h"

namespace extract {

// tables/bodies.sexp, legs.sexp and chips.sexp from the frame part arrays.
bool write_body_table(TablesContext& context);
bool write_leg_table(TablesContext& context);
bool write_chip_table(TablesContext& context);

} // namespace extract
