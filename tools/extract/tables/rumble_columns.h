#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"
#include "setup/xbe_image.h"

namespace extract {

// The roster arrays the pilot note looks names up in.
inline constexpr std::uint32_t kRumblePilotRecords = 0x1C9920;
inline constexpr std::uint32_t kRumblePilotRecordSize = 28;
inline constexpr std::int32_t kRumblePilotCount = 1060;
inline constexpr std::uint32_t kRumbleIdentities = 0x1C5AF8;
inline constexpr std::uint32_t kRumbleIdentitySize = 16;
inline constexpr std::int32_t kRumbleIdentityCount = 990;

// A 16-bit field of a roster record taken as signed.
std::int16_t rumble_read_i16(const XbeImage& xbe, std::uint32_t address);

// "(key part tune)": a build's part slot, its row in the part's table (-1 none) and tune.
std::string build_part_field(const std::string& key, std::int16_t part, std::int8_t tune);

// The build part slot at the address: the part row at +0, the tune at +2 (+3 unread).
std::string rumble_build_part(const XbeImage& xbe, const std::string& key, std::uint32_t address);

// The shown names of a pilot and of the pilot's Gantrek as "pilot / gantrek"; either side
// may be empty, and the note is empty when both are or the pilot is out of range.
std::string pilot_names_note(TablesContext& context, std::uint32_t pilot);

} // namespace extract
