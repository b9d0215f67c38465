/*
 * Turns the executable's help menu records into the pepper_talk table. Each 12-byte record gives
 * one row: two 16-bit numbers, then a pointer that xbe_string_field follows to get the label. The
 * menu tree is not rebuilt here; rows stay in stored order and refer to their parents by id.
 */
#include <cstdint>

#include "extract/tables/event_side_tables.h"
#include "extract/tables/state_predicate_names.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

constexpr std::uint32_t kHelpTalkItems = 0x1de000;
constexpr std::uint32_t kHelpTalkItemSize = 12;
// Ids run from 0 to 34, so the parent value 35 can't be mistaken for a row.
constexpr std::int32_t kHelpTalkItemCount = 35;

} // namespace

bool write_help_talk_items_table(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "pepper_talk";
    table.source = "pepper_talk_items (PepperTalkItem)";
    table.va = kHelpTalkItems;
    table.row_count = kHelpTalkItemCount;
    table.comments = {
        "item: a row of the help menu (Pepper's talk); parent: the row holding it, 35 the top level; "
        "state: the state it opens, 159 (none) a folder",
        "once the game is beaten the menu shows talk states 0x80 and 0x9d in place of 0x7f and 0x70; "
        "the rows are as stored, and each record's last word is zero",
    };
    for (std::int32_t k = 0; k < kHelpTalkItemCount; ++k) {
        const std::uint32_t record = kHelpTalkItems + kHelpTalkItemSize * static_cast<std::uint32_t>(k);
        const std::int16_t parent = static_cast<std::int16_t>(xbe_read_u16(xbe, record));
        // The state number gets the same names as in the other tables: 0x80 is 128 and gives
        // talk_80, while 159 gives none, the mark of a folder.
        const std::int16_t state = static_cast<std::int16_t>(xbe_read_u16(xbe, record + 2));
        table_add_row(table,
                      {"item",
                       {concat_name_number("id", k), concat_name_number("parent", parent),
                        concat_name_number_label("state", state, app_state_name(state)),
                        concat_strings("label", xbe_string_field(context, xbe_read_u32(xbe, record + 4)))},
                       ""});
    }
    return write_table_file(context, table);
}

} // namespace extract
