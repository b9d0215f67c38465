#pragma once

#include <string>
#include <vector>

namespace extract {

// One row of a table file being built.
struct TableRow {
    std::string head;                // the row's first word, the kind of record
    std::vector<std::string> fields; // finished s-expression texts
    std::string comment;             // put after the row; empty for none
};

// The row's text: "(" head, each field after one space, ")", then " ; " comment. A field
// that would take its line past 100 columns starts a continuation line (two spaces); a
// field is never split, so only one longer than a line, the ")" and the comment overrun.
std::string format_table_row(const TableRow& row);

} // namespace extract
