/*
 * Writes the executable's two level meter timelines as S-expression files, and gives the menu code
 * its registry lookup and float formatting. write_ui_timelines builds the lookup once, then has
 * write_timeline walk each timeline's header, parts, frames and commands. Counts and table
 * addresses come from the executable's data, so the frame table and each command array are checked
 * with xbe_table_fits before they are read. A file is saved only when its whole text was built,
 * and its manifest line follows the save.
 */
#include "extract/ui/ui_timelines_text.h"

#include <cstdio>

#include <SDL3/SDL_log.h>

#include "extract/text/text_file.h"
#include "extract/xbe_table_room.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

// The name serves as the file name and as the name inside the text. The two addresses are those of
// the timeline's header and of its part array.
struct TimelineSource {
    const char* name;
    std::uint32_t timeline;
    std::uint32_t parts;
};

constexpr TimelineSource kTimelineSources[] = {
    {"level_meter_a", 0x404350, 0x400048},
    {"level_meter_b", 0x408670, 0x404368},
};

// The part count is fixed here and not read from the timeline, so a new source must have seven
// parts as well.
constexpr std::int32_t kTimelineParts = 7;
constexpr std::uint32_t kTimelineFrameSize = 8;
constexpr std::uint32_t kTimelineCommandSize = 8;
// Far past any level meter's text; a damaged timeline stops there instead of filling memory.
constexpr std::size_t kTimelineTextLimit = std::size_t{4} << 20;

// The name is joined outside the fixed buffer, so a long one can't crowd out the count and
// address.
std::string timeline_refusal(const std::string& name, const char* what, std::int64_t count, std::uint32_t at)
{
    char text[160];
    std::snprintf(text, sizeof text, ": %s %lld doesn't fit the executable at 0x%x", what,
                  static_cast<long long>(count), at);
    return "timeline " + name + text;
}

std::string timeline_hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string timeline_i16(const XbeImage& xbe, std::uint32_t address)
{
    return std::to_string(static_cast<std::int16_t>(xbe_read_u16(xbe, address)));
}

std::string timeline_i32(const XbeImage& xbe, std::uint32_t address)
{
    return std::to_string(xbe_read_i32(xbe, address));
}

// A command is a kind and a data word. For kinds 1, 4 and 7 that word is the address of the
// operand, not the operand itself.
std::string timeline_command(const XbeImage& xbe, std::uint32_t command)
{
    const std::int32_t kind = xbe_read_i32(xbe, command);
    const std::uint32_t data = xbe_read_u32(xbe, command + 4);
    switch (kind) {
    case 1:
        return write_timeline_place(xbe, data);
    case 4: {
        const std::int32_t value = xbe_read_i32(xbe, data);
        if (value == 6)
            return "(play)";
        if (value == 7)
            return "(stop)";
        return "(event " + std::to_string(value) + ")";
    }
    case 7: {
        // The first byte ends up highest: 10 20 30 40 gives 0x10203040. The hex text has no
        // leading zeros, so 00 00 00 FF is written as 0xff.
        std::uint32_t colour = 0;
        for (std::uint32_t k = 0; k < 4; ++k)
            colour = colour << 8 | xbe_read_u8(xbe, data + k);
        return "(background " + timeline_hex(colour) + ")";
    }
    default:
        // A kind not handled above keeps its raw data word, which is printed without being
        // followed as an address.
        return "(command " + std::to_string(kind) + " " + timeline_hex(data) + ")";
    }
}

} // namespace

// Maps the address of a sheet record to its registry row. Where rows share a record the later
// assignment wins, so the highest row number is kept.
std::unordered_map<std::uint32_t, std::int32_t> render_registry_lookup(const XbeImage& xbe)
{
    std::unordered_map<std::uint32_t, std::int32_t> lookup;
    for (std::int32_t n = 0; n < kRenderRegistryRows; ++n)
        lookup[xbe_read_u32(xbe, kRenderRegistry + 8 * static_cast<std::uint32_t>(n))] = n;
    return lookup;
}

// Each number brings its own leading space, so the result follows directly on a word such as
// "(matrix".
std::string format_four_floats(const XbeImage& xbe, std::uint32_t address)
{
    std::string out;
    for (std::uint32_t k = 0; k < 4; ++k) {
        char text[40];
        std::snprintf(text, sizeof text, " %.9g", static_cast<double>(xbe_read_f32(xbe, address + 4 * k)));
        out += text;
    }
    return out;
}

// Reads a 0x44-byte record: character, depth and a move byte, then four matrix floats at 0x0C, the
// position at 0x1C and two colours of four floats at 0x24 and 0x34.
std::string write_timeline_place(const XbeImage& xbe, std::uint32_t address)
{
    return "(place (character " + timeline_i32(xbe, address) + ") (depth " + timeline_i32(xbe, address + 4) +
           ") (move " + std::to_string(xbe_read_u8(xbe, address + 8)) + ") (matrix" +
           format_four_floats(xbe, address + 0x0C) + ") (x " + timeline_i32(xbe, address + 0x1C) + ") (y " +
           timeline_i32(xbe, address + 0x20) + ") (color" + format_four_floats(xbe, address + 0x24) +
           ") (color-add" + format_four_floats(xbe, address + 0x34) + "))";
}

