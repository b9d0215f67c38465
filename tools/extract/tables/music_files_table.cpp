/*
 * Lists the executable's music file names and marks which of them the game copy holds. The names
 * in the copy's sound directory are first gathered into a set in lower case, then each table name
 * is lowered the same way and looked up there. The row still gets the name in its stored case. A
 * count of the files found is printed before the table is written, so it appears even if the write
 * fails.
 */
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "extract/tables/music_tables.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"
#include "setup/game_source.h"

namespace extract {

namespace {

constexpr std::uint32_t kMusicFiles = 0x254398;
// Rows run from 0 to 201, so the triggers' music value 202 lies just past the last track.
constexpr std::int32_t kMusicFileCount = 202;

// The game opens its tracks in any letter case; only ASCII letters fold.
std::string music_lowered(std::string name)
{
    // Works on its own copy of the name, so the caller's text keeps its case. TRACK01 and Track01
    // both become track01.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

} // namespace

bool write_music_files_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    std::set<std::string> on_disc_names;
    for (const std::string& name : list_source_dir(context.game.source, "Media/sound"))
        on_disc_names.insert(music_lowered(name));

    TableFile table;
    table.name = "music_files";
    table.source = "music_files (char *)";
    table.va = kMusicFiles;
    table.row_count = kMusicFileCount;
    table.comments = {
        "music_file: the file of one track, opened from the disc's Media/sound when the game starts; "
        "the states' music, the songs' wave and the triggers' music are rows of this table",
        "on_disc: 1 when the copy holds the file; a missing file fails to open without a message",
    };
    std::int32_t found = 0;
    for (std::int32_t i = 0; i < kMusicFileCount; ++i) {
        const std::uint32_t name = xbe_read_u32(xbe, kMusicFiles + 4 * static_cast<std::uint32_t>(i));
        // The null test must come first, so that address 0 is not read as a string; such a row
        // gets on_disc 0.
        const bool on_disc =
            name != 0 && on_disc_names.count(music_lowered(xbe_read_cstring(xbe, name))) != 0;
        if (on_disc)
            ++found;
        table_add_row(table,
                      {"music_file",
                       {concat_name_number("id", i), concat_strings("file", xbe_string_field(context, name)),
                        concat_name_number("on_disc", on_disc ? 1 : 0)},
                       ""});
    }
    std::printf("tables: %d of %d music files on the disc\n", found, kMusicFileCount);
    // Flushing pushes the line out at once, even when stdout is buffered.
    std::fflush(stdout);
    return write_table_file(context, table);
}

} // namespace extract
