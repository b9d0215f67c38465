/*
 * Writes the music files table, then the catalogue only if that succeeded.
 */
#include "extract/tables/music_tables.h"
#include "extract/tables/table_steps.h"

namespace extract {

bool run_music_table_writers(TablesContext& context)
{
    return write_music_files_table(context) && write_music_catalogue_table(context);
}

} // namespace extract
