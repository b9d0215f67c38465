// The Gantrek loadouts and the opponent entries of the rumbles.

#include "extract/tables/rumble_columns.h"
#include "extract/tables/rumble_tables.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

// The arrays adjoin: 1190 loadouts of 60 bytes take 0x116E8 bytes from here and end at 0x1B1008,
// where the opponents start. A changed count or size must keep that sum.
constexpr std::uint32_t kRumbleLoadouts = 0x19F920;
constexpr std::uint32_t kRumbleLoadoutSize = 60;
constexpr std::int32_t kRumbleLoadoutCount = 1190;
// Ten 16-bit rows take 20 bytes, from 34 to 54 in the loadout; the name address follows at 56.
constexpr std::int32_t kRumbleLoadoutOptions = 10;
constexpr std::uint32_t kRumbleOpponents = 0x1B1008;
constexpr std::uint32_t kRumbleOpponentSize = 8;
// Three fewer than the loadouts, so an opponent's id is not a loadout's id; the entry's loadout
// field makes the link.
constexpr std::int32_t kRumbleOpponentCount = 1187;

} // namespace

// Prints each build as one row, with part slots as (key part tune) groups and the rest as plain
// fields. The part numbers are copied as stored and not checked against the part tables.
bool write_gantrek_loadouts_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "gantreks";
    table.source = "rumble_gantrek_loadouts (BuildRecord)";
    table.va = kRumbleLoadouts;
    // The same constant bounds the loop below, so the stated count matches the rows added.
    table.row_count = kRumbleLoadoutCount;
    table.comments = {
        "a full build; every part is a row of its part table, -1 none; tunes -99..99",
        "(body id tune) (leg id tune) (chip id tune); weapon: (arm_a id tune) (arm_b ..) (back_a ..) (back_b "
        "..)",
        "color and sticker: rows of colors.sexp and stickers.sexp; option: ten rows of options.sexp. "
        "unused_00 "
        "(+0x00): no reader read",
        "dealer and shop Gantreks and every opponent's build are rows here",
    };
    for (std::int32_t i = 0; i < kRumbleLoadoutCount; ++i) {
        // Loadout 1 is at 0x19F920 + 60 = 0x19F95C.
        const std::uint32_t record = kRumbleLoadouts + kRumbleLoadoutSize * static_cast<std::uint32_t>(i);
        // The four weapon slots, four bytes apart, are joined into one nested field, so the row
        // has a single weapon entry with the slots in fixed order.
        const std::string weapon = "(weapon " + rumble_build_part(xbe, "arm_a", record + 10) + " " +
                                   rumble_build_part(xbe, "arm_b", record + 14) + " " +
                                   rumble_build_part(xbe, "back_a", record + 18) + " " +
                                   rumble_build_part(xbe, "back_b", record + 22) + ")";
        // The order of the fields is the file's, not the record's: the name is read from the end
        // of the record, and the weapon group from 10 to 25 comes before the chip at 26. The last
        // string is the row's note, left empty here.
        table_add_row(table,
                      {"gantrek",
                       {concat_name_number("id", i),
                        concat_strings("name", xbe_string_field(context, xbe_read_u32(xbe, record + 56))),
                        concat_name_number("unused_00", rumble_read_i16(xbe, record)),
                        rumble_build_part(xbe, "body", record + 2), rumble_build_part(xbe, "leg", record + 6),
                        weapon, rumble_build_part(xbe, "chip", record + 26),
                        concat_name_number("color", rumble_read_i16(xbe, record + 30)),
                        concat_name_number("sticker", rumble_read_i16(xbe, record + 32)),
                        write_xbe_list_i16("option", xbe, record + 34, kRumbleLoadoutOptions)},
                       ""});
    }
    return write_table_file(context, table);
}

// Writes the opponents, each tying a pilot to a build, an AI profile and a level. The names in the
// note are looked up through the pilot's record, so the note depends on the pilot and identity
// arrays as well as on this one.
bool write_opponent_entries_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "opponents";
    table.source = "rumble_opponent_entries (OpponentEntry)";
    table.va = kRumbleOpponents;
    table.row_count = kRumbleOpponentCount;
    table.comments = {
        "who fights: pilot (pilots.sexp), loadout (gantreks.sexp), ai_profile (row of ai_selection_profiles, "
        "ai.sexp), level (the tune applied to every part, -99..99)",
        "the note is the pilot's and the Gantrek's shown names",
    };
    for (std::int32_t i = 0; i < kRumbleOpponentCount; ++i) {
        // Entry 1 is at 0x1B1008 + 8 = 0x1B1010; the four 16-bit fields at 0, 2, 4 and 6 fill the
        // entry.
        const std::uint32_t record = kRumbleOpponents + kRumbleOpponentSize * static_cast<std::uint32_t>(i);
        const std::int16_t pilot = rumble_read_i16(xbe, record);
        // A negative pilot, taken as unsigned, is out of range and gives no note.
        std::string note =
            pilot_names_note(context, static_cast<std::uint32_t>(static_cast<std::int32_t>(pilot)));
        // The pilot column shows the stored signed number even when it is out of range and the
        // note is empty.
        table_add_row(table, {"opponent",
                              {concat_name_number("id", i), concat_name_number("pilot", pilot),
                               concat_name_number("loadout", rumble_read_i16(xbe, record + 2)),
                               concat_name_number("ai_profile", rumble_read_i16(xbe, record + 4)),
                               concat_name_number("level", rumble_read_i16(xbe, record + 6))},
                              std::move(note)});
    }
    return write_table_file(context, table);
}

} // namespace extract
