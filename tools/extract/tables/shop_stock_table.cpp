// What the dealers and shops sell, the rows the day schedule picks from.

#include <vector>

#include "extract/tables/table_file.h"
#include "extract/tables/table_values.h"
#include "extract/tables/tournament_tables.h"

namespace extract {

namespace {

constexpr std::uint32_t kDealerStock = 0x24FB30;
constexpr std::uint32_t kDealerStockSize = 24;
constexpr std::int32_t kDealerStockCount = 65;
constexpr std::uint32_t kChipStock = 0x250148;
constexpr std::int32_t kChipStockCount = 24;
constexpr std::uint32_t kPartsStock = 0x250808;
constexpr std::int32_t kPartsStockCount = 135;
constexpr std::uint32_t kItemStockSize = 72;
constexpr std::int32_t kItemStockPairs = 9;
constexpr std::uint32_t kGantrekStock = 0x252E00;
constexpr std::uint32_t kGantrekStockSize = 48;
constexpr std::int32_t kGantrekStockCount = 24;
constexpr std::int32_t kGantrekStockPairs = 6;

// "(items (a b) ...)" of up to max_pairs pairs at the address, ending before an id of -1.
std::string stock_pair_list(const XbeImage& xbe, std::uint32_t address, std::int32_t max_pairs)
{
    std::string text = "(items";
    for (std::int32_t k = 0; k < max_pairs; ++k) {
        const std::uint32_t at = address + 8 * static_cast<std::uint32_t>(k);
        const std::int32_t id = xbe_read_i32(xbe, at);
        if (id == -1)
            break;
        text += " (" + std::to_string(id) + " " + std::to_string(xbe_read_i32(xbe, at + 4)) + ")";
    }
    return text + ")";
}

// For each parts stock row, the part kinds that name it in the day schedule, in order of
// first appearance.
std::vector<std::string> parts_row_kinds(const XbeImage& xbe)
{
    std::vector<std::string> names(kPartsStockCount);
    for (std::int32_t d = 0; d < kDayScheduleCount; ++d) {
        const std::uint32_t day = kDaySchedule + kDayScheduleSize * static_cast<std::uint32_t>(d);
        for (int k = 0; k < kDayPartKinds; ++k) {
            const auto row = static_cast<std::uint32_t>(
                xbe_read_i32(xbe, day + kDayKindsOffset + 4 * static_cast<std::uint32_t>(k)));
            if (row >= static_cast<std::uint32_t>(kPartsStockCount))
                continue;
            std::string& text = names[row];
            const std::string kind = kDayKindNames[k];
            if (text.find(kind) != std::string::npos)
                continue;
            if (!text.empty())
                text += " ";
            text += kind;
        }
    }
    return names;
}

} // namespace

std::string write_item_stock_list(const XbeImage& xbe, std::uint32_t address)
{
    return stock_pair_list(xbe, address, kItemStockPairs);
}

bool write_shop_stock_tables(TablesContext& context)
{
    const XbeImage& xbe = context.xbe;
    TableFile table;
    table.name = "shop_stock";
    table.source = "dealer_stock, chip_stock, parts_stock, gantrek_stock";
    table.va = kDealerStock;
    table.row_count = kDealerStockCount + kChipStockCount + kPartsStockCount + kGantrekStockCount;
    table.comments = {
        "what the dealers and shops sell; day_schedule.sexp picks the rows day by day",
        "dealer_stock (0x24fb30, 65 rows): three (offer loadout display), the loadout a row of "
        "gantreks.sexp, "
        "the display a selector",
        "chip_stock (0x250148, 24 rows) and parts_stock (0x250808, 135 rows): (items (id tune) ...), ids of "
        "the kind the day's field names, ending at an id of -1",
        "gantrek_stock (0x252e00, 24 rows): (items (loadout tune) ...), the loadouts rows of gantreks.sexp",
    };
    for (std::int32_t i = 0; i < kDealerStockCount; ++i) {
        const std::uint32_t record = kDealerStock + kDealerStockSize * static_cast<std::uint32_t>(i);
        TableRow row{"dealer", {concat_name_number("id", i)}, ""};
        for (std::uint32_t k = 0; k < 3; ++k)
            row.fields.push_back("(offer " + std::to_string(xbe_read_i32(xbe, record + 8 * k)) + " " +
                                 std::to_string(xbe_read_i32(xbe, record + 8 * k + 4)) + ")");
        table_add_row(table, row);
    }
    for (std::int32_t i = 0; i < kChipStockCount; ++i)
        table_add_row(
            table, {"chip",
                    {concat_name_number("id", i),
                     write_item_stock_list(xbe, kChipStock + kItemStockSize * static_cast<std::uint32_t>(i))},
                    ""});
    const std::vector<std::string> kinds = parts_row_kinds(xbe);
    for (std::int32_t i = 0; i < kPartsStockCount; ++i) {
        const std::string& named = kinds[static_cast<std::size_t>(i)];
        table_add_row(table, {"parts",
                              {concat_name_number("id", i),
                               write_item_stock_list(xbe, kPartsStock + kItemStockSize *
                                                                            static_cast<std::uint32_t>(i))},
                              named.empty() ? "no day names it" : named});
    }
    for (std::int32_t i = 0; i < kGantrekStockCount; ++i)
        table_add_row(
            table, {"gantrek",
                    {concat_name_number("id", i),
                     stock_pair_list(xbe, kGantrekStock + kGantrekStockSize * static_cast<std::uint32_t>(i),
                                     kGantrekStockPairs)},
                    ""});
    return write_table_file(context, table);
}

} // namespace extract
