#include "extract/tables/sexp_table.h"

#include "extract/tables/table_file.h"

namespace extract {

bool write_sexp_table(TablesContext& context, const std::string& name, const std::string& source,
                      std::uint32_t va, std::int32_t row_count, const std::string& text)
{
    TableFile table;
    table.name = name;
    table.source = source;
    table.va = va;
    table.row_count = row_count;
    table.rows.push_back(text);
    return write_table_file(context, table);
}

} // namespace extract
