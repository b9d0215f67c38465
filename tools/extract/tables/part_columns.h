#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extract/tables/table_file.h"
#include "extract/tables/tables_context.h"

namespace extract {

// How a part record's field becomes its column text.
enum class PartForm : std::uint8_t {
    Index, // (id N): the record's index, no field
    Text,  // (name S): a string address, nil for 0
    IntI8, // signed and unsigned integers of each width
    IntU8,
    IntI16,
    IntU16,
    IntI32,
    Float,   // shortest round-trip text
    NamedI8, // a number and its name from the column's list
    NamedU8,
    NamedI32,
    CurveF32, // a tune curve record
    CurveI32,
    CurveI16,
};

// One column of a part table: its key, its offset in the record and its form; a named
// code's list of names, indexed from 0.
struct PartColumn {
    const char* key;
    std::uint32_t offset;
    PartForm form;
    const std::vector<std::string>* names = nullptr;
};

// A part table as its file fields and its columns, read from rows records of row_size
// bytes from va.
struct PartTableLayout {
    std::string name;
    std::string head;
    std::string source;
    std::uint32_t va = 0;
    std::int32_t rows = 0;
    std::uint32_t row_size = 0;
    std::vector<std::string> comments;
    std::vector<PartColumn> columns;
};

// The column's text for the record at record_va with index index.
std::string part_column_text(TablesContext& context, const PartColumn& column, std::uint32_t record_va,
                             std::int32_t index);

// Builds the table's rows and writes its file; the result of write_table_file.
bool write_part_table(TablesContext& context, const PartTableLayout& layout);

// The names of the body classes, which also name the makers of legs and weapons.
const std::vector<std::string>& part_body_class_names();

// The two comment lines every part table with curves starts with; the tables without
// curves carry the units line alone.
extern const char* const part_curve_comment;
extern const char* const part_units_comment;

} // namespace extract
