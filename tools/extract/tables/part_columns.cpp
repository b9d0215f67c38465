/*
 * Turns arrays of fixed-size records in the game image into table files, driven by a layout
 * instead of code for each table. write_part_table walks the records and hands each column to
 * part_column_text, which reads the field at record address plus column offset and formats it by
 * the column's form. The name lists and comment lines that several layouts use are defined here
 * too, so a change to them shows in every table that refers to them.
 */
#include "extract/tables/part_columns.h"

#include "extract/tables/float_format.h"
#include "extract/tables/table_strings.h"
#include "extract/tables/table_values.h"

namespace extract {

// With base 100, at_mid 20, at_max 50, mid 50 and negative 0.5, tune 50 gives 120, tune 99 gives
// 150 and tune -50 gives 110.
const char* const part_curve_comment =
    "a curve is (curve base at_mid at_max mid negative): at_mid and at_max are added to base, at |tune| mid "
    "and "
    "99, linear between (docs/tables.md); a negative tune scales the addition by negative";
const char* const part_units_comment =
    "weights in hundredths of a ton, prices in units of 10 New Yen, frames at 60 Hz";

// The position is the code stored in the records, so a new name may only go at the end.
const std::vector<std::string>& part_body_class_names()
{
    // Static, because columns keep a pointer to the list after this call returns.
    static const std::vector<std::string> names = {"hl", "ph", "ae", "tl", "tr", "cg", "dr", "object"};
    return names;
}

namespace {

// The number's name, compared unsigned so that a negative number is outside every list.
std::string part_columns_name_of(const std::vector<std::string>* names, std::int64_t number)
{
    // -1 becomes the largest 64-bit value, so the one comparison below rejects negative and too
    // large codes; with the eight body classes 7 gives object, 8 and -1 give unknown.
    const auto index = static_cast<std::uint64_t>(number);
    if (names == nullptr || index >= names->size()) {
        return "unknown";
    }
    return (*names)[index];
}

} // namespace

std::string part_column_text(TablesContext& context, const PartColumn& column, std::uint32_t record_va,
                             std::int32_t index)
{
    const XbeImage& xbe = context.xbe;
    // An Index column never reads this address; its offset is a placeholder.
    const std::uint32_t va = record_va + column.offset;
    switch (column.form) {
    case PartForm::Index:
        return concat_name_number(column.key, index);
    case PartForm::Text:
        return concat_strings(column.key, xbe_string_field(context, xbe_read_u32(xbe, va)));
    case PartForm::IntI8:
        // The cast restores the sign of the raw byte: 0xFF prints as -1 here but as 255 under
        // IntU8.
        return concat_name_number(column.key, static_cast<std::int8_t>(xbe_read_u8(xbe, va)));
    case PartForm::IntU8:
        return concat_name_number(column.key, xbe_read_u8(xbe, va));
    case PartForm::IntI16:
        return concat_name_number(column.key, static_cast<std::int16_t>(xbe_read_u16(xbe, va)));
    case PartForm::IntU16:
        return concat_name_number(column.key, xbe_read_u16(xbe, va));
    case PartForm::IntI32:
        return concat_name_number(column.key, xbe_read_i32(xbe, va));
    case PartForm::Float:
        return concat_strings(column.key, format_float_shortest(xbe_read_f32(xbe, va)));
    case PartForm::NamedI8: {
        // Widened before the lookup, so the printed number and the name come from the same signed
        // value.
        const std::int64_t number = static_cast<std::int8_t>(xbe_read_u8(xbe, va));
        return concat_name_number_label(column.key, number, part_columns_name_of(column.names, number));
    }
    case PartForm::NamedU8: {
        const std::int64_t number = xbe_read_u8(xbe, va);
        return concat_name_number_label(column.key, number, part_columns_name_of(column.names, number));
    }
    case PartForm::NamedI32: {
        const std::int64_t number = xbe_read_i32(xbe, va);
        return concat_name_number_label(column.key, number, part_columns_name_of(column.names, number));
    }
    case PartForm::CurveF32:
        return concat_strings(column.key, xbe_curve_f32(xbe, va));
    case PartForm::CurveI32:
        return concat_strings(column.key, xbe_curve_i32(xbe, va));
    case PartForm::CurveI16:
        return concat_strings(column.key, xbe_curve_i16(xbe, va));
    }
    // Reached only by a form value outside the enumeration, since every enumerator returns above.
    return concat_strings(column.key, "nil");
}

bool write_part_table(TablesContext& context, const PartTableLayout& layout)
{
    TableFile table;
    table.name = layout.name;
    table.source = layout.source;
    table.va = layout.va;
    table.row_count = layout.rows;
    table.comments = layout.comments;
    for (std::int32_t i = 0; i < layout.rows; ++i) {
        // Row 2 of the bodies is at 0x1B5B88 + 2 * 64 = 0x1B5C08; a wrong row_size shifts every
        // record after the first.
        const std::uint32_t record_va = layout.va + static_cast<std::uint32_t>(i) * layout.row_size;
        TableRow row;
        row.head = layout.head;
        row.fields.reserve(layout.columns.size());
        for (const PartColumn& column : layout.columns) {
            // Fields follow the order of the layout's columns, not their offsets.
            row.fields.push_back(part_column_text(context, column, record_va, i));
        }
        table_add_row(table, row);
    }
    return write_table_file(context, table);
}

} // namespace extract
