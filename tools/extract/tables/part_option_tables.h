#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"

namespace extract {

// tables/options.sexp: plain values, no curves.
bool write_option_table(TablesContext& context);

// One array of 12-byte paint records (colours or stickers) as tables/<name>.sexp, each row
// starting with head.
bool write_paint_table(TablesContext& context, const std::string& name, const std::string& head,
                       const std::string& source, std::uint32_t va, std::int32_t rows);

} // namespace extract
