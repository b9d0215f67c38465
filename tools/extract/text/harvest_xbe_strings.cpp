/*
 * Collects strings in two passes over shared state. The table pass emits its strings at once and
 * marks their addresses as covered; the candidate pass then gathers uncovered double-byte runs
 * from .rdata and .data and indexes them by address. A reference walk over four named sections
 * looks up 32-bit values in that index and notes each hit on its candidate. Only then are
 * candidates kept or dropped, because the rule depends on whether anything refers to them. Every
 * walk returns false for cancel alone, which the caller sees as a failure with an empty error.
 */
#include "extract/text/harvest_xbe_strings.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "extract/text/section_view.h"
#include "extract/text/sjis_text.h"
#include "setup/xbe_image.h"

namespace extract {

namespace {

struct HarvestField {
    std::uint32_t offset;
    const char* name;
};

// Describes a run of equal-sized records. Fields left out of the initialiser have a null name,
// which ends the list; a table using all six has no such terminator and relies on the array's
// bound.
struct HarvestTable {
    const char* name;
    std::uint32_t address;
    std::uint32_t records;
    std::uint32_t record_size;
    bool inline_text; // the record holds the string, not a pointer to it
    HarvestField fields[6];
};

constexpr HarvestField harvest_lines[6] = {{0x0, "line0"}, {0x4, "line1"},  {0x8, "line2"},
                                           {0xC, "line3"}, {0x10, "line4"}, {0x14, "line5"}};

// The order here is the order of the table strings in the output, and each name becomes the first
// part of their keys.
constexpr HarvestTable harvest_tables[] = {
    {"tournament", 0x24B2A0, 56, 0x6C, false, {{0x0, "name"}}},
    {"tournament-rule", 0x24D020, 28, 0x2C, false, {{0x0, "name"}, {0x4, "subtitle"}}},
    {"body", 0x1B5B88, 16, 0x40, false, {{0x0, "name"}}},
    {"leg", 0x1B5F88, 43, 0xC0, false, {{0x0, "name"}}},
    {"chip", 0x1B7FC8, 96, 0x7C, false, {{0x0, "name"}}},
    {"arm", 0x1BAE48, 76, 0xC8, false, {{0x0, "name"}}},
    {"back", 0x1BE9A8, 69, 0xC8, false, {{0x0, "name"}}},
    {"option", 0x1C1F90, 107, 0x2C, false, {{0x0, "name"}}},
    {"color", 0x1C31F8, 57, 0xC, false, {{0x0, "name"}}},
    {"sticker", 0x1C34A8, 206, 0xC, false, {{0x0, "name"}}},
    {"gantrek", 0x19F920, 1190, 0x3C, false, {{0x38, "name"}}},
    {"identity", 0x1C5AF8, 990, 0x10, false, {{0x0, "name"}, {0x4, "name-en"}}},
    {"team", 0x20C1F0, 84, 0x4, false, {{0x0, "name"}}},
    {"help", 0x1DE000, 35, 0xC, false, {{0x4, "label"}}},
    {"save-dialog",
     0x21CB48,
     4,
     0x4C,
     false,
     {harvest_lines[0], harvest_lines[1], harvest_lines[2], harvest_lines[3], harvest_lines[4],
      harvest_lines[5]}},
    {"jp-tutorial",
     0x244728,
     73,
     0x4C,
     false,
     {harvest_lines[0], harvest_lines[1], harvest_lines[2], harvest_lines[3], harvest_lines[4],
      harvest_lines[5]}},
    {"music",
     0x1EFCC8,
     81,
     0x1AC,
     true,
     {{0x4, "title"}, {0x69, "artist"}, {0xCE, "lyricist"}, {0x133, "composer"}}},
    {"ending-subtitle", 0x17CF88, 13, 0x8, false, {{0x4, "text"}}},
    {"dealer", 0x1FDC8C, 1, 0x34, false, {{0x0, "help"}}},
};
static_assert(std::size(harvest_tables) == 19);

// The walks look at cancel once this many bytes, so a raised cancel ends the harvest of a
// whole executable within a few milliseconds.
constexpr std::size_t kHarvestCancelStride = 1 << 16;

bool harvest_cancelled(const ExtractContext* context)
{
    return context != nullptr && extract_cancelled(*context);
}

// A run that may be text, held back until its references are known. characters counts two-byte
// codes, and starts_clean says that the run opens its section or follows a zero byte.
struct HarvestCandidate {
    HarvestedString string;
    std::uint32_t characters = 0;
    bool starts_clean = false;
};

// The byte ranges that open a two-byte Shift-JIS code. Single-byte characters such as ASCII fall
// outside them.
bool harvest_is_lead(std::uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool harvest_is_trail(std::uint8_t b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Returns the first section of that name. The pointer refers into xbe.sections, so it lasts only
// while that vector is unchanged.
const XbeSection* harvest_section(const XbeImage& xbe, const char* name)
{
    for (const XbeSection& section : xbe.sections) {
        if (section.name == name) {
            return &section;
        }
    }
    return nullptr;
}

bool harvest_tables_of(const XbeImage& xbe, const GlyphMap& map, std::vector<HarvestedString>& out,
                       std::unordered_set<std::uint32_t>& covered, const ExtractContext* context)
{
    for (const HarvestTable& table : harvest_tables) {
        if (harvest_cancelled(context))
            return false;
        for (std::uint32_t r = 0; r < table.records; ++r) {
            for (const HarvestField& field : table.fields) {
                if (field.name == nullptr) {
                    break;
                }
                // For the artist of music record 2 this is 0x1EFCC8 + 2 * 0x1AC + 0x69 = 0x1F0089.
                // That table is inline, so the address is the string's own; for the others it is
                // where the pointer lies.
                std::uint32_t a = table.address + r * table.record_size + field.offset;
                if (!table.inline_text) {
                    a = xbe_read_u32(xbe, a);
                }
                if (a == 0) {
                    continue;
                }
                std::string bytes = xbe_read_cstring(xbe, a);
                if (bytes.empty()) {
                    continue;
                }
                HarvestedString s;
                s.key = std::string(table.name) + "." + std::to_string(r) + "." + field.name;
                s.table = table.name;
                s.address = a;
                int missing = 0;
                s.text = sjis_text_to_utf8(map, bytes, missing);
                s.missing = missing;
                out.push_back(std::move(s));
                // Every byte is marked, the terminator included, so the loose scan can't report
                // the tail of a table string as a string of its own.
                for (std::uint32_t i = 0; i <= bytes.size(); ++i) {
                    covered.insert(a + i);
                }
            }
        }
    }
    return true;
}

// Looks for zero-terminated runs made wholly of lead and trail pairs, starting at multiples of 4
// from the section's beginning. One single-byte character rejects the run from that start. It must
// follow the table pass, which fills covered.
bool harvest_candidates_of(const SectionView& view, const GlyphMap& map,
                           const std::unordered_set<std::uint32_t>& covered,
                           std::vector<HarvestCandidate>& candidates,
                           std::unordered_map<std::uint32_t, std::size_t>& by_address,
                           const ExtractContext* context)
{
    std::span<const std::uint8_t> b = view.bytes;
    const std::size_t size = b.size();
    std::size_t o = 0;
    std::size_t next_look = 0;
    while (o < size) {
        if (o >= next_look) {
            if (harvest_cancelled(context))
                return false;
            next_look = o + kHarvestCancelStride;
        }
        if (b[o] == 0 || o + 1 >= size) {
            o += 4;
            continue;
        }
        std::size_t p = o;
        bool good = true;
        while (p + 1 < size && b[p] != 0) {
            if (!harvest_is_lead(b[p]) || !harvest_is_trail(b[p + 1])) {
                good = false;
                break;
            }
            p += 2;
        }
        // Besides a bad pair, this rejects a run that reaches the end of the bytes with no
        // terminator.
        if (!good || p >= size || b[p] != 0 || p == o) {
            o += 4;
            continue;
        }
        const std::uint32_t address = view.virtual_address + static_cast<std::uint32_t>(o);
        if (covered.count(address) != 0) {
            o += 4;
            continue;
        }
        HarvestCandidate c;
        c.string.address = address;
        int missing = 0;
        c.string.text = sjis_text_to_utf8(
            map, std::string_view(reinterpret_cast<const char*>(b.data() + o), p - o), missing);
        c.string.missing = missing;
        c.characters = static_cast<std::uint32_t>((p - o) / 2);
        c.starts_clean = o == 0 || b[o - 1] == 0;
        // The index is stored rather than a pointer, because candidates may reallocate as it
        // grows.
        by_address.emplace(address, candidates.size());
        candidates.push_back(std::move(c));
        // Resumes at the first multiple of 4 past the terminator: a run from 8 with three pairs
        // ends at 14, and the scan goes on at 16.
        o = (p & ~std::size_t{3}) + 4;
    }
    return true;
}

// Treats each 32-bit little-endian value as a possible address, and counts it only if it equals
// the exact start of a candidate; a pointer into the middle of a run is not a reference.
bool harvest_references_of(const XbeSection& section, const SectionView& view,
                           std::vector<HarvestCandidate>& candidates,
                           const std::unordered_map<std::uint32_t, std::size_t>& by_address,
                           const ExtractContext* context)
{
    const bool code = section.name == ".text";
    // Operands in code can sit at any byte, whereas pointers in the data sections are looked for
    // at 4-byte steps only.
    const std::size_t step = code ? 1 : 4;
    std::span<const std::uint8_t> b = view.bytes;
    char ref[40];
    for (std::size_t p = 0; p + 4 <= b.size(); p += step) {
        // The stride is a multiple of both steps, so p lands on it exactly whichever step is in
        // use.
        if (p % kHarvestCancelStride == 0 && harvest_cancelled(context))
            return false;
        const std::uint32_t value = std::uint32_t{b[p]} | std::uint32_t{b[p + 1]} << 8 |
                                    std::uint32_t{b[p + 2]} << 16 | std::uint32_t{b[p + 3]} << 24;
        auto found = by_address.find(value);
        if (found == by_address.end()) {
            continue;
        }
        HarvestCandidate& c = candidates[found->second];
        if (code && c.characters <= 2) {
            // A short run counts only as a push or mov-immediate operand.
            const std::uint8_t before = p == 0 ? 0 : b[p - 1];
            // 0x68 is push with a 32-bit immediate, and 0xB8 to 0xBF move one into a register. In
            // a bytewise walk other matches may be chance, and one or two characters are too
            // little evidence to outweigh that.
            if (before != 0x68 && (before < 0xB8 || before > 0xBF)) {
                continue;
            }
        }
        std::snprintf(ref, sizeof ref, "(%s 0x%x)", code ? "code" : "data",
                      view.virtual_address + static_cast<std::uint32_t>(p));
        c.string.used_by.push_back(ref);
    }
    return true;
}

} // namespace

bool harvest_xbe_strings(const XbeImage& xbe, const GlyphMap& map, std::vector<HarvestedString>& out,
                         std::string& error, const ExtractContext* context)
{
    out.clear();
    const XbeSection* rdata = harvest_section(xbe, ".rdata");
    const XbeSection* data = harvest_section(xbe, ".data");
    if (rdata == nullptr || data == nullptr) {
        error = "the XBE has no .rdata or .data";
        return false;
    }
    std::unordered_set<std::uint32_t> covered;
    std::vector<HarvestCandidate> candidates;
    std::unordered_map<std::uint32_t, std::size_t> by_address;
    // The order matters: covered must be complete before candidates are gathered, and both
    // sections' candidates must be indexed before the reference walk. The short-circuit stops at
    // the first cancelled walk.
    bool walked =
        harvest_tables_of(xbe, map, out, covered, context) &&
        harvest_candidates_of(section_view(xbe, *rdata), map, covered, candidates, by_address, context) &&
        harvest_candidates_of(section_view(xbe, *data), map, covered, candidates, by_address, context);
    // Sections hold distinct bytes of the file, so the walks together read it once at most;
    // a damaged table that names the same bytes again and again would walk them for hours.
    std::uint64_t walk_bytes = 0;
    for (const XbeSection& section : xbe.sections) {
        if (!walked)
            break;
        if (section.name == ".text" || section.name == ".data" || section.name == ".rdata" ||
            section.name == "EVENTSEG") {
            const SectionView view = section_view(xbe, section);
            walk_bytes += view.bytes.size();
            // Tested before the section is walked, so the walk that would exceed the file's size
            // never begins.
            if (walk_bytes > xbe.bytes.size()) {
                out.clear();
                error = "the XBE's " + std::to_string(xbe.sections.size()) +
                        " sections name more bytes to search for references than its " +
                        std::to_string(xbe.bytes.size());
                return false;
            }
            walked = harvest_references_of(section, view, candidates, by_address, context);
        }
    }
    // Strings from the table pass may already be in out, so it is emptied here; the empty error
    // tells the caller this was a cancel.
    if (!walked) {
        out.clear();
        error.clear();
        return false;
    }

    char key[24];
    for (HarvestCandidate& c : candidates) {
        const bool referenced = !c.string.used_by.empty();
        // A referenced run may lack some glyphs if it is longer than 3 characters and at most a
        // quarter are missing: with 8 characters, 2 missing pass (8 <= 8) and 3 fail (12 > 8). An
        // unreferenced run has to make up for it with no missing glyph, at least 3 characters and
        // a clean start.
        const bool keep =
            referenced ? c.string.missing == 0 || (c.characters > 3 && 4u * c.string.missing <= c.characters)
                       : c.string.missing == 0 && c.characters > 2 && c.starts_clean;
        if (!keep) {
            continue;
        }
        std::snprintf(key, sizeof key, "str.%06x", c.string.address);
        c.string.key = key;
        out.push_back(std::move(c.string));
    }
    return true;
}

} // namespace extract
