#include "audio/mpeg/mpeg_audio_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// The window was typed from the standard's nine-decimal values, each a multiple of 2^-16;
// a mistyped digit almost never lands on another multiple. (The bound allows the decimal's
// rounding and the float's.)
TEST(MpegAudioTables, WindowValuesAreSixteenBitSteps)
{
    for (std::size_t i = 0; i < mpeg_synthesis_window.size(); ++i) {
        double v = mpeg_synthesis_window[i];
        double steps = std::round(v * 65536.0);
        EXPECT_NEAR(v, steps / 65536.0, 5e-10 + std::abs(v) * 0x1p-24) << i;
    }
}

// D is a symmetric low-pass prototype with its sign flipped every 64 taps: D[512 - i] is
// D[i] at multiples of 64 and -D[i] elsewhere, and the unflipped prototype is smooth (a
// digit wrong in the first places shows as a spike in its third differences).
TEST(MpegAudioTables, WindowSymmetryAndSmoothPrototype)
{
    const auto& d = mpeg_synthesis_window;
    EXPECT_EQ(d[0], 0.0f);
    for (std::size_t i = 1; i < 256; ++i) {
        float expected = i % 64 == 0 ? d[i] : -d[i];
        EXPECT_EQ(d[512 - i], expected) << i;
    }
    double prototype[512];
    for (std::size_t i = 0; i < 512; ++i) {
        prototype[i] = 65536.0 * d[i] * ((i / 64) % 2 == 0 ? 1.0 : -1.0);
    }
    EXPECT_EQ(prototype[256], 75038.0f);
    for (std::size_t i = 1; i + 3 < 512; ++i) {
        double third = prototype[i + 3] - 3 * prototype[i + 2] + 3 * prototype[i + 1] - prototype[i];
        EXPECT_LE(std::abs(third), 8.0) << i;
    }
    // The peak sits in the middle and falls off on both sides.
    for (std::size_t i = 200; i < 256; ++i) {
        EXPECT_LT(prototype[i], prototype[i + 1]) << i;
    }
}

// Requantisation uses (2c - steps + 1) / steps, the standard's C (s''' + D) in closed form;
// a few of its printed C and D values with the code bits they go with.
TEST(MpegAudioTables, QuantClassesMatchTheStandardsConstants)
{
    struct Printed {
        int steps;
        double c;
        double d;
        int bits;
        bool grouped;
    };
    const Printed printed[] = {
        {3, 1.33333333333, 0.50000000000, 5, true},       {5, 1.60000000000, 0.50000000000, 7, true},
        {7, 1.14285714286, 0.25000000000, 3, false},      {9, 1.77777777777, 0.50000000000, 10, true},
        {15, 1.06666666666, 0.12500000000, 4, false},     {31, 1.03225806452, 0.06250000000, 5, false},
        {127, 1.00787401575, 0.01562500000, 7, false},    {4095, 1.00024420024, 0.00048828125, 12, false},
        {65535, 1.00001525902, 0.00003051758, 16, false},
    };
    for (const Printed& p : printed) {
        const MpegQuantClass* found = nullptr;
        for (const MpegQuantClass& q : mpeg_quant_classes) {
            if (q.steps == p.steps) {
                found = &q;
            }
        }
        ASSERT_NE(found, nullptr) << p.steps;
        EXPECT_EQ(found->bits, p.bits) << p.steps;
        EXPECT_EQ(found->grouped, p.grouped) << p.steps;
        // The standard's fraction: the code's top bit inverted, read as two's complement
        // over the bits of one sample (a grouped sample counts as the next power of two).
        int width = 1;
        while ((1 << width) < p.steps + 1) {
            ++width;
        }
        for (int code = 0; code<p.steps; code += p.steps> 40 ? p.steps / 17 : 1) {
            double fraction = static_cast<double>(code - (1 << (width - 1))) / (1 << (width - 1));
            double standard = p.c * (fraction + p.d);
            double ours = static_cast<double>(2 * code - p.steps + 1) / p.steps;
            EXPECT_NEAR(ours, standard, 2e-10) << p.steps << " " << code;
        }
    }
}

TEST(MpegAudioTables, AllocationTablesBySampleRateAndRate)
{
    struct Pick {
        int sample_rate_index;
        int kbits_per_channel;
        int table;
        int sblimit;
    };
    const Pick picks[] = {
        {1, 32, 2, 8},  {0, 48, 2, 8},   {2, 48, 3, 12}, {0, 56, 0, 27},  {2, 80, 0, 27},
        {1, 96, 0, 27}, {1, 192, 0, 27}, {0, 96, 1, 30}, {2, 192, 1, 30},
    };
    for (const Pick& p : picks) {
        int table = mpeg_allocation_table(p.sample_rate_index, p.kbits_per_channel);
        EXPECT_EQ(table, p.table) << p.sample_rate_index << " " << p.kbits_per_channel;
        EXPECT_EQ(mpeg_allocation_sblimit(table), p.sblimit);
    }
    // Bits per subband of the widest table: 4 up to 10, 3 up to 22, then 2.
    for (int sb = 0; sb < 30; ++sb) {
        EXPECT_EQ(mpeg_allocation_bits(1, sb), sb < 11 ? 4 : (sb < 23 ? 3 : 2)) << sb;
    }
    // The last code of every row is the finest class the row has.
    EXPECT_EQ(mpeg_quant_classes[static_cast<std::size_t>(mpeg_allocation_class(0, 0, 15))].steps, 65535);
    EXPECT_EQ(mpeg_quant_classes[static_cast<std::size_t>(mpeg_allocation_class(2, 0, 15))].steps, 32767);
    EXPECT_EQ(mpeg_quant_classes[static_cast<std::size_t>(mpeg_allocation_class(3, 11, 7))].steps, 127);
    EXPECT_EQ(mpeg_allocation_class(0, 5, 0), 0);
}

TEST(MpegAudioTables, ScaleFactorsAndRates)
{
    EXPECT_FLOAT_EQ(mpeg_scale_factors[0], 2.0f);
    EXPECT_FLOAT_EQ(mpeg_scale_factors[1], 1.58740105196820f);
    EXPECT_FLOAT_EQ(mpeg_scale_factors[2], 1.25992104989487f);
    EXPECT_FLOAT_EQ(mpeg_scale_factors[3], 1.0f);
    EXPECT_FLOAT_EQ(mpeg_scale_factors[62], 0.00000120155435f);
    EXPECT_EQ(mpeg_audio_bit_rates[1], 32);
    EXPECT_EQ(mpeg_audio_bit_rates[14], 384);
    EXPECT_EQ(mpeg_audio_sample_rates[0], 44100);
    EXPECT_EQ(mpeg_audio_sample_rates[2], 32000);
}

} // namespace
