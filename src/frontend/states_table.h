#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "sexp/sexp.h"

// The ids the states table gave a row.
using StateRows = std::bitset<kFrontEndStateCount>;

// The states table's "state" forms into the rows by id: every other form, and a form
// without an id in 0..160, is skipped; a later form of an id replaces the earlier one;
// missing keys take their defaults (restart 0); a cadence outside 2..60 is clamped into it
// and logged. State 160 is always "pc_config". Gives the ids that had a row.
StateRows states_table_apply(const bsexp::SexpDocument& doc,
                             std::array<StateInfo, kFrontEndStateCount>& states);
// What the table leaves out of the screen table, one line per state: an id without a row
// (it keeps the defaults), a row without a name, a row that names its state otherwise. The
// screens go by the id alone, so none of these stops the start.
std::vector<std::string> states_table_warnings(const std::array<StateInfo, kFrontEndStateCount>& states,
                                               const StateRows& rows);
// Reads tables/states.sexp through the Ui (its pack, else the data folder) and logs its
// warnings. False with the reader's error (with the parser's message and line) when it is
// missing or unreadable.
bool states_table_read(FrontEnd& front_end, Ui& ui, std::string& error);
