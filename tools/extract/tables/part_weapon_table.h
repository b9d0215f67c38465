#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"

namespace extract {

// One array of 200-byte weapon records (arm or back) as tables/<name>.sexp; ids count from
// 0 in each file.
bool write_weapon_table(TablesContext& context, const std::string& name, const std::string& source,
                        std::uint32_t va, std::int32_t rows);

} // namespace extract
