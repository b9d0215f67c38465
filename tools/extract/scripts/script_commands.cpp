/*
 * Writes the commands of one script as text, a line or so per command. write_script_commands first
 * has the text commands paired, so that a text and its furigana become one line, then walks the
 * commands in order and switches on the opcode. Text and portrait lines have their own helpers;
 * the other kinds are formatted in the switch. Texts are named by an id made from the array's name
 * and the command's index, so those indices must stay the ones of the unmerged array.
 */
#include "extract/scripts/script_commands.h"

#include <vector>

#include "base/append_formatted.h"
#include "extract/scripts/script_names.h"
#include "extract/scripts/text_pair.h"
#include "extract/text/event_text.h"
#include "extract/text/glyph_map.h"
#include "setup/xbe_image.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// A furigana text of one ideographic space is the game's way of saying "no reading".
constexpr std::string_view script_commands_no_furigana = "\xE3\x80\x80";
// A text line leaves out its furigana sizes when both equal this.
constexpr std::int32_t script_commands_plain_size = 18;

// Words are stored unsigned; the cast brings back negative values, so 0xFFFFFFFF reads as -1.
std::int32_t script_word(const EventCommand& command, int k)
{
    return static_cast<std::int32_t>(command.words[static_cast<std::size_t>(k)]);
}

std::string script_decoded_text(const XbeImage& xbe, const GlyphMap& map, const EventCommand& command)
{
    return decode_event_text(map, xbe_read_glyph_string(xbe, command.words[1]));
}

void script_append_text_id(std::string& out, const CommandArray& array, std::int32_t index)
{
    bsexp::sexp_append_quoted(out, make_text_id(array.name, index));
}

void script_append_text_line(std::string& out, const XbeImage& xbe, const GlyphMap& map,
                             const CommandArray& array, const TextPair& pair)
{
    const EventCommand& m = array.commands[static_cast<std::size_t>(pair.main)];
    out += "  (text ";
    script_append_text_id(out, array, pair.main);
    append_formatted(out, " (at %d %d) (speed %d)", script_word(m, 4), script_word(m, 5), script_word(m, 2));
    if (m.words[3] != 0)
        append_formatted(out, " (flags 0x%x)", m.words[3]);
    append_formatted(out, " (color 0x%x)", m.words[6]);
    const std::int32_t size_a = script_word(m, 7);
    const std::int32_t size_b = script_word(m, 8);
    // One differing size is enough to write both: 18 and 16 give (furigana-size 18 16).
    if (size_a != script_commands_plain_size || size_b != script_commands_plain_size)
        append_formatted(out, " (furigana-size %d %d)", size_a, size_b);
    if (m.words[9] != 0)
        append_formatted(out, " (texture %d)", script_word(m, 9));
    if (pair.furigana >= 0) {
        const EventCommand& f = array.commands[static_cast<std::size_t>(pair.furigana)];
        // The reading has to be decoded to be compared, as the blank one is told by its text and
        // not by its address.
        if (script_decoded_text(xbe, map, f) != script_commands_no_furigana) {
            out += " (furigana ";
            script_append_text_id(out, array, pair.furigana);
            out += ")";
        }
    }
    // The bracket must close before the semicolon, since the rest of the line is a comment to a
    // reader of the file.
    out += ") ; ";
    out += flatten_event_text(script_decoded_text(xbe, map, m));
    out += "\n";
}

void script_append_portrait(std::string& out, const ScriptNames& names, const EventCommand& c)
{
    const std::int32_t actor = script_word(c, 1);
    out += "  (portrait ";
    // An actor number outside the name list, negative ones included, is written as the plain
    // number.
    if (actor >= 0 && static_cast<std::size_t>(actor) < names.actors.size())
        out += names.actors[static_cast<std::size_t>(actor)];
    else
        out += std::to_string(actor);
    append_formatted(out, " %d (at %d %d) (order %d) (color 0x%x)", script_word(c, 2), script_word(c, 3),
                     script_word(c, 4), script_word(c, 5), c.words[6]);
    const std::uint32_t flags = c.words[7];
    if (flags & 1u)
        out += " (fade-in)";
    if (flags & 2u)
        out += " (fade-out)";
    if (flags & 4u)
        out += " (still)";
    // True when a bit above the three named ones is set. The whole word is then written, so flags
    // 9 gives both (fade-in) and (flags 0x9).
    if (flags >= 8u)
        append_formatted(out, " (flags 0x%x)", flags);
    out += ")\n";
}

} // namespace

std::string write_script_commands(const XbeImage& xbe, const GlyphMap& map, const ScriptNames& names,
                                  const CommandArray& array, std::int32_t& counter)
{
    std::int32_t unpaired = 0;
    const std::vector<TextPair> pairs = pair_text_commands(array, unpaired);
    const std::vector<EventCommand>& commands = array.commands;
    // The pair a merged line starts at, by command index: the first member of a pair, or
    // the lone text.
    std::vector<std::int32_t> line_start(commands.size(), -1);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const TextPair& pair = pairs[p];
        const std::int32_t first = pair.furigana >= 0 ? pair.furigana : pair.main;
        // With furigana at command 4 and its main text at 5, entry 4 gets the pair's index and
        // entry 5 stays -1. The walk below skips exactly one command after a pair's start, so it
        // relies on the two being neighbours.
        line_start[static_cast<std::size_t>(first)] = static_cast<std::int32_t>(p);
    }

    // Commands before the first wait belong to page 0, so its label comes ahead of the walk.
    std::string out = "  (label page-0)\n";
    std::int32_t waits = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const EventCommand& c = commands[i];
        // The caller's total runs on across scripts and isn't reset here. A merged pair adds one,
        // because its second member is stepped over without reaching this line.
        ++counter;
        switch (c.opcode()) {
        case event_op_text:
            if (line_start[i] >= 0) {
                const TextPair& pair = pairs[static_cast<std::size_t>(line_start[i])];
                script_append_text_line(out, xbe, map, array, pair);
                if (pair.furigana >= 0)
                    ++i; // the second member is in the merged line
            } else {
                // A text that belongs to no pair keeps its place in the order, with its id but
                // without its decoded text.
                out += "  (text-skipped ";
                script_append_text_id(out, array, static_cast<std::int32_t>(i));
                out += ")\n";
            }
            break;
        case event_op_wait:
            // The count goes up before it is printed, so the first wait opens page-1.
            append_formatted(out, "  (wait %d)\n  (label page-%d)\n", script_word(c, 3), ++waits);
            break;
        case event_op_sprite:
            append_formatted(out, "  (sprite %d (at %d %d) (order %d) (color 0x%x)", script_word(c, 1),
                             script_word(c, 2), script_word(c, 3), script_word(c, 4), c.words[5]);
            if (c.words[6] != 0)
                append_formatted(out, " (flags 0x%x)", c.words[6]);
            out += ")\n";
            break;
        case event_op_portrait:
            script_append_portrait(out, names, c);
            break;
        case event_op_delay:
            append_formatted(out, "  (delay %d)\n", script_word(c, 1));
            break;
        case event_op_page_wait:
            out += "  (page-wait)\n";
            break;
        case event_op_end:
            // No line break here: scripts_block adds the script's closing bracket right after it.
            // The walk doesn't stop either, so commands behind an end are still written.
            out += "  (end)";
            break;
        default:
            append_formatted(out, "  (op %d", script_word(c, 0));
            // An opcode without a form of its own keeps words 0 to 12 as signed decimals.
            for (int k = 1; k < 13; ++k)
                append_formatted(out, " %d", script_word(c, k));
            out += ")\n";
            break;
        }
    }
    return out;
}

} // namespace extract
