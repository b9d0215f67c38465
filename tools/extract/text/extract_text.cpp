// The family "text": the font, the event text lines and the executable's strings, over one
// glyph map and one list of command arrays.

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <SDL3/SDL_log.h>

#include "extract/families.h"
#include "extract/text/event_text_lines.h"
#include "extract/text/extract_talks.h"
#include "extract/text/font_atlas_write.h"
#include "extract/text/glyph_map.h"
#include "extract/text/harvest_xbe_strings.h"
#include "extract/text/string_tables.h"

namespace extract {

bool extract_text(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    const std::string text_dir = context.out_dir + "/text";
    std::error_code ignored; // a folder that can't be made shows up as the first failed write
    std::filesystem::create_directories(text_dir, ignored);

    std::string error;
    GlyphMap map;
    if (!build_glyph_map(disc.xbe, map, error)) {
        SDL_Log("text: %s", error.c_str());
        return false;
    }
    // Cancel is answered between the steps, each a bounded walk of the executable.
    if (extract_cancelled(context) || !write_font_atlas(disc, map, text_dir, manifest)) {
        return false;
    }
    std::vector<CommandArray> arrays;
    if (extract_cancelled(context))
        return false;
    if (!extract_talks(disc.xbe, arrays, error)) {
        SDL_Log("text: %s", error.c_str());
        return false;
    }
    std::int32_t lines = 0;
    if (extract_cancelled(context))
        return false;
    if (!write_event_text_lines(disc.xbe, map, arrays, text_dir, manifest, lines)) {
        SDL_Log("text: can't write the event text");
        return false;
    }
    std::vector<HarvestedString> strings;
    if (extract_cancelled(context))
        return false;
    if (!harvest_xbe_strings(disc.xbe, map, strings, error, &context)) {
        if (!error.empty())
            SDL_Log("text: %s", error.c_str());
        return false;
    }
    std::int32_t table_count = 0;
    std::int32_t loose_count = 0;
    if (extract_cancelled(context))
        return false;
    if (!write_string_tables(strings, text_dir, manifest, table_count, loose_count)) {
        SDL_Log("text: can't write the strings");
        return false;
    }
    std::printf(
        "text: %zu glyphs (%d named by font_unicode_order, %zu disagree with CP932), %zu scripts, %d lines, "
        "%d table strings, %d loose strings\n",
        map.glyphs.size(), map.named_count, map.disagreeing.size(), arrays.size(), lines, table_count,
        loose_count);
    return true;
}

} // namespace extract
