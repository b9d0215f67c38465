#pragma once

#include <array>

#include "frontend/front_end.h"
#include "sexp/sexp.h"

// The states table's "state" forms into the rows by id: every other form, and a form
// without an id in 0..160, is skipped; a later form of an id replaces the earlier one;
// missing keys take their defaults (restart 0); a cadence outside 2..60 is clamped into it
// and logged. State 160 is always "pc_config".
void states_table_apply(const bsexp::SexpDocument& doc, std::array<StateInfo, kFrontEndStateCount>& states);
// The check at load: the states table names every id of the screen table, with the
// screen table's name; false with the first id that it leaves out or names otherwise.
bool states_table_check(const std::array<StateInfo, kFrontEndStateCount>& states, std::string& error);
// Reads tables/states.sexp through the Ui (its pack, else the data folder). False with the
// reader's error when it is missing or unreadable, and with the check's when it does not
// name the screen table's states.
bool states_table_read(FrontEnd& front_end, Ui& ui, std::string& error);
