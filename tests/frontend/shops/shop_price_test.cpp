/*
 * Checks what the shop asks or pays for a part, where selling halves the catalogue price before
 * the divisor applies and option 45 is exempt from the halving. A Python model supplies the
 * expected prices for a full cross of inputs, and smaller tables pin the rounding and the
 * exemption. Each case builds its own catalogue, so no state passes between them.
 */
#include "frontend/shops/shop_price.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tables/part_catalogue.h"

namespace {

struct SpPriceCase {
    std::int32_t price;
    std::uint8_t divisor;
    bool selling;
    bool full; // option 45, which sells at its full price
};

std::vector<long long> shop_price_model_prices(const std::vector<SpPriceCase>& cases)
{
    const std::string input = qt_test::process_temp_file("shop_price_in.txt");
    {
        std::ofstream out(input);
        // The int casts matter for the divisor: a std::uint8_t would be written as a character,
        // not as digits.
        for (const SpPriceCase& c : cases)
            out << c.price << ' ' << int(c.divisor) << ' ' << int(c.selling) << ' ' << int(c.full) << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_SHOP_PRICE_MODEL + " < " + input;
    std::vector<long long> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    long long v = 0;
    while (std::fscanf(pipe, "%lld", &v) == 1)
        out.push_back(v);
    pclose(pipe);
    return out;
}

// A catalogue whose options 44 and 45 cost the given price.
PartCatalogue shop_price_options(std::int32_t price)
{
    PartCatalogue catalogue;
    // 46 rows make 45 the last valid index; both options get the same price, so a difference
    // between them comes from the index alone.
    catalogue.options.resize(46);
    catalogue.options[44].price = price;
    catalogue.options[45].price = price;
    return catalogue;
}

TEST(ShopPrice, AgainstThePythonModel)
{
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float can't hold, so the larger prices
    // show whether the arithmetic loses low digits as the model does.
    const std::int32_t prices[] = {0, 1, 2, 3, 99, 100, 101, 12345, 16777217, 33554435, 99'999'999};
    const std::uint8_t divisors[] = {0, 1, 2, 3, 4, 0xFF, 0x80, 0x7F};
    std::vector<SpPriceCase> cases;
    for (const std::int32_t p : prices)
        for (const std::uint8_t d : divisors)
            for (const bool selling : {false, true})
                for (const bool full : {false, true})
                    cases.push_back({p, d, selling, full});
    const std::vector<long long> expected = shop_price_model_prices(cases);
    // The cross gives 11 * 8 * 2 * 2 = 352 cases; the model must answer each one before the lists
    // are compared by index.
    ASSERT_EQ(expected.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SpPriceCase& c = cases[i];
        const PartCatalogue catalogue = shop_price_options(c.price);
        EXPECT_EQ(shop_price(catalogue, c.divisor, kPartOption, c.full ? 45 : 44, 0, c.selling), expected[i])
            << "price " << c.price << " divisor " << int(c.divisor) << " selling " << c.selling << " full "
            << c.full;
    }
}

TEST(ShopPrice, TheCasesTheShopIsKnownBy)
{
    struct Case {
        std::int32_t price;
        std::uint8_t divisor;
        bool selling;
        std::int32_t part;
        std::int32_t want;
    };
    // Dividing 1 by 3 still costs 1, yet selling at 1 pays 0, because half of 1 is cut to 0 first.
    // Likewise 101 sells for 50, while 101 / 3 = 33.67 is bought for 34.
    const Case cases[] = {
        {100, 3, false, 44, 33},  {101, 3, false, 44, 34}, {1, 3, false, 44, 1},
        {1, 1, true, 44, 0},      {1, 3, true, 44, 0},     {100, 0, false, 44, 0},
        {100, 1, false, 44, 100}, {100, 4, false, 44, 25}, {100, 0xFF, false, 44, 0},
        {100, 1, true, 45, 100},  {100, 2, true, 45, 50},  {16777217, 1, true, 44, 8388608},
        {101, 1, true, 44, 50},   {100, 1, true, 44, 50},
    };
    for (const Case& c : cases) {
        const PartCatalogue catalogue = shop_price_options(c.price);
        EXPECT_EQ(shop_price(catalogue, c.divisor, kPartOption, c.part, 0, c.selling), c.want)
            << c.price << " divisor " << int(c.divisor) << " part " << c.part;
    }
}

TEST(ShopPrice, OnlyOptionFortyFiveSellsAtItsFullPrice)
{
    PartCatalogue catalogue;
    // The index is 45 again but the kind is colour, so the exemption has to test both.
    catalogue.colors.resize(46);
    catalogue.colors[45].price = 100;
    EXPECT_EQ(shop_price(catalogue, 1, kPartColor, 45, 0, true), 50) << "colour 45 halves";
    EXPECT_EQ(shop_price(catalogue, 1, kPartColor, 45, 0, false), 100);
}

TEST(ShopPrice, AMachinePriceGoesThroughTheDivisorAlone)
{
    EXPECT_EQ(shop_price_divided(101, 3), 34);
    EXPECT_EQ(shop_price_divided(1, 1), 1);
    // The byte counts as signed: 0xFF is -1 and gives 0, where 255 would have given about 20.
    EXPECT_EQ(shop_price_divided(5000, 0xFF), 0);
    EXPECT_EQ(shop_price_divided(5000, 2), 2500);
}

} // namespace
