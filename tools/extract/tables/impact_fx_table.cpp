/*
 * Turns the executable's 11 impact effect records into the impact_fx table. Each row takes its id
 * from the record's position, since the record itself stores no number. The other fields follow
 * the record's own order, and the result of write_table_file is returned.
 */
#include <cstdint>

#include "extract/tables/event_side_tables.h"
#include "extract/tables/float_format.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

constexpr std::uint32_t kImpactFxTable = 0x253320;
// A float at 0, a 32-bit number at 4 and one byte at 8 are read; the last three bytes of a record
// are not used.
constexpr std::uint32_t kImpactFxSize = 12;
constexpr std::int32_t kImpactFxCount = 11;

} // namespace

bool write_impact_fx_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "impact_fx";
    table.source = "impact_fx.rows (ImpactFx)";
    table.va = kImpactFxTable;
    table.row_count = kImpactFxCount;
    table.comments = {
        "impact_fx: what a shot leaves where it hits, chosen by the weapon's impact value: the effect "
        "set, its scale, and mark 1 for a scorch mark too",
        "the shot code hands these three values to its impact effect routine when a shot lands",
    };
    for (std::int32_t k = 0; k < kImpactFxCount; ++k) {
        // The id picks the record: id 10, the last, is at 0x253320 + 120 = 0x253398.
        const std::uint32_t record = kImpactFxTable + kImpactFxSize * static_cast<std::uint32_t>(k);
        // The scale goes through format_float_shortest, so a stored 0.1 is written as 0.1 and not
        // 0.100000001, and still reads back to the same bits.
        table_add_row(table, {"impact_fx",
                              {concat_name_number("id", k),
                               concat_strings("scale", format_float_shortest(xbe_read_f32(xbe, record))),
                               concat_name_number("effect_set", xbe_read_i32(xbe, record + 4)),
                               concat_name_number("mark", xbe_read_u8(xbe, record + 8))},
                              ""});
    }
    return write_table_file(context, table);
}

} // namespace extract
