// The parts shop's sample data: its layout file reads back with every table it names, and
// the catalogue takes the made-up colours, stickers and stock from the tables.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "make_sample_data/sample_ui.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "support/shared_sample_data.h"
#include "tables/part_catalogue.h"
#include "tables/table_files.h"
#include "ui/layouts/ui_layout_reader.h"
#include "ui/ui.h"

namespace {

// A stock row as (id, tune) pairs.
std::vector<std::pair<int, int>> sample_shop_items(const std::vector<StockItem>& row)
{
    std::vector<std::pair<int, int>> out;
    for (const StockItem& item : row)
        out.emplace_back(item.id, item.tune);
    return out;
}

// Finds the first table with the exact name and returns a pointer into the caller's vector, or
// null when no table has it. The pointer holds only while that vector is neither changed nor
// destroyed, so callers check for null before they follow it.
const LayoutTable* sample_shop_table(const std::vector<LayoutTable>& layout, const std::string& name)
{
    for (const LayoutTable& table : layout)
        if (table.name == name)
            return &table;
    return nullptr;
}

TEST(SampleShop, TheLayoutReadsBack)
{
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    bsexp::SexpDocument doc;
    ASSERT_TRUE(bsexp::read_sexp_file((data / "ui/layouts/wild_machines.sexp").string(), doc, error))
        << error;
    Ui ui;
    std::vector<LayoutTable> layout;
    // The layout reader needs a Ui beside the document; a default one is enough here, and the
    // tables are appended to or placed in the vector that the lookups below then search.
    ui_layout_tables(ui, doc, layout);
    EXPECT_EQ(layout.size(), std::size_t(kSampleWildMachinesTables));
    const LayoutTable* boxes = sample_shop_table(layout, "wild_machines_boxes");
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->text_layers.size(), 31u);
    const LayoutTable* lines = sample_shop_table(layout, "wild_machines_menu_lines");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->strings.size(), 6u);
    const LayoutTable* places = sample_shop_table(layout, "wild_machines_used_places");
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->values.size(), 14u);
    const LayoutTable* sprites = sample_shop_table(layout, "wild_machines_part_sprites");
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->values.size(), 92u);
}

TEST(SampleShop, TheCatalogueTakesThePaintsAndTheStock)
{
    std::filesystem::path root;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(root, error)) << error;
    TableFiles files;
    // Stands in for the loader's file access: each name is resolved under the sample folder, read
    // whole in binary mode and parsed. The lambda holds root by reference, so root must outlive
    // each load made through files.
    files.read = [&](std::string_view name, bsexp::SexpDocument& out, std::string& why) {
        std::ifstream in(root / std::string(name), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        out = bsexp::sexp_parse(all.str());
        why.clear();
        return true;
    };
    PartCatalogue catalogue;
    ASSERT_TRUE(load_part_catalogue(catalogue, files, error)) << error;
    // The sizes are asserted before the indexing that follows, because an assert ends the test
    // while an expect would carry on and read past the end.
    ASSERT_EQ(catalogue.colors.size(), 3u);
    EXPECT_EQ(catalogue.colors[2].price, 450);
    ASSERT_EQ(catalogue.stickers.size(), 2u);
    EXPECT_EQ(catalogue.stickers[1].price, 350);
    // Row 0 serves a day without a schedule row; rows 1..7 are one tab each.
    ASSERT_EQ(catalogue.shop_parts.size(), 8u);
    // Both id and tune are compared, in stock order, so the same parts in another order would
    // fail.
    EXPECT_EQ(sample_shop_items(catalogue.shop_parts[0]), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
    ASSERT_EQ(catalogue.shop_chips.size(), 1u);
    // The chips have a single row, unlike the eight rows of parts, and only its length is checked.
    EXPECT_EQ(catalogue.shop_chips[0].size(), 3u);
    ASSERT_EQ(catalogue.shop_gantreks.size(), 1u);
    // The id -1 in the middle must survive loading as an entry of its own, neither dropped nor
    // moved to the end.
    EXPECT_EQ(sample_shop_items(catalogue.shop_gantreks[0]),
              (std::vector<std::pair<int, int>>{{0, 0}, {-1, 0}, {1, 0}}));
}

} // namespace
