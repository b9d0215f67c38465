/*
 * Checks what a machine costs at the dealer: its worth plus a tenth, divided by the shop divisor
 * from the story rules, with a result too large for 32 bits held at the maximum.
 * dealer_machine_price goes from a plate through DealerScreen::machines to a ready-made build and
 * its parts, while dealer_price_of_value does the arithmetic alone and is compared with a Python
 * model. The last test covers dealer_table_int, which reads one whole number from a layout table.
 */
#include "frontend/shops/dealer_price.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/shops/dealer_screen.h"
#include "frontend/shops/dealer_table.h"
#include "support/test_support.h"
#include "tables/part_catalogue.h"
#include "tables/story_operations.h"
#include "tables/tune_curve.h"
#include "ui/layouts/layout_file.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// The Python model's price for each (value, stored divisor byte) pair.
std::vector<long long> dealer_model_prices(const std::vector<std::pair<std::int32_t, std::uint8_t>>& cases)
{
    const std::string input = qt_test::process_temp_file("dealer_price_in.txt");
    {
        std::ofstream out(input);
        // The byte is written as an int, since a std::uint8_t would go into the stream as a
        // character.
        for (const auto& [value, stored] : cases)
            out << value << ' ' << int(stored) << '\n';
    }
    const std::string command =
        std::string(QT_PC_CONFIG_PYTHON) + " " + QT_DEALER_PRICE_MODEL + " < " + input;
    std::vector<long long> out;
    FILE* pipe = popen(command.c_str(), "r");
    // An empty list fails the caller's size check, so a model that cannot be started is not taken
    // for a pass.
    if (pipe == nullptr)
        return out;
    // Read as long long, so that an answer beyond 32 bits shows up as a mismatch and is not cut to
    // fit.
    long long v = 0;
    while (std::fscanf(pipe, "%lld", &v) == 1)
        out.push_back(v);
    pclose(pipe);
    return out;
}

// A curve that yields its base as the price: with base 1000 and divisor 1 a machine comes to 1100.
TuneCurve dealer_flat_curve(double value)
{
    TuneCurve c;
    c.mode = 2;
    c.base = value;
    c.at_max = 0;
    c.negative = -1;
    return c;
}

// A front end whose ready-made machines 0..n-1 are a bare body of the given worth each.
struct DealerRig {
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();
    DealerScreen dealer;

    // Machine i has body i and no other part, so its worth is worths[i] alone. The plates are set
    // to 0, 1 and 2 whatever the number of worths, so with a single worth only plate 0 leads to a
    // machine.
    explicit DealerRig(const std::vector<double>& worths, std::uint8_t shop_divisor = 1)
    {
        front_end.world = world.get();
        PartCatalogue& c = *front_end.catalogue;
        c.bodies.resize(worths.size());
        for (std::size_t i = 0; i < worths.size(); ++i) {
            c.bodies[i].price = dealer_flat_curve(worths[i]);
            ResolvedBuild build;
            build.body = std::int32_t(i);
            c.machine_builds.push_back(build);
        }
        world->story.rules.shop_divisor = shop_divisor;
        dealer.machines = {0, 1, 2};
    }
};

TEST(DealerPrice, AThousandThroughEachDivisor)
{
    struct Case {
        std::uint8_t stored;
        std::int32_t want;
    };
    // 0xFF is -1 as the signed byte the rules hold: free, like 0.
    const Case cases[] = {{1, 1100}, {2, 550}, {3, 367}, {0, 0}, {0xFF, 0}, {4, 275}};
    for (const Case& c : cases) {
        DealerRig rig({1000}, c.stored);
        EXPECT_EQ(dealer_machine_price(rig.front_end, rig.dealer, 0), c.want) << "divisor " << int(c.stored);
    }
}

