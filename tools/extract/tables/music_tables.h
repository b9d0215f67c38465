#pragma once

#include "extract/tables/tables_context.h"

namespace extract {

// tables/music_files.sexp: the file of every track and whether the user's copy holds it;
// prints how many it holds before writing.
bool write_music_files_table(TablesContext& context);
// tables/music.sexp: the music shop's songs.
bool write_music_catalogue_table(TablesContext& context);

} // namespace extract
