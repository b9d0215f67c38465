#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extract/tables/table_row.h"
#include "extract/tables/tables_context.h"

namespace extract {

// One table file being built by its writer.
struct TableFile {
    std::string name;   // the file is tables_dir + "/" + name + ".sexp"
    std::string source; // the game's symbol and record type, for the header and the entry
    std::uint32_t va = 0;
    std::int32_t row_count = 0; // the records the writer read, never counted from rows
    std::vector<std::string> comments;
    std::vector<std::string> rows; // finished row texts
};

void table_add_row(TableFile& table, const TableRow& row);

// Writes the file in place (its folder must exist), then adds its manifest entry and counts
// it. False after "tables: can't write <path>" on standard error; what was written stays.
// False, silently and before anything is written, once the run's cancel is raised.
bool write_table_file(TablesContext& context, const TableFile& table);

} // namespace extract
