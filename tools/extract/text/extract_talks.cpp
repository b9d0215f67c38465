/*
 * Finds the event command arrays in the executable and records where each is referred to.
 * group_talks cuts the EVENTSEG section into arrays, which are matched against the known talk
 * states, and a mismatch fails the extraction with an error text. Fixed ranges of .data then add
 * the other kinds. The search for references comes last, since it needs the address of each array
 * found.
 */
#include "extract/text/extract_talks.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "extract/text/group_talks.h"
#include "extract/text/reaction_profile_columns.h"
#include "extract/text/section_view.h"
#include "extract/text/talk_state_arrays.h"
#include "setup/xbe_image.h"

namespace extract {

namespace {

struct TalkRange {
    std::uint32_t from;
    std::uint32_t to;
    const char* kind;
};
constexpr TalkRange extract_talks_data_ranges[] = {
    {0x1DE230, 0x1EFC9C, "bio"}, {0x291260, 0x400024, "bark"}, {0x40E180, 0x40E68C, "maker"}};

// The tables whose slots name their array by place, not only by address.
constexpr std::uint32_t extract_talks_reaction_table = 0x1B3520;
// A last value is the offset of the table's last byte: 67 * 140 - 1 = 0x24A3.
constexpr std::uint32_t extract_talks_reaction_last = 0x24A3; // 67 rows of 140 bytes
constexpr std::uint32_t extract_talks_reaction_columns = 35;
constexpr std::uint32_t extract_talks_music_table = 0x1EFCC8;
constexpr std::uint32_t extract_talks_music_last = 0x876B; // 81 rows of 428 bytes
constexpr std::uint32_t extract_talks_music_row = 428;
constexpr std::uint32_t extract_talks_music_talk = 416;
constexpr std::uint32_t extract_talks_dealer_talks = 0x1FDCA8;
constexpr std::uint32_t extract_talks_dealer_last = 11;

const XbeSection* extract_talks_section(const XbeImage& xbe, std::string_view name)
{
    for (const XbeSection& section : xbe.sections)
        if (section.name == name)
            return &section;
    return nullptr;
}

// The section's extent end as a 32-bit address bound, so a damaged size can't wrap it.
std::uint32_t extract_talks_end(const XbeSection& section)
{
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{section.virtual_address} + section.virtual_size, 0xFFFFFFFFu));
}

std::string extract_talks_data_form(std::uint32_t ref)
{
    char form[96];
    // The subtraction is unsigned, so an address below the table wraps to a huge offset and one
    // comparison tests both bounds. An offset of 0x94 is slot 37, which is row 1, column 2.
    if (const std::uint32_t d = ref - extract_talks_reaction_table; d <= extract_talks_reaction_last) {
        const std::uint32_t i = d / 4;
        const std::uint32_t column = i % extract_talks_reaction_columns;
        std::snprintf(form, sizeof form, "(reaction-profile %u %u %s)", i / extract_talks_reaction_columns,
                      column, reaction_profile_columns[column]);
    } else if (const std::uint32_t m = ref - extract_talks_music_table; m <= extract_talks_music_last) {
        // Only the field at 416 of a music row is its talk: offset 844 is 428 + 416, hence (music
        // 1). A hit elsewhere in the row falls back to its plain address.
        const std::uint32_t row = m / 4 / (extract_talks_music_row / 4);
        if (m - extract_talks_music_row * row == extract_talks_music_talk)
            std::snprintf(form, sizeof form, "(music %u)", row);
        else
            std::snprintf(form, sizeof form, "(data 0x%x)", ref);
    } else if (const std::uint32_t t = ref - extract_talks_dealer_talks; t <= extract_talks_dealer_last) {
        std::snprintf(form, sizeof form, "(dealer-talk %u)", t / 4);
    } else {
        std::snprintf(form, sizeof form, "(data 0x%x)", ref);
    }
    return form;
}

