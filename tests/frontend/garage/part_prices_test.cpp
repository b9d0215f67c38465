/*
 * Checks part prices against a Python model, then plain prices, missing rows and the total for a
 * machine. The model gets a file of curves with two tunes each and answers with both prices and
 * the change between them. These are compared with part_price_int and tune_price_change for the
 * five kinds that have a price curve. The total is checked on a small build whose sum can be
 * worked out by hand.
 */
#include "frontend/garage/part_prices.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CurveCase {
    double base;
    // What the curve adds to base at tune 99. With base 1000 and 99 here, tune 10 gives 1000 + 99
    // * 10 / 99 = 1010.
    double at_max;
    int negative;
    int from;
    int to;
};

// The Python model's "p(from) p(to) change" for each case.
std::vector<std::vector<long>> curve_model_prices(const std::vector<CurveCase>& cases)
{
    const std::string input = qt_test::process_temp_file("price_model_in.txt");
    {
        // Closing the block flushes the file, which has to be complete before the model reads it.
        std::ofstream out(input);
        // A double needs 17 significant digits to be read back exactly.
        out.precision(17);
        for (const CurveCase& c : cases)
            out << c.base << ' ' << c.at_max << ' ' << c.negative << ' ' << c.from << ' ' << c.to << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_PRICE_MODEL + " < " + input;
    std::vector<std::vector<long>> rows;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return rows;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream in(line);
        // The row starts as three zeros, so a short line still leaves index 2 valid and fails as a
        // wrong price, not as a bad read.
        std::vector<long> row(3);
        in >> row[0] >> row[1] >> row[2];
        rows.push_back(row);
    }
    pclose(pipe);
    return rows;
}

TuneCurve linear(double base, double at_max, int negative)
{
    TuneCurve curve;
    curve.mode = 2;
    curve.base = base;
    curve.at_max = at_max;
    curve.mid = 0;
    curve.negative = negative;
    return curve;
}

TEST(PartPrices, CurvePricesAndTuneChangesAgainstTheModel)
{
    // The fixed cases cover what random ones may miss: a change across tune 0, a way back down
    // from 40 to 10, both tune limits, a free part, and a very high price.
    std::vector<CurveCase> cases = {
        {1000, 990, -1, -20, 30},    {1000, 990, -1, 10, 40}, {1000, 990, -1, 40, 10},
        {500.7, 1234.5, 1, -99, 99}, {0, 0, -1, 0, 0},        {20, 5000, -1, -99, 0},
        {1e8, 1e8, 1, 50, 60},       {33.3, 66.6, -1, -1, 1},
    };
    std::mt19937 random(94);
    for (int i = 0; i < 200; ++i) {
        // The library may turn the seed into different values here, which does no harm, since the
        // model is asked about the same cases.
        std::uniform_real_distribution<double> value(0.0, 200000.0);
        std::uniform_int_distribution<int> tune(-99, 99);
        // Prices are cut to one decimal, so the whole-number prices still have fractions to deal
        // with.
        cases.push_back({std::floor(value(random) * 10) / 10, std::floor(value(random) * 10) / 10,
                         random() % 2 == 0 ? -1 : 1, tune(random), tune(random)});
    }
    const auto expected = curve_model_prices(cases);
    // The loop reads expected[i] unchecked, so a model that failed to start or stopped early must
    // end the test here.
    ASSERT_EQ(expected.size(), cases.size()) << "the price model did not run";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CurveCase& c = cases[i];
        SCOPED_TRACE(testing::Message()
                     << c.base << " " << c.at_max << " " << c.negative << " " << c.from << " " << c.to);
        for (const int kind : {kPartBody, kPartLeg, kPartArmWeapon, kPartBackWeapon, kPartChip}) {
            PartCatalogue catalogue;
            catalogue.bodies.resize(2);
            catalogue.legs.resize(2);
            catalogue.arm_weapons.resize(2);
            catalogue.back_weapons.resize(2);
            catalogue.chips.resize(2);
            const TuneCurve curve = linear(c.base, c.at_max, c.negative);
            // Only row 1 gets the curve. Row 0 keeps its default, so a lookup that took the wrong
            // row would give another price.
            catalogue.bodies[1].price = catalogue.legs[1].price = catalogue.arm_weapons[1].price =
                catalogue.back_weapons[1].price = catalogue.chips[1].price = curve;
            EXPECT_EQ(part_price_int(catalogue, kind, 1, c.from), expected[i][0]) << kind;
            EXPECT_EQ(part_price_int(catalogue, kind, 1, c.to), expected[i][1]) << kind;
            EXPECT_EQ(tune_price_change(catalogue, kind, 1, c.from, c.to), expected[i][2]) << kind;
        }
    }
}

