// The identity kinds, the identities and the reaction profiles (battle barks).

#include <cstdio>

#include "extract/tables/rumble_columns.h"
#include "extract/tables/rumble_tables.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

// An array of 4-byte string addresses, not of records; it starts where the 990 identities of 16
// bytes end: 0x1C5AF8 + 0x3DE0 = 0x1C98D8.
constexpr std::uint32_t kRumbleIdentityKinds = 0x1C98D8;
constexpr std::int32_t kRumbleIdentityKindCount = 17;
constexpr std::uint32_t kRumbleReactionProfiles = 0x1B3520;
constexpr std::uint32_t kRumbleReactionProfileSize = 140;
constexpr std::int32_t kRumbleReactionProfileCount = 67;
// Thirty-five addresses of four bytes make up the whole 140-byte profile, so this count and the
// profile size must change together.
constexpr std::uint32_t kRumbleBarks = 35;

// The label of an identity's kind; empty for a kind out of range, compared unsigned.
std::string rumble_kind_label(TablesContext& context, std::int32_t kind)
{
    // A kind of -1 turns into 0xFFFFFFFF, so the check below covers both ends; kinds 0 to 16 pass.
    const auto index = static_cast<std::uint32_t>(kind);
    if (index >= static_cast<std::uint32_t>(kRumbleIdentityKindCount))
        return std::string();
    return xbe_string_utf8(context, xbe_read_u32(context.xbe, kRumbleIdentityKinds + 4 * index));
}

// One bark address: nil for none, else lower-case hexadecimal.
std::string rumble_bark_text(std::uint32_t address)
{
    if (address == 0)
        return "nil";
    // The longest result is 0x and eight digits, ten characters and the terminator, which fits.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", address);
    return text;
}

} // namespace

// Builds the kinds and the identities in memory first, then writes the two files in that order.
// Each identity row carries its kind's label as a note, read straight from the image and not from
// the kinds table built above it, so the two loops do not depend on each other.
bool write_identity_tables(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile kinds;
    kinds.name = "identity_kinds";
    kinds.source = "D_001C98D8 (char *)";
    kinds.va = kRumbleIdentityKinds;
    kinds.row_count = kRumbleIdentityKindCount;
    kinds.comments = {
        "labels matching IdentityRecord.f_0c's values (kind) (man, woman, CPU, the animals); no reader read",
    };
    for (std::int32_t k = 0; k < kRumbleIdentityKindCount; ++k) {
        // The array holds the address of the label, so the text takes a second read through
        // xbe_string_field.
        const std::uint32_t label =
            xbe_read_u32(xbe, kRumbleIdentityKinds + 4 * static_cast<std::uint32_t>(k));
        table_add_row(
            kinds, {"identity_kind",
                    {concat_name_number("id", k), concat_strings("name", xbe_string_field(context, label))},
                    ""});
    }

    TableFile identities;
    identities.name = "identities";
    identities.source = "rumble_identities (IdentityRecord)";
    identities.va = kRumbleIdentities;
    identities.row_count = kRumbleIdentityCount;
    identities.comments = {
        "name: shown name; name_en: the Latin spelling in most rows (a guess)",
        "sprite: render registry id of the picture (a pilot's portrait, a Gantrek's, a chip's art)",
        "unused_0a (+0x0A): no reader read, -1..27 (the range of the 28 portrait actors); kind (+0x0C): no "
        "reader "
        "read, a row of identity_kinds.sexp in every record",
    };
    for (std::int32_t i = 0; i < kRumbleIdentityCount; ++i) {
        const std::uint32_t record = kRumbleIdentities + kRumbleIdentitySize * static_cast<std::uint32_t>(i);
        // The kind is a full 32-bit field, unlike the 16-bit sprite and unused_0a before it, and
        // it ends the 16-byte record.
        const std::int32_t kind = xbe_read_i32(xbe, record + 12);
        // The kind number is printed as stored even when it is out of range; only the note is then
        // empty.
        table_add_row(identities,
                      {"identity",
                       {concat_name_number("id", i),
                        concat_strings("name", xbe_string_field(context, xbe_read_u32(xbe, record))),
                        concat_strings("name_en", xbe_string_field(context, xbe_read_u32(xbe, record + 4))),
                        concat_name_number("sprite", rumble_read_i16(xbe, record + 8)),
                        concat_name_number("unused_0a", rumble_read_i16(xbe, record + 10)),
                        concat_name_number("kind", kind)},
                       rumble_kind_label(context, kind)});
    }

    // Neither file is written until both tables are complete, and a failure here leaves the
    // identities unwritten.
    if (!write_table_file(context, kinds))
        return false;
    return write_table_file(context, identities);
}

// Writes each profile as an id and one list of script addresses. The scripts themselves are not
// read: the address serves as the key to them, so its text form must stay the same as the one the
// event text uses.
bool write_reaction_profiles_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "reaction_profiles";
    table.source = "rumble_reaction_profiles (ReactionProfile)";
    table.va = kRumbleReactionProfiles;
    table.row_count = kRumbleReactionProfileCount;
    table.comments = {
        "a pilot's battle barks: 35 event scripts by situation (which slot is which isn't read yet), chosen "
        "by "
        "PilotRecord.reaction or ChipRecord.bark_profile",
        "each is the XBE address of an EventCommand array (the game's bark script source), nil for none; the "
        "event text family keys scripts by that address",
    };
    for (std::int32_t i = 0; i < kRumbleReactionProfileCount; ++i) {
        // Profile 1 is at 0x1B3520 + 140 = 0x1B35AC.
        const std::uint32_t record =
            kRumbleReactionProfiles + kRumbleReactionProfileSize * static_cast<std::uint32_t>(i);
        std::string barks = "(barks";
        // Empty slots are written as nil and not skipped, so a bark's position in the list stays
        // its slot number and every row has 35 entries. Slots holding 0 and 0x1b3520 would add nil
        // and 0x1b3520.
        for (std::uint32_t k = 0; k < kRumbleBarks; ++k)
            barks += " " + rumble_bark_text(xbe_read_u32(xbe, record + 4 * k));
        barks += ")";
        table_add_row(table, {"reaction_profile", {concat_name_number("id", i), barks}, ""});
    }
    return write_table_file(context, table);
}

} // namespace extract
