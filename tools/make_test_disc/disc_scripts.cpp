/*
 * Adds a section for event scripts and fills it with one tiny conversation for each row of the
 * talk-state table. A row's address serves twice, as the place the bytes are written and as the
 * base of the text pointer inside them, so a block only works at the address it was built for. The
 * first write that fails ends the work with false.
 */
#include "make_test_disc/disc_scripts.h"

#include <cstdint>
#include <vector>

#include "extract/text/event_command.h"
#include "extract/text/talk_state_arrays.h"
#include "make_test_disc/disc_tables.h"

namespace {

constexpr const char* kScriptsOwner = "scripts";
constexpr std::uint32_t kScriptsEventStart = 0xD4D000;
constexpr std::uint32_t kScriptsEventEnd = 0xEC6000;
constexpr std::uint16_t kScriptsLineBreak = 0xFFFE;
constexpr std::uint16_t kScriptsTextEnd = 0xFFFF;

// Overwrites four bytes in place, lowest first, so the vector must already reach at + 3.
void scripts_put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void scripts_append_u16(std::vector<std::uint8_t>& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A text command, the end command and, right after them, the text: a glyph, a line break
// and another glyph, both of the font's paired elements.
std::vector<std::uint8_t> scripts_minimal_talk(std::uint32_t address, DiscRandom& random)
{
    constexpr std::size_t record = sizeof(extract::EventCommand);
    // Both commands start as zeros, so the fields not set below stay 0.
    std::vector<std::uint8_t> bytes(2 * record, 0);
    scripts_put_u32(bytes, 0, extract::event_op_text);
    scripts_put_u32(bytes, 4, address + static_cast<std::uint32_t>(2 * record));
    scripts_put_u32(bytes, record, extract::event_op_end);
    // Text codes here are font element numbers, not Shift-JIS. The range includes both ends, so
    // 247 pairs give 0 to 246.
    const auto last = static_cast<std::int64_t>(test_disc_font_pairs().size()) - 1;
    scripts_append_u16(bytes, static_cast<std::uint16_t>(random.range(0, last)));
    scripts_append_u16(bytes, kScriptsLineBreak);
    scripts_append_u16(bytes, static_cast<std::uint16_t>(random.range(0, last)));
    scripts_append_u16(bytes, kScriptsTextEnd);
    return bytes;
}

} // namespace

bool add_scripts_content(TestDisc& disc, DiscRandom& random)
{
    TestXbe& xbe = disc.xbe();
    // The section goes in before the conversations that are written to addresses inside it.
    if (!xbe.add_section("EVENTSEG", kScriptsEventStart, kScriptsEventEnd - kScriptsEventStart,
                         kScriptsEventEnd - kScriptsEventStart))
        return false;
    for (const extract::TalkStateArray& row : extract::talk_state_arrays) {
        if (!xbe.poke_bytes(kScriptsOwner, row.address, scripts_minimal_talk(row.address, random)))
            return false;
    }
    return true;
}
