#include "extract/tables/table_file.h"

#include <cstdio>
#include <filesystem>

#include <SDL3/SDL_log.h>

#include "setup/extract_write.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

std::string table_file_hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

std::string table_file_text(const TableFile& table)
{
    std::string text = ";; " + table.name + ": " + table.source + " at " + table_file_hex(table.va) +
                       " in the retail XBE, " + std::to_string(table.row_count) +
                       " rows. Written by gs_extract (tables);\n;; see docs/tables.md.\n";
    for (const std::string& line : table.comments) {
        text += ";; ";
        text += line;
        text += '\n';
    }
    for (const std::string& row : table.rows) {
        text += row;
        text += '\n';
    }
    return text;
}

} // namespace

void table_add_row(TableFile& table, const TableRow& row)
{
    table.rows.push_back(format_table_row(row));
}

bool write_table_file(TablesContext& context, const TableFile& table)
{
    if (context.run != nullptr && extract_cancelled(*context.run))
        return false;
    const std::string path = context.tables_dir + "/" + table.name + ".sexp";
    const std::string text = table_file_text(table);
    if (!write_file_in_place(path, text)) {
        SDL_Log("tables: can't write %s", path.c_str());
        return false;
    }
    context.manifest.entries.push_back(
        "(table (file " + bsexp::sexp_quote_string("tables/" + table.name + ".sexp") + ") (decomp " +
        bsexp::sexp_quote_string(table.source) + ") (xbe " + table_file_hex(table.va) + ") (rows " +
        std::to_string(table.row_count) + "))");
    context.files_written += 1;
    return true;
}

} // namespace extract
