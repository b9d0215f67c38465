// The tournaments and their entry rules.

#include "extract/tables/float_format.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"
#include "extract/tables/tournament_tables.h"

namespace extract {

namespace {

constexpr std::uint32_t kTournaments = 0x24B2A0;
// The ten 4-byte weights from 0x44 end at 0x6C, which is 108, the end of the record. An offset at
// or past that would read the next tournament.
constexpr std::uint32_t kTournamentSize = 108;
constexpr std::int32_t kTournamentCount = 56;
constexpr std::uint32_t kRules = 0x24D020;
// The last field, extra at 0x28, ends at 0x2C, which is 44, so the fields read below fill a rule
// with no gap.
constexpr std::uint32_t kRuleSize = 44;
constexpr std::int32_t kRuleCount = 28;

// The supply crate kinds, one per float of a tournament's pickup weights.
constexpr const char* kPickupKinds[10] = {"score_100", "score_500", "score_1000", "score_10000",
                                          "repair_10", "repair_30", "repair_50",  "refill_30",
                                          "refill_50", "refill_100"};

// The number goes in through concat_strings, which adds no quotes, so the value stands in the row
// as a bare number and not as a string.
std::string float_field(const std::string& key, float value)
{
    return concat_strings(key, format_float_shortest(value));
}

} // namespace

// Builds the table in memory, a row per record, and writes it only at the end, so the result is
// that of the one write_table_file call. The row id is the record's index and isn't stored in the
// record.
bool write_tournaments_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "tournaments";
    table.source = "tournaments (Tournament)";
    table.va = kTournaments;
    table.row_count = kTournamentCount;
    table.comments = {
        "rule: row of tournament_rules.sexp; night: 0 day, 1 night (the fight's stage selector is stage * 2 "
        "+ night)",
        "level_min, level_max: the opponents' level range; regular_quota: drawn from the regular queues "
        "while "
        "fewer are out",
        "max_opponents: + 1, at most 6, is the roster size; reserve_pool and pools: rows of "
        "opponent_pools.sexp, -1 none",
        "fixed_opponent: row of opponents.sexp entered in role 2, -1 none; pickup_weights: the chance of "
        "each "
        "supply crate kind",
        "rows of note: 47 the test drive, 51 the trial version, 55 the tutorial, 52..54 the post-game "
        "Duvevid Ivoviv set",
    };
    for (std::int32_t i = 0; i < kTournamentCount; ++i) {
        // Row 47 starts at 0x24B2A0 + 108 * 47 = 0x24C674.
        const std::uint32_t record = kTournaments + kTournamentSize * static_cast<std::uint32_t>(i);
        // Built apart from the row because write_xbe_list_float writes values alone, while here
        // each float goes under its kind's name.
        std::string weights = "(pickup_weights";
        // The bound must equal the length of kPickupKinds, and its names must follow the order of
        // the floats: k = 4 pairs repair_10 with the float at record + 0x54.
        for (std::uint32_t k = 0; k < 10; ++k)
            weights += " " + float_field(kPickupKinds[k], xbe_read_f32(xbe, record + 0x44 + 4 * k));
        weights += ")";
        // The name is a 32-bit word that xbe_string_field turns into text. The integers are read
        // as signed, so a stored 0xFFFFFFFF comes out as the -1 that means none. The eight pools
        // take 0x20 to 0x3F, right up to fixed_opponent at 0x40.
        table_add_row(table,
                      {"tournament",
                       {concat_name_number("id", i),
                        concat_strings("name", xbe_string_field(context, xbe_read_u32(xbe, record))),
                        concat_name_number("rule", xbe_read_i32(xbe, record + 0x04)),
                        concat_name_number("night", xbe_read_i32(xbe, record + 0x08)),
                        concat_name_number("level_min", xbe_read_i32(xbe, record + 0x0C)),
                        concat_name_number("level_max", xbe_read_i32(xbe, record + 0x10)),
                        concat_name_number("regular_quota", xbe_read_i32(xbe, record + 0x14)),
                        concat_name_number("max_opponents", xbe_read_i32(xbe, record + 0x18)),
                        concat_name_number("reserve_pool", xbe_read_i32(xbe, record + 0x1C)),
                        write_xbe_list_i32("pools", xbe, record + 0x20, 8),
                        concat_name_number("fixed_opponent", xbe_read_i32(xbe, record + 0x40)), weights},
                       ""});
    }
    return write_table_file(context, table);
}

bool write_tournament_rules_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "tournament_rules";
    table.source = "tournament_rules (TournamentRule)";
    table.va = kRules;
    table.row_count = kRuleCount;
    table.comments = {
        "name and subtitle: the class label; entry_fee: in units of 10 New Yen",
        "weight_min, weight_max: in hundredths of a ton, -1 no limit; body_class: 7 admits any body, else "
        "the "
        "body's class",
        "leg_classes: the leg's class must be one of them; 8 and -1 are skipped",
        "extra: 1 forbids optical camouflage, -1 sets nothing more (0 only on rule 25)",
    };
    for (std::int32_t i = 0; i < kRuleCount; ++i) {
        // Rule 25 starts at 0x24D020 + 44 * 25 = 0x24D46C.
        const std::uint32_t record = kRules + kRuleSize * static_cast<std::uint32_t>(i);
        // The two weight limits are floats among integer fields; reading one kind as the other
        // would give a wrong number, not a failure. The four leg classes are written as stored,
        // with the skipped 8 and -1 still in the list.
        table_add_row(
            table, {"rule",
                    {concat_name_number("id", i),
                     concat_strings("name", xbe_string_field(context, xbe_read_u32(xbe, record))),
                     concat_strings("subtitle", xbe_string_field(context, xbe_read_u32(xbe, record + 0x04))),
                     concat_name_number("entry_fee", xbe_read_i32(xbe, record + 0x08)),
                     float_field("weight_min", xbe_read_f32(xbe, record + 0x0C)),
                     float_field("weight_max", xbe_read_f32(xbe, record + 0x10)),
                     concat_name_number("body_class", xbe_read_i32(xbe, record + 0x14)),
                     write_xbe_list_i32("leg_classes", xbe, record + 0x18, 4),
                     concat_name_number("extra", xbe_read_i32(xbe, record + 0x28))},
                    ""});
    }
    return write_table_file(context, table);
}

} // namespace extract
