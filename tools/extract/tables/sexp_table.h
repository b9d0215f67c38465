#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"

namespace extract {

// A table file whose whole body is one text (line ends and its own ";;" lines included),
// written through write_table_file with no comment lines of the description's own.
bool write_sexp_table(TablesContext& context, const std::string& name, const std::string& source,
                      std::uint32_t va, std::int32_t row_count, const std::string& text);

} // namespace extract
