/*
 * Fixes the layout name and the -1 fallback for callers.
 */
#include "frontend/shops/dealer_table.h"

#include "ui/layouts/ui_table_helpers.h"

std::int32_t dealer_table_int(Ui& ui, std::string_view table, std::int32_t n)
{
    return ui_table_number(ui, kDealerLayout, table, n, -1);
}