// Looks through four sections for 32-bit values that equal an array's address. The match is by
// value alone, so whatever four bytes hold that value count as a use. The forms of an array follow
// section order, then rising offset.
void extract_talks_used_by(const XbeImage& xbe, std::vector<CommandArray>& arrays)
{
    std::unordered_map<std::uint32_t, std::size_t> by_address;
    by_address.reserve(arrays.size() * 2);
    std::uint32_t lowest = 0xFFFFFFFF;
    std::uint32_t highest = 0;
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        // emplace keeps the first entry: of two arrays at one address, only the first gets the
        // references.
        by_address.emplace(arrays[i].address, i);
        lowest = std::min(lowest, arrays[i].address);
        highest = std::max(highest, arrays[i].address);
    }
    if (by_address.empty())
        return;
    for (const XbeSection& section : xbe.sections) {
        const bool code = section.name == ".text";
        if (!code && section.name != ".data" && section.name != ".rdata" && section.name != "EVENTSEG")
            continue;
        if (section.raw_size < 4)
            continue;
        const SectionView view = section_view(xbe, section);
        // An address inside an instruction can begin at any byte, so code is searched bytewise. In
        // the data sections just the 4-byte steps from the section's start are tried.
        const std::uint64_t step = code ? 1 : 4;
        // The search stops at the file's end: a damaged raw size can't make it walk on.
        for (std::uint64_t offset = 0; offset + 4 <= view.raw_size && offset < view.bytes.size();
             offset += step) {
            const std::uint32_t value = view.read_u32(offset);
            // The range test spares the map a lookup for values that can't match.
            if (value < lowest || value > highest)
                continue;
            const auto found = by_address.find(value);
            if (found == by_address.end())
                continue;
            // The address of the place that holds the value, not of the array it points to.
            const auto ref = static_cast<std::uint32_t>(section.virtual_address + offset);
            if (code) {
                char form[32];
                std::snprintf(form, sizeof form, "(code 0x%x)", ref);
                arrays[found->second].used_by.emplace_back(form);
            } else {
                arrays[found->second].used_by.push_back(extract_talks_data_form(ref));
            }
        }
    }
}

} // namespace

bool extract_talks(const XbeImage& xbe, std::vector<CommandArray>& out, std::string& error)
{
    out.clear();
    const XbeSection* events = extract_talks_section(xbe, "EVENTSEG");
    const XbeSection* data = extract_talks_section(xbe, ".data");
    if (!events || !data) {
        error = "the XBE has no EVENTSEG or .data section";
        return false;
    }

    std::vector<CommandArray> found;
    group_talks(section_view(xbe, *events), events->virtual_address, extract_talks_end(*events), "talk",
                found);
    std::unordered_map<std::uint32_t, std::size_t> by_address;
    by_address.reserve(found.size() * 2);
    for (std::size_t i = 0; i < found.size(); ++i)
        by_address.emplace(found[i].address, i);
    for (const TalkStateArray& row : talk_state_arrays) {
        const auto at = by_address.find(row.address);
        if (at == by_address.end()) {
            char message[96];
            std::snprintf(message, sizeof message, "no command array at 0x%x for state 0x%x", row.address,
                          static_cast<unsigned>(row.state));
            error = message;
            return false;
        }
        // A copy, so that found stays whole for a later row with the same address.
        CommandArray talk = found[at->second];
        char name[16];
        // State 0x30 gives talk_30; a state below 0x10 is padded to two digits.
        std::snprintf(name, sizeof name, "talk_%02x", static_cast<unsigned>(row.state));
        talk.name = name;
        talk.state = row.state;
        out.push_back(std::move(talk));
    }
    // Each row has found its array by now, so a larger count in found means that EVENTSEG holds an
    // array no row names. On this failure out keeps the talks gathered so far.
    if (out.size() != found.size()) {
        error =
            "EVENTSEG holds " + std::to_string(found.size()) + " arrays, not " + std::to_string(out.size());
        return false;
    }

    // These kinds are appended after the count check, which compares out with the EVENTSEG arrays
    // alone.
    const SectionView data_view = section_view(xbe, *data);
    for (const TalkRange& range : extract_talks_data_ranges)
        group_talks(data_view, range.from, range.to, range.kind, out);
    extract_talks_used_by(xbe, out);
    return true;
}

} // namespace extract
