/*
 * Holds the machine sheet's speed and jump figures to a numpy model, bit for bit, and checks how
 * their inputs are gathered from a build and the catalogue. Inputs go to a temporary file as
 * hexadecimal float patterns, a Python process reads them and prints three patterns per line, and
 * those are compared as text with what the C++ code computes. Running the first test thus needs a
 * working Python with numpy.
 */
#include "frontend/garage/machine_sheet_figures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/garage/inventory_fixture.h"
#include "support/test_support.h"

namespace {

using inventory_test::flat_curve;

// Eight hexadecimal digits carry a float across without decimal rounding: 1.0f becomes 3f800000.
// Comparing them is stricter than comparing values, since 0 and -0 differ.
std::string spec_bits(float v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(v));
    return text;
}

// The numpy model's speed A, speed B and jump for each input, as bit patterns.
std::vector<std::vector<std::string>> spec_model(const std::vector<SpecFigureInputs>& inputs)
{
    const std::string path = qt_test::process_temp_file("spec_figures_in.txt");
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // the command reads the file.
        std::ofstream out(path);
        for (const SpecFigureInputs& in : inputs)
            out << (in.has_leg ? 1 : 0) << ' ' << spec_bits(in.capacity) << ' ' << spec_bits(in.weight) << ' '
                << spec_bits(in.own_weight) << ' ' << spec_bits(in.base_weight) << ' ' << in.leg_tune << ' '
                << spec_bits(in.speed) << ' ' << spec_bits(in.jump) << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_SPEC_MODEL + " < " + path;
    std::vector<std::vector<std::string>> rows;
    // A pipe that cannot be opened gives no rows, which the caller's size check turns into a
    // failure.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return rows;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream in(line);
        // The row starts as three empty strings, so a line cut short shows up as a mismatch and
        // not as a bad index.
        std::vector<std::string> row(3);
        in >> row[0] >> row[1] >> row[2];
        rows.push_back(row);
    }
    pclose(pipe);
    return rows;
}

// The arguments fill SpecFigureInputs by position, so their order must follow its fields:
// capacity, weight, own weight, base weight.
SpecFigureInputs leg_inputs(float q, float w, float b, float r, std::int32_t tune, float speed, float jump)
{
    return {true, q, w, b, r, tune, speed, jump};
}

TEST(SpecFigures, SpeedAndJumpAgainstNumpyFloat32)
{
    // The entry without a leg must stay first: the end of the test uses inputs[0] for the
    // minimums.
    std::vector<SpecFigureInputs> inputs = {
        {},                                                // no leg: the minimums
        leg_inputs(5000, 0, 100, 100, 0, 300, 40),         // W 0: factors 1
        leg_inputs(5000, 4000, 3000, 2500, 0, 300, 40),    // light
        leg_inputs(5000, 6000, 3000, 2500, 0, 300, 40),    // W above Q: (Q / W)^10
        leg_inputs(1000, 9000, 3000, 2500, 0, 300, 40),    // far above: the minimums
        leg_inputs(5000, 4000, 3000, 2500, 99, 300, 40),   // tune 99
        leg_inputs(5000, 4000, 3000, 2500, -99, 300, 40),  // tune -99
        leg_inputs(5000, 100, 90000, 90000, 0, 5000, 900), // A above 1000, jump above 100
        leg_inputs(5000, 4000, 4000, 4000, 0, 30, 1),      // B below 20 with A at least 10
        leg_inputs(5000, 4000, 4000, 4000, 0, 19, 1),      // A below 10: 10 and 20
        leg_inputs(5000, 4000, 0, 0, 0, 300, 40),          // no body, no first rows
        leg_inputs(5000, 4000, 4000, 4000, 0, 3000, 99),   // B above 2000
    };
    std::mt19937 random(36);
    std::uniform_real_distribution<float> weight(0.0f, 20000.0f);
    std::uniform_real_distribution<float> figure(0.0f, 3000.0f);
    // Each 17th case forces weight 0, which the distribution would hardly ever hit. The order in
    // which the arguments draw from the generator is up to the compiler, but both sides get the
    // same inputs.
    for (int i = 0; i < 400; ++i)
        inputs.push_back(leg_inputs(weight(random), i % 17 == 0 ? 0.0f : weight(random), weight(random),
                                    weight(random), int(random() % 199) - 99, figure(random),
                                    figure(random) / 10));
    const auto expected = spec_model(inputs);
    // Must stop the test on failure, as the loop below indexes expected by input number.
    ASSERT_EQ(expected.size(), inputs.size()) << "the numpy model did not run";
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SpecFigures f;
        spec_speed_figures(inputs[i], f);
        EXPECT_EQ(spec_bits(f.speed_a), expected[i][0]) << i;
        EXPECT_EQ(spec_bits(f.speed_b), expected[i][1]) << i;
        EXPECT_EQ(spec_bits(f.jump), expected[i][2]) << i;
    }
    SpecFigures none;
    spec_speed_figures(inputs[0], none);
    EXPECT_EQ(none.speed_a, 10.0f);
    EXPECT_EQ(none.speed_b, 20.0f);
    EXPECT_EQ(none.jump, 2.5f);
}

