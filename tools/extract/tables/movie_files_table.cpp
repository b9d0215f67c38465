/*
 * Builds two tables, the movie file names and the ending's subtitles, and only then writes them,
 * movies first. The movie list has a fixed length and is an array of string pointers. The subtitle
 * list has no stored length, so its loop runs until an end mark and counts rows as it goes. Both
 * get their text through xbe_string_field.
 */
#include <cstdint>

#include "extract/tables/event_side_tables.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

constexpr std::uint32_t kMovieFiles = 0x25943c;
constexpr std::int32_t kMovieCount = 11;
constexpr std::uint32_t kEndingSubtitles = 0x17cf88;
constexpr std::uint32_t kSubtitleSize = 8;
// Bounds the subtitle loop, so a list without an end mark gives 64 rows at most and the loop still
// ends.
constexpr std::int32_t kSubtitleMaxRows = 64;
constexpr std::uint16_t kSubtitleEnd = 0xffff;

} // namespace

bool write_movie_files_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile movies;
    movies.name = "movies";
    movies.source = "movie_files (char *)";
    movies.va = kMovieFiles;
    movies.row_count = kMovieCount;
    movies.comments = {"movie: the movie files, by the number the state code plays them with"};
    for (std::int32_t i = 0; i < kMovieCount; ++i) {
        const std::uint32_t name = xbe_read_u32(xbe, kMovieFiles + 4 * static_cast<std::uint32_t>(i));
        table_add_row(movies,
                      {"movie",
                       {concat_name_number("id", i), concat_strings("file", xbe_string_field(context, name))},
                       ""});
    }

    TableFile subtitles;
    subtitles.name = "ending_subtitles";
    subtitles.source = "ending_subtitles (Subtitle)";
    subtitles.va = kEndingSubtitles;
    subtitles.comments = {
        "subtitle: a line drawn over the ending movie (ending.sfd, movie 2) from start to end, "
        "in movie frames at 30 a second"};
    for (std::int32_t i = 0; i < kSubtitleMaxRows; ++i) {
        const std::uint32_t record = kEndingSubtitles + kSubtitleSize * static_cast<std::uint32_t>(i);
        // Kept unsigned for the test below: as a signed number the end mark would be -1 and never
        // equal 0xffff.
        const std::uint16_t start = xbe_read_u16(xbe, record);
        if (start == kSubtitleEnd)
            break;
        // The end frame is read only after the end mark has been ruled out. At 30 frames a second,
        // a line from 90 to 150 shows from second 3 to second 5.
        const std::int16_t end = static_cast<std::int16_t>(xbe_read_u16(xbe, record + 2));
        table_add_row(
            subtitles,
            {"subtitle",
             {concat_name_number("id", i), concat_name_number("start", static_cast<std::int16_t>(start)),
              concat_name_number("end", end),
              concat_strings("text", xbe_string_field(context, xbe_read_u32(xbe, record + 4)))},
             ""});
        // The count must grow with each row kept, because the length is known only once the loop
        // stops.
        ++subtitles.row_count;
    }

    // A false result can also come from the second write, when movies has already been written.
    if (!write_table_file(context, movies))
        return false;
    return write_table_file(context, subtitles);
}

} // namespace extract