TEST(PartPrices, PlainPricesMissingRowsAndOtherKinds)
{
    PartCatalogue catalogue;
    catalogue.options.resize(2);
    catalogue.options[1].price = 700;
    catalogue.colors.resize(3);
    catalogue.colors[2].price = 80;
    catalogue.stickers.resize(1);
    catalogue.stickers[0].price = 90;
    catalogue.bodies.resize(1);
    catalogue.bodies[0].price = linear(100, 0, -1);
    // A plain price ignores the tune, so 50 changes nothing.
    EXPECT_EQ(part_price_int(catalogue, kPartOption, 1, 50), 700);
    EXPECT_EQ(part_price_int(catalogue, kPartColor, 2, -3), 80);
    EXPECT_EQ(part_price_int(catalogue, kPartSticker, 0, 0), 90);
    // Two options end at row 1. A price lookup gives 0 past the end, unlike the inventory lists,
    // where such a part takes the first row.
    EXPECT_EQ(part_price_int(catalogue, kPartOption, 2, 0), 0) << "past the end";
    EXPECT_EQ(part_price_int(catalogue, kPartBody, 1, 0), 0) << "past the end";
    EXPECT_EQ(part_price_int(catalogue, kPartBody, -1, 0), 0);
    EXPECT_EQ(part_price_int(catalogue, 8, 0, 0), 0);
    EXPECT_EQ(part_price_int(catalogue, kPartBody, 0, 0), 100);
    EXPECT_EQ(tune_price_change(catalogue, kPartOption, 1, -10, 10), 0) << "a plain price does not tune";
}

TEST(PartPrices, AMachinesValueSumsItsPartsAtTheirTunes)
{
    PartCatalogue catalogue;
    catalogue.bodies.resize(1);
    catalogue.legs.resize(1);
    catalogue.arm_weapons.resize(1);
    catalogue.back_weapons.resize(1);
    catalogue.chips.resize(1);
    catalogue.options.resize(2);
    catalogue.colors.resize(5);
    catalogue.stickers.resize(206);
    catalogue.bodies[0].price = linear(1000, 99, -1); // 1 a tune
    catalogue.legs[0].price = linear(2000, 0, -1);
    catalogue.arm_weapons[0].price = linear(300, 0, -1);
    catalogue.back_weapons[0].price = linear(40, 0, -1);
    catalogue.chips[0].price = linear(5, 0, -1);
    catalogue.options[1].price = 6;
    catalogue.colors[4].price = 7;
    catalogue.stickers[205].price = 8;
    ResolvedBuild build;
    build.body = 0;
    build.body_tune = 10;
    build.leg = 0;
    build.chip = 0;
    // The first two entries are the arms and the other two the back. Row 0 on both arms counts its
    // price twice, and -1 is an empty place that adds nothing.
    build.weapon_rows = {0, 0, 0, -1};
    build.color = 4;
    // A build without a sticker holds 205 as well, and the price in that row is still added.
    build.sticker = 205;
    // The used positions need not be next to each other: 3 and 7 both count, and the ones left at
    // their default add nothing.
    build.option_rows[3] = 1;
    build.option_rows[7] = 1;
    // The body counts 1010 at tune 10, and the two options of 6 make the final 12, for a total of
    // 3682.
    EXPECT_EQ(build_price_total(catalogue, build), 1010 + 2000 + 300 + 300 + 40 + 5 + 7 + 8 + 12);
}

} // namespace
