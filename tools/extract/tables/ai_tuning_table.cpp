// The computer pilots' tuning arrays, all in tables/ai.sexp, each row headed by its array.

#include "extract/tables/table_file.h"
#include "extract/tables/table_steps.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

// Row counts and widths are fixed here, as none is read from the image. Each array needs its own
// address because they don't all touch: a transition table fills 42 * 5 = 210 bytes, yet the
// alternate one starts 216 bytes after the normal one.
constexpr std::uint32_t kAiTransitionNormal = 0x205DA8;
constexpr std::uint32_t kAiTransitionAlternate = 0x205E80;
constexpr std::int32_t kAiTransitionRows = 42;
constexpr std::int32_t kAiTransitionValues = 5;
constexpr std::uint32_t kAiSelectionProfiles = 0x205F58;
constexpr std::int32_t kAiSelectionRows = 12;
constexpr std::int32_t kAiSelectionCells = 25;
constexpr std::uint32_t kAiStatBands = 0x206088;
constexpr std::int32_t kAiStatBandRows = 20;
constexpr std::uint32_t kAiUnread0020611c = 0x20611C;
constexpr std::uint32_t kAiNavSelectors = 0x20614C;
constexpr std::uint32_t kAiUnread00206170 = 0x206170;
constexpr std::uint32_t kAiResultMap = 0x2061C0;
constexpr std::uint32_t kAiUnread002061d4 = 0x2061D4;
constexpr std::uint32_t kAiLevelTimings = 0x206208;
constexpr std::int32_t kAiLevelTimers = 6;
constexpr std::uint32_t kAiSearchWeights = 0x206E08;

// Writes one transition table under the given head. The address is a by-value cursor that moves
// five bytes a row, so row 2 of the normal table is read at 0x205DB2. The id is the row's index,
// the number a selection profile's cell refers to.
void add_transition_rows(TableFile& table, const XbeImage& xbe, const std::string& head,
                         std::uint32_t address)
{
    for (std::int32_t i = 0; i < kAiTransitionRows; ++i) {
        table_add_row(table, {head,
                              {concat_name_number("id", i),
                               write_xbe_list_u8("thresholds", xbe, address, kAiTransitionValues)},
                              ""});
        address += kAiTransitionValues;
    }
}

// The image reader gives an unsigned value; the cast restores the sign, so 0xFFFF becomes -1 and
// not 65535.
std::int16_t ai_read_i16(const XbeImage& xbe, std::uint32_t address)
{
    return static_cast<std::int16_t>(xbe_read_u16(xbe, address));
}

} // namespace

// Gathers all the arrays into one TableFile and writes it once at the end; the result is that of
// the write. Since rows of different shapes share the file, each row's head is what tells a reader
// which array it belongs to.
bool write_ai_tuning_tables(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "ai";
    table.source = "ai_transition_probs_normal .. ai_search_move_weights";
    // Only the first array's address goes here, though the rows come from several addresses.
    table.va = kAiTransitionNormal;
    table.comments = {
        "the computer pilots' tuning tables; a row's head is its table's name, one form per row",
        "a transition row: the chance of each of five next states, each a threshold out of 255; the "
        "alternate "
        "table serves the alternate battle mode",
        "ai_selection_profiles: picked by the opponents' ai_profile, five rows by what happened times five "
        "columns by durability bucket; a cell is a transition row",
        "ai_stat_bands: the level divided by 20 picks the row of boost, jump and dodge chances",
        "ai_nav_resource_selectors: route-graph asset ids by stage selector; ai_transition_result_map: the "
        "state of each transition column",
        "ai_level_timing_profiles: six state timers in frames by level, the row the signed level + 128; only "
        "levels -99, -40, 0, 10, 50 and 99 hold real rows",
        "ai_search_move_weights: the weighted pick's weights when the target is lost; heads d_<address> are "
        "tables named by their address that nothing reads",
    };
    add_transition_rows(table, xbe, "ai_transition_probs_normal", kAiTransitionNormal);
    add_transition_rows(table, xbe, "ai_transition_probs_alternate", kAiTransitionAlternate);
    // Each profile is 25 single-byte cells with no padding between rows: profile 3 starts at
    // 0x205F58 + 75 = 0x205FA3.
    for (std::int32_t i = 0; i < kAiSelectionRows; ++i)
        table_add_row(table, {"ai_selection_profiles",
                              {concat_name_number("id", i),
                               write_xbe_list_u8("cells", xbe,
                                                 kAiSelectionProfiles +
                                                     static_cast<std::uint32_t>(kAiSelectionCells * i),
                                                 kAiSelectionCells)},
                              ""});
    // A band is three int16, six bytes: boost, jump, dodge. Level 45 falls in band 45 / 20 = 2,
    // read at 0x206094.
    for (std::int32_t i = 0; i < kAiStatBandRows; ++i) {
        const std::uint32_t band = kAiStatBands + 6 * static_cast<std::uint32_t>(i);
        table_add_row(table,
                      {"ai_stat_bands",
                       {concat_name_number("id", i), concat_name_number("boost", ai_read_i16(xbe, band)),
                        concat_name_number("jump", ai_read_i16(xbe, band + 2)),
                        concat_name_number("dodge", ai_read_i16(xbe, band + 4))},
                       ""});
    }
    // Twelve int32 fill the 48 bytes up to 0x20614C, where the next array begins; a larger count
    // would run into it.
    table_add_row(table, {"d_0020611c", {write_xbe_list_i32("values", xbe, kAiUnread0020611c, 12)}, ""});
    table_add_row(table,
                  {"ai_nav_resource_selectors", {write_xbe_list_i32("assets", xbe, kAiNavSelectors, 8)}, ""});
    // Five rows of four floats, 16 bytes each; the last one ends at 0x2061C0, the start of the
    // result map.
    for (std::int32_t i = 0; i < 5; ++i)
        table_add_row(
            table,
            {"d_00206170",
             {concat_name_number("id", i),
              write_xbe_list_float("values", xbe, kAiUnread00206170 + 16 * static_cast<std::uint32_t>(i), 4)},
             ""});
    // The five states pair by position with the five thresholds of a transition row, so this count
    // has to match kAiTransitionValues.
    table_add_row(table,
                  {"ai_transition_result_map", {write_xbe_list_i32("states", xbe, kAiResultMap, 5)}, ""});
    table_add_row(table, {"d_002061d4", {write_xbe_list_i32("values", xbe, kAiUnread002061d4, 12)}, ""});
    // Covers each value of a signed byte, 256 rows, including those that hold no real timings.
    // Adding 128 before the cast keeps the index from going negative: level -40 is row 88, read at
    // 0x206208 + 1056 = 0x206628. The row is labelled with the signed level, not the index.
    for (std::int32_t level = -128; level <= 127; ++level)
        table_add_row(table,
                      {"ai_level_timing_profiles",
                       {concat_name_number("level", level),
                        write_xbe_list_i16("timers", xbe,
                                           kAiLevelTimings + 12 * static_cast<std::uint32_t>(level + 128),
                                           kAiLevelTimers)},
                       ""});
    table_add_row(table,
                  {"ai_search_move_weights", {write_xbe_list_i16("weights", xbe, kAiSearchWeights, 8)}, ""});
    // Taken from the rows themselves, so it has to come after the last row is added and before the
    // write.
    table.row_count = static_cast<std::int32_t>(table.rows.size());
    return write_table_file(context, table);
}

} // namespace extract
