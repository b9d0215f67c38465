/*
 * Recognises event scripts by shape alone, since nothing marks where one begins. group_talks tries
 * each 4-byte step as a first record and follows the chain of fixed-size records until one fails
 * its opcode's test or an end command closes it. Text records are also followed through their
 * pointer to the codes themselves. Addresses are held in 64 bits, so sums near the top of the
 * 32-bit range can't wrap.
 */
#include "extract/text/group_talks.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "extract/text/glyph_map.h"
#include "extract/text/section_view.h"

namespace extract {

namespace {

constexpr std::uint64_t group_talks_record_size = sizeof(EventCommand);
constexpr std::uint32_t group_talks_scale_one = 0x3F800000; // the float 1.0
constexpr std::uint64_t group_talks_text_span = 0x4000;     // 8192 codes
constexpr int group_talks_lowest_control = -18;

// This test on the first word comes before the other twelve are read, so most of the wrong starts
// cost a single read.
bool group_talks_is_opcode(std::uint32_t op)
{
    return op == event_op_text || op == event_op_wait || op == event_op_sprite || op == event_op_portrait ||
           op == event_op_delay || op == event_op_page_wait || op == event_op_end;
}

// Both ends of the range are included.
bool group_talks_zero(const EventCommand& c, int first, int last)
{
    for (int k = first; k <= last; ++k)
        if (c.words[static_cast<std::size_t>(k)] != 0)
            return false;
    return true;
}

// The text's codes, its end included, all lie in the section's virtual extent and raw
// data, within 8192 codes, and are glyphs or control codes.
bool group_talks_valid_text(const SectionView& section, std::uint64_t text)
{
    const std::uint64_t va = section.virtual_address;
    const std::uint64_t end = section.end();
    if (text < va || text >= end)
        return false;
    const std::uint64_t limit = text + group_talks_text_span;
    for (std::uint64_t a = text;; a += 2) {
        // All three bounds are tested before the read: the span limit, the virtual end, and the
        // raw size, which may be smaller than the virtual extent.
        if (a >= limit || a + 2 > end || a - va + 2 > section.raw_size)
            return false;
        const std::uint16_t code = section.read_u16(a - va);
        if (code == 0xFFFF)
            return true;
        // Read as signed, control codes are negative: 0xFFEE is -18 and passes, 0xFFED is -19 and
        // fails. The highest glyph accepted is 2296.
        const auto value = static_cast<std::int16_t>(code);
        if (value < group_talks_lowest_control || value >= font_glyph_count)
            return false;
    }
}

// Words left out of a test may hold anything: word 3 of a wait, words 2 to 9 of a text, and words
// 1 to 10 of a sprite or portrait.
bool group_talks_passes(const SectionView& section, const EventCommand& c)
{
    switch (c.opcode()) {
    case event_op_text:
        return group_talks_zero(c, 10, 12) && group_talks_valid_text(section, c.words[1]);
    case event_op_wait:
        return c.words[1] == 0 && c.words[2] == 0 && group_talks_zero(c, 4, 12);
    case event_op_sprite:
    case event_op_portrait:
        return c.words[11] == group_talks_scale_one && c.words[12] == group_talks_scale_one;
    case event_op_delay:
        return group_talks_zero(c, 2, 12);
    case event_op_page_wait:
    case event_op_end:
        return group_talks_zero(c, 1, 12);
    default:
        return false;
    }
}

} // namespace

void group_talks(const SectionView& section, std::uint32_t from, std::uint32_t to, std::string_view kind,
                 std::vector<CommandArray>& out)
{
    const std::uint64_t va = section.virtual_address;
    const std::uint64_t end = section.end();
    // From here on every byte reads 0, so no record passes: nothing can start there.
    const std::uint64_t stored_end = va + section.bytes.size();
    // A candidate that fails at a record fails the same way from every later start on its
    // chain of records (52 bytes apart) up to that record, so those starts are skipped:
    // one memo per start residue keeps the scan linear on long runs of plausible records.
    constexpr std::size_t lanes = group_talks_record_size / 4;
    std::int64_t failed_through[lanes];
    std::fill(std::begin(failed_through), std::end(failed_through), -1);

    std::vector<EventCommand> records;
    std::uint64_t start = from;
    while (start + group_talks_record_size <= to) {
        if (start < va) {
            // Rounds the gap up to a multiple of 4, so start stays a whole number of steps from
            // the range's beginning and the lanes still line up. A gap of 6 moves it by 8.
            start += (va - start + 3) / 4 * 4;
            continue;
        }
        if (start >= stored_end)
            break;
        // Starts 52 bytes apart share a lane: offsets 4 and 56 give 1 and 14 % 13 = 1.
        const std::size_t lane = (start - from) / 4 % lanes;
        if (static_cast<std::int64_t>(start) <= failed_through[lane]) {
            start += 4;
            continue;
        }
        records.clear();
        bool has_text = false;
        bool found = false;
        std::uint64_t m = start;
        for (;; m += group_talks_record_size) {
            // The bound is the section's end, not to, so an array that starts inside the range may
            // finish beyond it.
            if (m + group_talks_record_size > end)
                break;
            EventCommand c;
            c.words[0] = section.read_u32(m - va);
            if (!group_talks_is_opcode(c.words[0]))
                break;
            for (std::size_t k = 1; k < c.words.size(); ++k)
                c.words[k] = section.read_u32(m - va + 4 * k);
            if (!group_talks_passes(section, c))
                break;
            has_text = has_text || c.opcode() == event_op_text;
            records.push_back(c);
            if (c.opcode() == event_op_end) {
                // An end command closes the chain either way, but without a text before it the
                // candidate is rejected.
                found = has_text;
                break;
            }
        }
        if (!found) {
            // m is the record where the chain stopped. For a chain without text that is its end
            // command, and later starts on the chain meet the same end with no text either.
            failed_through[lane] = static_cast<std::int64_t>(m);
            start += 4;
            continue;
        }
        CommandArray array;
        char name[32];
        std::snprintf(name, sizeof name, "_%06x", static_cast<unsigned>(start));
        array.name = std::string(kind) + name;
        array.kind = std::string(kind);
        array.address = static_cast<std::uint32_t>(start);
        array.commands = records;
        out.push_back(std::move(array));
        // Skipping the whole array keeps its own tails, which would pass the same tests, from
        // being reported as further arrays.
        start += group_talks_record_size * records.size();
    }
}

} // namespace extract
