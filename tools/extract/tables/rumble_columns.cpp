/*
 * Reads and formats the fields that the rumble tables share. A pilot's note takes two steps: the
 * pilot record gives two identity numbers, and each identity record gives the address of a name.
 * Both steps check the index before reading, so a bad number leaves a name empty instead of
 * reading outside its array.
 */
#include "extract/tables/rumble_columns.h"

#include "extract/tables/table_strings.h"

namespace extract {

namespace {

// An identity's shown name; a sign-extended index compared unsigned, so a negative one is
// out of range as well.
std::string rumble_identity_name(TablesContext& context, std::int16_t identity)
{
    // -1 becomes 0xFFFFFFFF and fails the check below; 989 is the last index accepted.
    const auto index = static_cast<std::uint32_t>(static_cast<std::int32_t>(identity));
    if (index >= static_cast<std::uint32_t>(kRumbleIdentityCount))
        return std::string();
    return xbe_string_utf8(context,
                           xbe_read_u32(context.xbe, kRumbleIdentities + kRumbleIdentitySize * index));
}

} // namespace

std::int16_t rumble_read_i16(const XbeImage& xbe, std::uint32_t address)
{
    return static_cast<std::int16_t>(xbe_read_u16(xbe, address));
}

std::string build_part_field(const std::string& key, std::int16_t part, std::int8_t tune)
{
    // to_string takes the 8-bit tune as an int, so it prints as a number and not as a character.
    return "(" + key + " " + std::to_string(part) + " " + std::to_string(tune) + ")";
}

std::string rumble_build_part(const XbeImage& xbe, const std::string& key, std::uint32_t address)
{
    // A part of 5 with a tune byte of 0x9D under the key body gives (body 5 -99).
    return build_part_field(key, rumble_read_i16(xbe, address),
                            static_cast<std::int8_t>(xbe_read_u8(xbe, address + 2)));
}

std::string pilot_names_note(TablesContext& context, std::uint32_t pilot)
{
    if (pilot >= static_cast<std::uint32_t>(kRumblePilotCount))
        return std::string();
    const std::uint32_t record = kRumblePilotRecords + kRumblePilotRecordSize * pilot;
    // The first two 16-bit fields of the record are identity rows: the pilot's own, then the
    // Gantrek's.
    const std::string pilot_name = rumble_identity_name(context, rumble_read_i16(context.xbe, record));
    const std::string gantrek_name = rumble_identity_name(context, rumble_read_i16(context.xbe, record + 2));
    // Without this check two missing names would leave a note holding only the separator.
    if (pilot_name.empty() && gantrek_name.empty())
        return std::string();
    return pilot_name + " / " + gantrek_name;
}

} // namespace extract