// On false, out is empty, and error tells the causes apart: a message for data that was refused,
// empty for a cancel. A null context means the run can't be cancelled.
bool write_timeline(const XbeImage& xbe, const std::string& name, std::uint32_t timeline, std::uint32_t parts,
                    const std::unordered_map<std::uint32_t, std::int32_t>& registry, std::string& out,
                    std::string& error, const ExtractContext* context)
{
    out = ";; " + name +
          ": a sprite player timeline (gs_extract ui family, docs/ui-assets.md). Frames play 60 / fps "
          "ticks apart;\n"
          ";; a place command puts a part at its depth with a 2x2 matrix (scale and rotation), a "
          "position in 640x480 pixels and a colour\n"
          ";; multiplier; move 1 keeps the slot's part, 0 replaces it. Frame 0's command count less one "
          "is the slot count.\n";
    // Held in a variable because the same count is printed here, checked against the frame table
    // and used to bound the loop.
    const std::int32_t frame_count = xbe_read_i32(xbe, timeline + 0x0C);
    out += "(timeline " + name + " (va " + timeline_hex(timeline) + ")\n  (stage " +
           timeline_i16(xbe, timeline + 6) + " " + timeline_i16(xbe, timeline + 8) + ") (fps " +
           std::to_string(xbe_read_u16(xbe, timeline + 0x0A)) + ") (frame-count " +
           std::to_string(frame_count) + ") (define-count " + timeline_i32(xbe, timeline) + ") (f_04 " +
           timeline_i16(xbe, timeline + 4) + ")\n  (parts";
    for (std::int32_t k = 0; k < kTimelineParts; ++k) {
        const std::uint32_t part = parts + 12 * static_cast<std::uint32_t>(k);
        // A part starts with the address of a sheet record, the same address a registry row holds,
        // which is how its sprite number is found. A record that no row points to is written as
        // sprite -1.
        const auto found = registry.find(xbe_read_u32(xbe, part));
        const std::int32_t sprite = found == registry.end() ? -1 : found->second;
        out += "\n   (part " + std::to_string(k) + " (sprite " + std::to_string(sprite) +
               ") (render-handle " + timeline_i32(xbe, part + 4) + ") (depth " + timeline_i32(xbe, part + 8) +
               "))";
    }
    out += ")";
    const std::uint32_t frames = xbe_read_u32(xbe, timeline + 0x14);
    // Has to pass before the loop reads any frame. The text built so far is dropped, so the caller
    // never gets half a timeline.
    if (!xbe_table_fits(xbe, frames, frame_count, kTimelineFrameSize)) {
        error = timeline_refusal(name, "frame count", frame_count, frames);
        out.clear();
        return false;
    }
    for (std::int32_t f = 0; f < frame_count; ++f) {
        if (context != nullptr && extract_cancelled(*context)) {
            // The empty error is what keeps write_ui_timelines from logging a cancel as a failure.
            error.clear();
            out.clear();
            return false;
        }
        // A frame is 8 bytes: a signed 16-bit command count at 0 and the address of its command
        // array at 4.
        const std::uint32_t frame = frames + kTimelineFrameSize * static_cast<std::uint32_t>(f);
        const std::int16_t commands = static_cast<std::int16_t>(xbe_read_u16(xbe, frame));
        const std::uint32_t command_array = xbe_read_u32(xbe, frame + 4);
        if (!xbe_table_fits(xbe, command_array, commands, kTimelineCommandSize)) {
            error = timeline_refusal(name, ("frame " + std::to_string(f) + " command count").c_str(),
                                     commands, command_array);
            out.clear();
            return false;
        }
        out += "\n  (frame " + std::to_string(f);
        for (std::int32_t c = 0; c < commands; ++c)
            out += "\n   " + timeline_command(xbe, command_array +
                                                       kTimelineCommandSize * static_cast<std::uint32_t>(c));
        out += ")";
        // Frames may share their commands, so the text is bounded as well as each table.
        if (out.size() > kTimelineTextLimit) {
            error = "timeline " + name + ": text past 4 MiB at frame " + std::to_string(f) + " of " +
                    std::to_string(frame_count);
            out.clear();
            return false;
        }
    }
    out += ")\n";
    return true;
}

// Stops at the first failure. A timeline finished before that keeps its file and its manifest
// entry.
bool write_ui_timelines(const XbeImage& xbe, const std::string& data_dir, FamilyManifest& manifest,
                        const ExtractContext* context)
{
    const auto registry = render_registry_lookup(xbe);
    for (const TimelineSource& source : kTimelineSources) {
        const std::string relative = std::string("ui/timelines/") + source.name + ".sexp";
        std::string text;
        std::string error;
        if (!write_timeline(xbe, source.name, source.timeline, source.parts, registry, text, error,
                            context)) {
            if (!error.empty())
                SDL_Log("ui: %s", error.c_str());
            return false;
        }
        // The writer checks the close as well, so a cut file is never counted as written.
        if (!write_text_file(data_dir + "/" + relative, text)) {
            SDL_Log("ui: can't write %s", relative.c_str());
            return false;
        }
        manifest.entries.push_back(std::string("(ui-timeline (name ") + source.name + ") (xbe " +
                                   timeline_hex(source.timeline) + ") (file " +
                                   bsexp::sexp_quote_string(relative) + "))");
    }
    // The 2 is plain text and must be changed along with kTimelineSources.
    std::printf("ui: 2 sprite player timelines\n");
    return true;
}

} // namespace extract
