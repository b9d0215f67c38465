/*
 * Feeds dealer stock text to the reader and checks which forms and offers reach the list, then how
 * a day's id is looked up and how the list is loaded from a pack. A form's id is its index in the
 * list, so entries that no form names keep their default value. The parsing tests start from an
 * empty list through one helper, while the load test hands the same list to three calls, since an
 * empty list is what makes the loader read.
 */
#include "frontend/shops/dealer_stock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "packs/pack_builder.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "sexp/sexp_parser.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace {

std::vector<DealerStock> dealer_stock_from(const std::string& text)
{
    std::vector<DealerStock> list;
    read_dealer_stock(bsexp::sexp_parse_text(text), list);
    return list;
}

DealerStock dealer_stock_three(DealerOffer a, DealerOffer b, DealerOffer c)
{
    DealerStock stock;
    stock.offers = {a, b, c};
    return stock;
}

TEST(DealerStock, IdsOutOfOrderAndWithGaps)
{
    // The highest id sets the length: id 3 makes four entries, and id 1, coming later, fills its
    // own place without shortening the list.
    const std::vector<DealerStock> list =
        dealer_stock_from("(dealer (id 3) (offer 1 2) (offer 3 4) (offer 5 6))\n"
                          "(dealer (id 1) (offer 7 0) (offer 8 1) (offer 9 2))\n");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], DealerStock{}) << "a gap is all zero";
    EXPECT_EQ(list[1], dealer_stock_three({7, 0}, {8, 1}, {9, 2}));
    EXPECT_EQ(list[2], DealerStock{});
    EXPECT_EQ(list[3], dealer_stock_three({1, 2}, {3, 4}, {5, 6}));
}

TEST(DealerStock, OffersFillInOrderAndTheRestAreSkipped)
{
    struct Case {
        const char* what;
        const char* text;
        DealerStock stock;
    };
    // The word offer counts as an element, so (offer 9) has two and is passed over without using
    // up a place. Numbers are read as decimal up to the first character that does not fit: 12ab
    // gives 12 and 0x10 gives 0. A number too large, or no digits at all, also gives 0.
    const Case cases[] = {
        {"more than three offers", "(dealer (id 0) (offer 1 1) (offer 2 2) (offer 3 3) (offer 4 4))",
         dealer_stock_three({1, 1}, {2, 2}, {3, 3})},
        {"offers of two elements take no place", "(dealer (id 0) (offer 9) (offer 1 1) (offer) (offer 2 2))",
         dealer_stock_three({1, 1}, {2, 2}, {0, 0})},
        {"a longer offer reads its first two values", "(dealer (id 0) (offer 5 6 7))",
         dealer_stock_three({5, 6}, {0, 0}, {0, 0})},
        {"a later form keeps the offers it does not name",
         "(dealer (id 0) (offer 1 1) (offer 2 2) (offer 3 3)) (dealer (id 0) (offer 8 8))",
         dealer_stock_three({8, 8}, {2, 2}, {3, 3})},
        {"decimal values", "(dealer (id 0) (offer +12 -3) (offer 0x10 12ab) (offer 99999999999 x))",
         dealer_stock_three({12, -3}, {0, 12}, {0, 0})},
        {"other lists inside are skipped", "(dealer (id 0) (price 1 2) offer (offer 4 5))",
         dealer_stock_three({4, 5}, {0, 0}, {0, 0})},
    };
    for (const Case& c : cases) {
        const std::vector<DealerStock> list = dealer_stock_from(c.text);
        ASSERT_EQ(list.size(), 1u) << c.what;
        EXPECT_EQ(list[0], c.stock) << c.what;
    }
}

