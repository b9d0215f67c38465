/*
 * Checks the division of a price by a shop divisor in three ways: against prices printed by a
 * Python model, against a short table of known results, and applied to the price of a tune change.
 * The model gets its pairs through a temporary file and prints one number for each, so results are
 * matched to cases by position alone.
 */
#include "frontend/shops/price_divisor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "frontend/garage/part_prices.h"
#include "support/test_support.h"
#include "tables/part_catalogue.h"

namespace {

constexpr std::int32_t kDivisors[] = {1, 2, 3, 10, 200, 0, -1, 32767, -32768};
constexpr std::int64_t kPrices[] = {0, 1, 2, 3, -3, 100, 101, 99'999'999};

// The Python model's divided price for each (price, divisor) pair.
std::vector<long long> divisor_model_prices(const std::vector<std::pair<std::int64_t, std::int32_t>>& cases)
{
    const std::string input = qt_test::process_temp_file("price_divisor_in.txt");
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // command below reads it.
        std::ofstream out(input);
        for (const auto& [p, d] : cases)
            out << p << ' ' << d << '\n';
    }
    const std::string command =
        std::string(QT_PC_CONFIG_PYTHON) + " " + QT_PRICE_DIVISOR_MODEL + " < " + input;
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

TEST(PriceDivisor, EveryDivisorAndPriceAgainstTheModel)
{
    std::vector<std::pair<std::int64_t, std::int32_t>> cases;
    for (const std::int32_t d : kDivisors)
        for (const std::int64_t p : kPrices)
            cases.emplace_back(p, d);
    const std::vector<long long> expected = divisor_model_prices(cases);
    // A pipe that fails to open yields an empty list and a script that stops early a short one;
    // ending the test here keeps expected[i] in range.
    ASSERT_EQ(expected.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(price_divided(cases[i].first, cases[i].second), expected[i])
            << "price " << cases[i].first << " divisor " << cases[i].second;
}

TEST(PriceDivisor, RetailHalvedAndFree)
{
    struct Case {
        std::int64_t price;
        std::int32_t divisor;
        std::int64_t want;
    };
    // Halves round away from zero: 3 / 2 is 1.5 and gives 2, -1 / 2 gives -1. A zero or negative
    // divisor makes the price 0, as with 900 / -5.
    const Case cases[] = {
        {3, 2, 2}, {1, 2, 1}, {-1, 2, -1}, {5, 1, 5}, {-7, 1, -7}, {900, 0, 0}, {900, -5, 0}, {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(price_divided(c.price, c.divisor), c.want) << c.price << " / " << c.divisor;
}

TEST(PriceDivisor, TuneChangesThroughTheDivisor)
{
    PartCatalogue catalogue;
    catalogue.bodies.resize(1);
    TuneCurve& price = catalogue.bodies[0].price;
    price.mode = 2;
    price.base = 1000;
    price.at_max = 990;
    price.negative = 1;
    // Across tune 0 both legs count from 0: 200 down to -20 and 300 up to +30.
    EXPECT_EQ(tune_price_change(catalogue, 0, 0, -20, 30), 500);
    EXPECT_EQ(price_divided(tune_price_change(catalogue, 0, 0, -20, 30), 3), 167);
    // On one side it is the difference, whichever way.
    EXPECT_EQ(tune_price_change(catalogue, 0, 0, 40, 10), 300);
    // 300 / 200 is 1.5, so this is again a half that rounds up.
    EXPECT_EQ(price_divided(tune_price_change(catalogue, 0, 0, 40, 10), 200), 2);
}

} // namespace
