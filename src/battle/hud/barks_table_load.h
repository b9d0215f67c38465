#pragma once

#include <string>

struct PackFile;

namespace hud {

struct BarkTable;

// Clears the bark table and reads tables/barks.sexp of the core pack into it; false with
// the reason, the table then left clear and not loaded.
bool barks_table_load(BarkTable& table, const PackFile& core, std::string& error);

} // namespace hud
