/*
 * Groups the command arrays by kind, collects each kind's text lines in memory, then writes a file
 * and a manifest entry per kind. Collecting comes first because arrays of one kind needn't stand
 * together in the input.
 */
#include "extract/text/event_text_lines.h"

#include <cstdio>
#include <map>

#include "extract/scripts/text_pair.h"
#include "extract/text/event_text.h"
#include "extract/text/text_file.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

struct EventTextGroup {
    std::string text;
    std::int32_t lines = 0;
};

// words[1] of a text command is the address of its string. A string that can't be read comes back
// empty, so a main line is still written, with an empty text.
std::string event_text_of(const XbeImage& xbe, const GlyphMap& map, const EventCommand& command)
{
    return decode_event_text(map, xbe_read_glyph_string(xbe, command.words[1]));
}

} // namespace

bool write_event_text_lines(const XbeImage& xbe, const GlyphMap& map, const std::vector<CommandArray>& arrays,
                            const std::string& text_dir, FamilyManifest& manifest, std::int32_t& lines)
{
    std::map<std::string, EventTextGroup> groups; // std::string orders by bytes
    for (const CommandArray& array : arrays) {
        EventTextGroup& group = groups[array.kind];
        char head[64];
        std::snprintf(head, sizeof head, " at 0x%x\n", array.address);
        group.text += "\n;; " + array.name + head;
        std::int32_t unpaired = 0;
        for (const TextPair& pair : pair_text_commands(array, unpaired)) {
            // A negative index means that the main line has no furigana.
            if (pair.furigana >= 0) {
                std::string furigana = event_text_of(xbe, map, array.commands[pair.furigana]);
                // The bytes are U+3000, the ideographic space: a furigana of that one blank is
                // left out.
                if (furigana != "\xE3\x80\x80") {
                    group.text += "(text " +
                                  bsexp::sexp_quote_string(make_text_id(array.name, pair.furigana)) + " " +
                                  bsexp::sexp_quote_string(furigana) + " (furigana))\n";
                }
            }
            group.text += "(text " + bsexp::sexp_quote_string(make_text_id(array.name, pair.main)) + " " +
                          bsexp::sexp_quote_string(event_text_of(xbe, map, array.commands[pair.main])) +
                          ")\n";
            ++group.lines;
            // Counts over all kinds and before any file is written, so it stays raised when a
            // write fails.
            ++lines;
        }
    }
    for (const auto& [kind, group] : groups) {
        std::string text =
            ";; " + kind +
            " lines: (text \"<script>.<command>\" \"UTF-8\"), the command being the record that draws "
            "it\n;; (docs/text-and-scripts.md)\n" +
            group.text;
        if (!write_text_file(text_dir + "/" + kind + ".sexp", text)) {
            return false;
        }
        // Added after the write succeeded, so no entry is made for a file that failed.
        manifest.entries.push_back("(text-lines (group " + kind + ") (file \"text/" + kind +
                                   ".sexp\") (lines " + std::to_string(group.lines) + "))");
    }
    return true;
}

} // namespace extract
