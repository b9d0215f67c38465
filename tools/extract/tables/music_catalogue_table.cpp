/*
 * Turns the executable's song records into the music table, one row per 0x1ac-byte record. Each
 * record holds a track number, four fixed-size texts, two sprite numbers, the biography address
 * and two more sprite numbers, and the row keeps that order. The texts sit inside the record, so
 * they are read by offset and size and not through a pointer. The biography is given as an address
 * alone; its content is not read.
 */
#include <cstdint>
#include <cstdio>
#include <string>

#include "extract/tables/music_tables.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

constexpr std::uint32_t kMusicCatalogue = 0x1efcc8;
constexpr std::uint32_t kMusicRecordSize = 0x1ac;
constexpr std::int32_t kMusicSongCount = 81;
// The four texts are packed without gaps: 101 is 0x65, so from 0x004 they start at 0x069, 0x0ce
// and 0x133, and end at 0x198, where jacket_sprite begins. Changing this size would break that
// fit.
constexpr std::int32_t kMusicTextSize = 101;

} // namespace

bool write_music_catalogue_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "music";
    table.source = "music_sonic_amp_catalogue (MusicRecord)";
    table.va = kMusicCatalogue;
    table.row_count = kMusicSongCount;
    table.comments = {
        "song: the Vaviz Ive catalogue; wave: a row of tables/music_files.sexp",
        "jacket_sprite: the art beside the song under the cursor; chart_sprite: the song's tile in "
        "the chart grid",
        "bio: address of the artist's biography conversation, nil for none",
        "listen_sprite_a, listen_sprite_b (record offsets 0x1a4, 0x1a8): the artist pictures of the "
        "listen view, ids 1786 to 1908",
    };
    for (std::int32_t k = 0; k < kMusicSongCount; ++k) {
        const std::uint32_t b = kMusicCatalogue + kMusicRecordSize * static_cast<std::uint32_t>(k);
        // Reads one text of the current record; the fixed size is passed along so that the read
        // has a bound even when a text fills its whole field.
        const auto text = [&](const char* key, std::uint32_t offset) {
            return concat_strings(key, xbe_fixed_string_field(context, b + offset, kMusicTextSize));
        };
        const std::uint32_t bio = xbe_read_u32(xbe, b + 0x1a0);
        // Starts as nil and is overwritten only for a nonzero address, so a song without a
        // biography never shows 0x0. The longest address text is 10 characters and its terminator,
        // which fits in 16.
        char bio_text[16] = "nil";
        if (bio != 0)
            std::snprintf(bio_text, sizeof bio_text, "0x%x", static_cast<unsigned>(bio));
        table_add_row(table, {"song",
                              {concat_name_number("id", k), concat_name_number("wave", xbe_read_i32(xbe, b)),
                               text("title", 0x004), text("artist", 0x069), text("lyricist", 0x0ce),
                               text("composer", 0x133),
                               concat_name_number("jacket_sprite", xbe_read_i32(xbe, b + 0x198)),
                               concat_name_number("chart_sprite", xbe_read_i32(xbe, b + 0x19c)),
                               concat_strings("bio", bio_text),
                               concat_name_number("listen_sprite_a", xbe_read_i32(xbe, b + 0x1a4)),
                               concat_name_number("listen_sprite_b", xbe_read_i32(xbe, b + 0x1a8))},
                              ""});
    }
    return write_table_file(context, table);
}

} // namespace extract
