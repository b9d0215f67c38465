#pragma once

#include <array>

#include "frontend/front_end.h"
#include "sexp/sexp.h"

// The states table's "state" forms into the rows by id: every other form, and a form
// without an id in 0..160, is skipped; a later form of an id replaces the earlier one;
// missing keys take their defaults (restart 0). State 160 is always "pc_config".
void states_table_apply(const bsexp::SexpDocument& doc, std::array<StateInfo, kFrontEndStateCount>& states);
// Reads tables/states.sexp through the Ui when a pack holds it; without one the rows keep
// their defaults. False with the reader's error when the file is there but unreadable.
bool states_table_read(FrontEnd& front_end, Ui& ui, std::string& error);
