#include "battle/hud/barks_table_load.h"

#include "battle/hud/bark_table.h"

namespace hud {

bool barks_table_load(BarkTable& table, const PackFile& core, std::string& error)
{
    (void)core;
    // The bark rules are not read yet: every fight runs as one whose table is missing.
    table = BarkTable{};
    error = "tables/barks.sexp: the bark table is not read yet";
    return false;
}

} // namespace hud
