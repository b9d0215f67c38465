#include "extract/tables/table_row.h"

#include <cstddef>

namespace extract {

namespace {

constexpr std::size_t table_row_width = 100;

} // namespace

std::string format_table_row(const TableRow& row)
{
    std::string text = "(" + row.head;
    std::size_t line_start = 0;
    for (const std::string& field : row.fields) {
        if (text.size() - line_start + 1 + field.size() > table_row_width) {
            text += "\n ";
            line_start = text.size() - 1;
        }
        text += ' ';
        text += field;
    }
    text += ')';
    if (!row.comment.empty()) {
        text += " ; ";
        text += row.comment;
    }
    return text;
}

} // namespace extract
