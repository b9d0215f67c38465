// The pilot records and the names of their teams.

#include "extract/tables/rumble_columns.h"
#include "extract/tables/rumble_tables.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

constexpr std::uint32_t kRumbleTeamNames = 0x20C1F0;
constexpr std::int32_t kRumbleTeamCount = 84;
// Holds the address of the name shown for team -1, apart from the array.
constexpr std::uint32_t kRumbleNoTeamName = 0x206E20;

} // namespace

bool write_pilot_records_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "pilots";
    table.source = "rumble_pilot_records (PilotRecord)";
    table.va = kRumblePilotRecords;
    table.row_count = kRumblePilotCount;
    table.comments = {
        "identity and gantrek_identity: rows of identities.sexp; team: row of teams.sexp, -1 none (equal "
        "teams "
        "can't target each other)",
        "destruction_value: money for destroying this pilot by level, a curve (curve base at_mid at_max mid "
        "negative), units of 10 New Yen",
        "reaction: row of reaction_profiles.sexp (battle barks). unused_06, unused_1a (+0x06, +0x1A): no "
        "reader "
        "read",
    };
    for (std::int32_t i = 0; i < kRumblePilotCount; ++i) {
        const std::uint32_t record =
            kRumblePilotRecords + kRumblePilotRecordSize * static_cast<std::uint32_t>(i);
        table_add_row(table, {"pilot",
                              {concat_name_number("id", i),
                               concat_name_number("identity", rumble_read_i16(xbe, record)),
                               concat_name_number("gantrek_identity", rumble_read_i16(xbe, record + 2)),
                               concat_name_number("team", rumble_read_i16(xbe, record + 4)),
                               concat_name_number("unused_06", rumble_read_i16(xbe, record + 6)),
                               concat_strings("destruction_value", xbe_curve_i32(xbe, record + 8)),
                               concat_name_number("reaction", rumble_read_i16(xbe, record + 24)),
                               concat_name_number("unused_1a", rumble_read_i16(xbe, record + 26))},
                              pilot_names_note(context, static_cast<std::uint32_t>(i))});
    }
    return write_table_file(context, table);
}

bool write_team_names_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "teams";
    table.source = "rumble_team_names (char *)";
    table.va = kRumbleTeamNames;
    // The header counts the array; the none row before it is one more.
    table.row_count = kRumbleTeamCount;
    table.comments = {
        "the team a pilot flies for, by PilotRecord.team; 68..83 never fly",
        "team -1 reads the none name (D_00206E20)",
    };
    table_add_row(table,
                  {"team",
                   {concat_name_number("id", -1),
                    concat_strings("name", xbe_string_field(context, xbe_read_u32(xbe, kRumbleNoTeamName)))},
                   ""});
    for (std::int32_t i = 0; i < kRumbleTeamCount; ++i) {
        const std::uint32_t name = xbe_read_u32(xbe, kRumbleTeamNames + 4 * static_cast<std::uint32_t>(i));
        table_add_row(table,
                      {"team",
                       {concat_name_number("id", i), concat_strings("name", xbe_string_field(context, name))},
                       ""});
    }
    return write_table_file(context, table);
}

} // namespace extract