PartCatalogue spec_catalogue()
{
    PartCatalogue c;
    c.bodies.resize(2);
    c.bodies[0].weight = flat_curve(2000);
    c.bodies[1].weight = flat_curve(3000);
    // The fraction is there to show that sockets are cut down and not rounded: the figure is 6,
    // not 7.
    c.bodies[1].sockets = flat_curve(6.8);
    c.legs.resize(2);
    c.legs[0].weight = flat_curve(1500);
    c.legs[1].weight = flat_curve(1000);
    c.legs[1].capacity = flat_curve(7000);
    c.legs[1].speed = flat_curve(400);
    c.legs[1].jump = flat_curve(50);
    c.options.resize(2);
    c.options[0].camo_frames = 90;
    c.options[1].camo_frames = 30;
    return c;
}

TEST(SpecFigures, TheInputsComeFromTheBuildAndTheFirstRows)
{
    PartCatalogue c = spec_catalogue();
    ResolvedBuild build;
    build.body = 1;
    build.leg = 1;
    build.leg_tune = 9;
    // Camouflage adds up the frames of the fitted options, repeats included: 90 + 30 + 30 = 150,
    // and 150 / 60 = 2.5.
    build.option_rows = {0, 1, 1, -1, -1, -1, -1, -1, -1, -1};
    SpecFigureInputs in = spec_figure_inputs(c, build);
    EXPECT_TRUE(in.has_leg);
    EXPECT_EQ(in.capacity, 7000.0f);
    EXPECT_EQ(in.weight, build_weight(c, build));
    // The build's own body and leg weigh 3000 + 1000 = 4000, while the base weight is that of row
    // 0 of each table, 2000 + 1500 = 3500, whatever is fitted.
    EXPECT_EQ(in.own_weight, 4000.0f);
    EXPECT_EQ(in.base_weight, 3500.0f);
    EXPECT_EQ(in.leg_tune, 9);
    EXPECT_EQ(in.speed, 400.0f);
    EXPECT_EQ(in.jump, 50.0f);
    const SpecFigures f = spec_figures(c, build);
    EXPECT_FLOAT_EQ(f.camouflage, 150.0f / 60.0f);
    EXPECT_FLOAT_EQ(f.capacity, 70.0f);
    EXPECT_EQ(f.sockets, 6.0f);
    EXPECT_FLOAT_EQ(f.weight, build_weight(c, build) / 100.0f);

    build.body = -1; // no body: B is 0
    in = spec_figure_inputs(c, build);
    // Without a body the own weight is 0, not the 1000 of the leg that is still there.
    EXPECT_EQ(in.own_weight, 0.0f);
    EXPECT_EQ(in.base_weight, 3500.0f);
    // Leg row 0 still weighs 1500, yet the base weight falls to 0 because both first rows are
    // needed.
    c.bodies.clear(); // no body row 0: R is 0
    in = spec_figure_inputs(c, build);
    EXPECT_EQ(in.base_weight, 0.0f);
    build.leg = -1; // no leg: nothing else is read
    in = spec_figure_inputs(c, build);
    EXPECT_FALSE(in.has_leg);
    const SpecFigures legless = spec_figures(c, build);
    EXPECT_EQ(legless.speed_a, 10.0f);
    EXPECT_EQ(legless.speed_b, 20.0f);
    EXPECT_EQ(legless.jump, 2.5f);
    EXPECT_EQ(legless.capacity, 0.0f);
}

} // namespace
