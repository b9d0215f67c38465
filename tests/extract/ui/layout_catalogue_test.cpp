/*
 * Checks the built-in layout catalogue and the address names for consistency with themselves and
 * each other. The order and uniqueness matter to code that groups rows by screen or looks an
 * address up.
 */
#include "extract/ui/layout_catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

TEST(LayoutCatalogue, NamesUniqueScreensSortedAndPlacedRowsOfKnownTypes)
{
    const auto catalogue = extract::layout_catalogue();
    ASSERT_EQ(catalogue.size(), 586u);
    const auto types = extract::layout_types_by_name();
    std::set<std::string> names;
    std::set<std::string> first_screens;
    std::string previous;
    int d_rows = 0;
    for (const extract::LayoutCatalogueRow& row : catalogue) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second);
        std::string first = row.screens;
        // Screens are separated by spaces; a row with just one gives npos here and keeps the whole
        // text.
        first = first.substr(0, first.find(' '));
        // Equal neighbours are allowed, since many rows share a first screen.
        EXPECT_LE(previous, first);
        previous = first;
        first_screens.insert(first);
        const std::string name = row.name;
        // Such a name must spell its own address in eight upper-case hex digits: 0x190000 gives
        // D_00190000.
        if (name.size() == 10 && name.rfind("D_", 0) == 0) {
            ++d_rows;
            char expected[16];
            std::snprintf(expected, sizeof expected, "D_%08X", row.address);
            EXPECT_EQ(name, expected);
        }
        if (extract::layout_row_placed(row)) {
            EXPECT_TRUE(types.count(row.type) == 1) << row.type;
        }
    }
    EXPECT_EQ(d_rows, 207);
    EXPECT_EQ(first_screens.size(), 40u);
}

TEST(LayoutAddressNames, SortedUniqueAndHoldEveryPlacedTable)
{
    const auto& names = extract::layout_address_names();
    // Strictly rising addresses prove order and uniqueness at once.
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(names[i - 1].address, names[i].address);
    extract::LayoutLabels labels;
    labels.names = names;
    for (const extract::LayoutCatalogueRow& row : extract::layout_catalogue()) {
        // Address 0 marks a row without a place, so there is nothing to look up.
        if (row.address == 0)
            continue;
        const std::string* found = extract::layout_name_at(labels, row.address);
        ASSERT_NE(found, nullptr) << row.name;
        EXPECT_EQ(*found, row.name);
    }
    const std::string* gamma = extract::layout_name_at(labels, 0xE0AD0);
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(*gamma, "gamma_red_set");
    // The lookup is exact: one byte past a named address finds nothing.
    EXPECT_EQ(extract::layout_name_at(labels, 0xE0AD1), nullptr);
}

} // namespace
