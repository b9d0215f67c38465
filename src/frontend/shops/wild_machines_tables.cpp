/*
 * Looks up numbers in the shop's layout tables, falling back to -1.
 */
#include "frontend/shops/wild_machines_tables.h"

#include "ui/layouts/ui_table_helpers.h"

std::int32_t wild_machines_table_number(Ui& ui, std::string_view table, std::int32_t i)
{
    return ui_table_number(ui, kWildMachinesLayout, table, i, -1);
}

std::int32_t wild_machines_table_number(Ui& ui, std::string_view table, std::int32_t i, std::int32_t n)
{
    // Checks only the upper end; a negative i still reaches the lookup.
    return i < n ? wild_machines_table_number(ui, table, i) : -1;
}
