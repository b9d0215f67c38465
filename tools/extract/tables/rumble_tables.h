#pragma once

#include "extract/tables/tables_context.h"

namespace extract {

// The roster tables of the rumbles, one file each (two for the identities); each returns
// false when a file of its own was not written.
bool write_gantrek_loadouts_table(TablesContext& context);
bool write_opponent_entries_table(TablesContext& context);
bool write_pilot_records_table(TablesContext& context);
bool write_team_names_table(TablesContext& context);
// identity_kinds.sexp, then identities.sexp only when the first was written.
bool write_identity_tables(TablesContext& context);
bool write_reaction_profiles_table(TablesContext& context);

} // namespace extract
