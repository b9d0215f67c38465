#pragma once

#include "extract/tables/tables_context.h"

namespace extract {

// tables/movies.sexp, then tables/ending_subtitles.sexp (not tried when the first failed).
bool write_movie_files_table(TablesContext& context);
// tables/pepper_talk.sexp: the rows of the help character's talk menu.
bool write_help_talk_items_table(TablesContext& context);
// tables/impact_fx.sexp: what a shot leaves where it hits.
bool write_impact_fx_table(TablesContext& context);

} // namespace extract