TEST(DealerPrice, ValuesAndDivisorsAgainstTheModel)
{
    // A tenth on top takes 1952257861 to 2147483647.1, just past the largest 32-bit integer, so
    // the list reaches that limit from both sides.
    const std::int32_t values[] = {0,           1,
                                   9,           10,
                                   1000,        -1000,
                                   99'999'999,  1952257724,
                                   1952257732,  1952257861,
                                   2000000000,  std::numeric_limits<std::int32_t>::max(),
                                   -2000000000, std::numeric_limits<std::int32_t>::min()};
    // The rules hold the divisor as a signed byte, so 0x80 stands for -128 and 0x7F for 127, the
    // two ends of its range.
    const std::uint8_t divisors[] = {1, 2, 3, 4, 0, 0xFF, 0x80, 0x7F};
    std::vector<std::pair<std::int32_t, std::uint8_t>> cases;
    for (const std::int32_t v : values)
        for (const std::uint8_t d : divisors)
            cases.emplace_back(v, d);
    const std::vector<long long> expected = dealer_model_prices(cases);
    ASSERT_EQ(expected.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(dealer_price_of_value(cases[i].first, std::int8_t(cases[i].second)), expected[i])
            << "value " << cases[i].first << " divisor byte " << int(cases[i].second);
}

TEST(DealerPrice, AProductPastTheIntRangeCanNeverBePaid)
{
    // Plain prices are whole numbers of any size: one option worth two billion.
    DealerRig rig({0});
    rig.front_end.catalogue->options.resize(1);
    // With a tenth on top this is 2,200,000,000, more than 32 bits hold. The price has to stop at
    // the maximum: wrapped to a negative number, it would add money when subtracted.
    rig.front_end.catalogue->options[0].price = 2'000'000'000;
    rig.front_end.catalogue->machine_builds[0].option_rows[0] = 0;
    const std::int32_t price = dealer_machine_price(rig.front_end, rig.dealer, 0);
    EXPECT_EQ(price, std::numeric_limits<std::int32_t>::max());
    // The richest player cannot pay it, so no purchase credits money back.
    rig.world->story.money = StoryProgress::kMoneyMax;
    EXPECT_LT(rig.world->story.money, price);
}

TEST(DealerPrice, PlatesAndMachinesOutsideTheTablesCostNothing)
{
    DealerRig rig({1000, 2000});
    rig.dealer.machines = {1, -1, 2}; // 2 is past the two ready-made machines
    // Plate 0 holds machine 1, so the price comes from 2000 and not from the 1000 of machine 0.
    EXPECT_EQ(dealer_machine_price(rig.front_end, rig.dealer, 0), 2200);
    EXPECT_EQ(dealer_machine_price(rig.front_end, rig.dealer, 1), 0);
    EXPECT_EQ(dealer_machine_price(rig.front_end, rig.dealer, 2), 0);
    // 3 and -1 are outside the three plates themselves, so they must be turned away before
    // machines is indexed.
    EXPECT_EQ(dealer_machine_price(rig.front_end, rig.dealer, 3), 0);
    EXPECT_EQ(dealer_machine_price(rig.front_end, rig.dealer, -1), 0);
}

TEST(DealerTable, ValuesOrMinusOne)
{
    Ui ui;
    LayoutFile layout;
    LayoutTable numbers;
    numbers.name = "dealer_logos";
    numbers.values = {3001, 3002.7, 3003};
    numbers.count = 3;
    layout.push_back(numbers);
    ui.layouts["dealer"] = layout;
    EXPECT_EQ(dealer_table_int(ui, "dealer_logos", 0), 3001);
    // The fraction is cut off, not rounded: 3002.7 reads as 3002.
    EXPECT_EQ(dealer_table_int(ui, "dealer_logos", 1), 3002);
    // The answer -1 covers an index at the count, a negative index and a table that the layout
    // does not have.
    EXPECT_EQ(dealer_table_int(ui, "dealer_logos", 3), -1);
    EXPECT_EQ(dealer_table_int(ui, "dealer_logos", -1), -1);
    EXPECT_EQ(dealer_table_int(ui, "dealer_bottom_panels", 0), -1);
}

} // namespace