TEST(DealerStock, FormsWithoutAUsableIdAreSkippedWithoutALargeList)
{
    // The list grows to the id plus one, so an unchecked large id would ask for a huge allocation.
    // The last id accepted is 65536; 65537 is already dropped.
    const std::vector<DealerStock> list = dealer_stock_from("(chip (id 4) (offer 1 1))\n"
                                                            "(dealer (offer 1 1))\n"
                                                            "(dealer (id -1) (offer 1 1))\n"
                                                            "(dealer (id x) (offer 1 1))\n"
                                                            "(dealer (id 2147483648) (offer 1 1))\n"
                                                            "(dealer (id 2147483647) (offer 1 1))\n"
                                                            "(dealer (id 65537) (offer 1 1))\n"
                                                            "(dealer (id 1) (offer 2 2))\n");
    // Entry 0, which every list with an id 1 has to contain, and entry 1 itself.
    ASSERT_EQ(list.size(), 2u) << "only id 1 is read";
    EXPECT_EQ(list[1].offers[0], (DealerOffer{2, 2}));
    const std::vector<DealerStock> bound = dealer_stock_from("(dealer (id 65536) (offer 3 1))");
    ASSERT_EQ(bound.size(), 65537u) << "the largest id kept";
    EXPECT_EQ(bound.back().offers[0], (DealerOffer{3, 1}));
}

TEST(DealerStock, TheStockOfADaysId)
{
    const std::vector<DealerStock> list =
        dealer_stock_from("(dealer (id 0) (offer 4 1) (offer 5 2) (offer 6 3))");
    EXPECT_EQ(dealer_stock_of(list, 0), dealer_stock_three({4, 1}, {5, 2}, {6, 3}));
    // Ids below or past the list give a default stock instead of reading outside it.
    EXPECT_EQ(dealer_stock_of(list, -1), DealerStock{}) << "machine 0 with display 0 three times";
    EXPECT_EQ(dealer_stock_of(list, 1), DealerStock{}) << "an id the list does not hold";
    EXPECT_EQ(dealer_stock_of({}, 0), DealerStock{}) << "an empty list";
}

TEST(DealerStock, AMissingFileIsReportedAndReadOnTheNextVisit)
{
    Ui ui;
    std::vector<DealerStock> list;
    testing::internal::CaptureStderr();
    // No pack has been given to the Ui yet, so this load has to fail.
    dealer_stock_load(ui, list);
    const std::string said = testing::internal::GetCapturedStderr();
    // The pack reader says its own line first; the dealer's names the file and the reason.
    const std::size_t line = said.find("dealer: ");
    ASSERT_NE(line, std::string::npos) << said;
    // The message must start a line of its own, either at the very beginning or right after a line
    // break.
    EXPECT_TRUE(line == 0 || said[line - 1] == '\n') << said;
    // The search starts at the dealer's message and includes the line break, so the path has to
    // end a line there.
    EXPECT_NE(said.find("tables/shop_stock.sexp\n", line), std::string::npos) << said;
    // The list must stay empty after a failure, or the next call would take it as read and never
    // try again.
    EXPECT_TRUE(list.empty());

    qt_test::TempDir dir;
    const std::string text = "(dealer (id 0) (offer 4 1) (offer 5 2) (offer 6 3))\n";
    PackBuilder builder;
    builder.add_entry(pack_kind_sexp, kPackNoId, "tables/shop_stock.sexp",
                      std::vector<std::uint8_t>(text.begin(), text.end()));
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir.path() / "cooked", dir.path() / "data", error))
        << error;
    std::filesystem::create_directories(dir.path() / "data");
    PackLibrary library;
    ASSERT_TRUE(library.open((dir.path() / "data").string(), (dir.path() / "cooked").string(), error))
        << error;
    ui.packs = &library;
    // Tells the Ui which pack holds this path; without a match the file in the library would not
    // be found.
    ui.file_packs["tables/shop_stock.sexp"] = "core";
    dealer_stock_load(ui, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], dealer_stock_three({4, 1}, {5, 2}, {6, 3}));

    // The file says 4 here, so a second read would put 4 back in place of 77.
    list[0].offers[0].loadout = 77;
    dealer_stock_load(ui, list);
    EXPECT_EQ(list[0].offers[0].loadout, 77) << "a list once read is not read again";
    // The library is declared after the Ui and is therefore destroyed first, so the pointer to it
    // is dropped beforehand.
    ui.packs = nullptr;
}

} // namespace
