/*
 * Checks how a five-number curve is read from a table row and turned into a value for a tune. The
 * value is the base plus an offset that runs straight from 0 to at_mid at tune mid, then on to
 * at_max at tune 99; below tune 0 the offset is multiplied by negative. The mode picks single,
 * integer or double arithmetic. Tests get a curve from row text through curve_from or fill in a
 * TuneCurve directly, then pass it to part_curve_value.
 */
#include "tables/tune_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sexp/sexp.h"
#include "tables/table_curve.h"

namespace {

// Parses one row and reads its curve under `w`.
TuneCurve curve_from(const std::string& row_text, uint8_t mode)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(row_text);
    EXPECT_TRUE(doc.ok) << row_text;
    // The mode is the index here: 0 single, 1 integer, 2 double. A larger mode would read past the
    // array.
    const TableCurveRule<TuneCurve>* const rules[] = {&kTuneCurveSingle, &kTuneCurveInteger,
                                                      &kTuneCurveDouble};
    return read_row_curve(bsexp::sexp_top_form(doc, 0), "w", *rules[mode]);
}

TEST(TuneCurve, ValuesOfOneCurveAcrossTunes)
{
    const TuneCurve curve = curve_from("(row (w (curve 100 50 200 50 -1)))", 0);
    EXPECT_EQ(curve.base, 100.0);
    EXPECT_EQ(curve.mid, 50);
    EXPECT_EQ(curve.negative, -1);
    struct Case {
        int tune;
        float expected;
    };
    // At 25 the offset is 25/50 * 50 = 25, giving 125. At 99 it is the full 200, giving 300, and
    // at -99 the sum 100 - 200 falls below zero and clamps to 0.
    const Case cases[] = {{0, 100.0f}, {50, 150.0f}, {99, 300.0f}, {-50, 50.0f}, {-99, 0.0f}, {25, 125.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(part_curve_value(curve, c.tune), c.expected) << c.tune;
    }
}

TEST(TuneCurve, SingleSegmentWhenMidIsZeroOrMax)
{
    const TuneCurve mid0 = curve_from("(row (w (curve 10 1000 90 0 -1)))", 2);
    EXPECT_FLOAT_EQ(part_curve_value(mid0, 99), 100.0f); // at_mid is ignored
    // 33/99 of at_max 90 is 30, on top of base 10.
    EXPECT_FLOAT_EQ(part_curve_value(mid0, 33), 40.0f);
    const TuneCurve mid99 = curve_from("(row (w (curve 10 90 1000 99 -1)))", 2);
    EXPECT_FLOAT_EQ(part_curve_value(mid99, 99), 100.0f); // at_max is ignored
    EXPECT_FLOAT_EQ(part_curve_value(mid99, -99), 0.0f);
}

TEST(TuneCurve, MissingOrMalformedCurvesReadAsDefault)
{
    const char* rows[] = {
        "(row (x (curve 1 2 3 4 5)))", // key missing
        "(row (w (curve 1 2 3 4)))",   // value of five children
        "(row (w 7))",                 // value is an atom
        "(row (w))",                   // key alone
    };
    for (const char* row : rows) {
        const TuneCurve curve = curve_from(row, 1);
        // The default curve still carries the mode of the rule that was asked for.
        EXPECT_EQ(curve.mode, 1) << row;
        EXPECT_EQ(curve.base, 0.0) << row;
        EXPECT_EQ(curve.mid, 0) << row;
        EXPECT_EQ(curve.negative, -1) << row;
        for (int tune : {-99, 0, 99}) {
            EXPECT_EQ(part_curve_value(curve, tune), 0.0f) << row << " " << tune;
        }
    }
}

TEST(TuneCurve, NumberSyntaxOfTheFiveValues)
{
    // Head not checked; hex float; prefixed integers for mid and negative; a quoted
    // string reads as 0.
    const TuneCurve curve = curve_from("(row (w (anything 0x1.8p1 \"5\" 2.5abc 0x1e -0b10)))", 2);
    EXPECT_EQ(curve.base, 3.0);
    EXPECT_EQ(curve.at_mid, 0.0);
    EXPECT_EQ(curve.at_max, 2.5);
    EXPECT_EQ(curve.mid, 30);
    EXPECT_EQ(curve.negative, -2);
    // Mode 0 rounds to single precision, mode 2 keeps double precision.
    EXPECT_EQ(curve_from("(row (w (curve 0.1 0 0 0 -1)))", 0).base, double(0.1f));
    EXPECT_EQ(curve_from("(row (w (curve 0.1 0 0 0 -1)))", 2).base, 0.1);
    EXPECT_EQ(curve_from("(row (w (curve inf nan 1e999 0 -1)))", 2).base, 0.0);
}

TEST(TuneCurve, IntegerCurvesTruncateAndWrapThroughUnsigned32Bits)
{
    EXPECT_FLOAT_EQ(part_curve_value(TuneCurve{1, 10.9, 0, 0, 0, -1}, 0), 10.0f);
    EXPECT_FLOAT_EQ(part_curve_value(TuneCurve{2, 10.9, 0, 0, 0, -1}, 0), 10.9f);
    // at_max below at_mid: the difference wraps to nearly 2^32 above mid.
    const TuneCurve falling{1, 100, 500, 300, 50, -1};
    // Below mid the wrapped difference plays no part: 40/50 * 500 + 100 = 500.
    EXPECT_FLOAT_EQ(part_curve_value(falling, 40), 500.0f);
    // 300 - 500 wraps to 4294967096, and 10/49 of that is about 876 million, so the clamp decides
    // the result.
    EXPECT_EQ(part_curve_value(falling, 60), kCurveValueMax);
    EXPECT_FLOAT_EQ(part_curve_value(TuneCurve{2, 100, 500, 300, 50, -1}, 99), 400.0f);
    // A negative base wraps before the clamp instead of reading as below 0.
    EXPECT_EQ(part_curve_value(TuneCurve{1, -1, 0, 0, 0, -1}, 0), kCurveValueMax);
    EXPECT_EQ(part_curve_value(TuneCurve{0, -1, 0, 0, 0, -1}, 0), 0.0f);
}

TEST(TuneCurve, ClampsToTheValueRange)
{
    EXPECT_EQ(part_curve_value(TuneCurve{2, 1e12, 0, 0, 0, -1}, 0), 100000000.0f);
    EXPECT_EQ(part_curve_value(TuneCurve{2, 1e300, 0, 1e300, 0, -1}, 99), 100000000.0f);
    EXPECT_EQ(part_curve_value(TuneCurve{2, -5, 0, 0, 0, -1}, 0), 0.0f);
    // Tunes past 99 extend the segment.
    EXPECT_FLOAT_EQ(part_curve_value(TuneCurve{2, 0, 0, 99, 0, -1}, 198), 198.0f);
}

// The formula evaluated in single precision, as a model to compare with.
float float_model(const TuneCurve& c, int tune)
{
    const float t = float(std::abs(tune));
    const float s = tune >= 0 ? 1.0f : float(c.negative);
    const float b = float(c.base);
    const float m = float(c.at_mid);
    const float x = float(c.at_max);
    float a = 0.0f;
    // The two ends need their own branches: with mid 0 the last formula would start from at_mid
    // instead of 0, and with mid 99 it would divide by zero at tune 99.
    if (c.mid == 0) {
        a = t / 99.0f * x;
    } else if (c.mid == 99) {
        a = t / 99.0f * m;
    } else if (t < float(c.mid)) {
        a = t / float(c.mid) * m;
    } else {
        a = (t - float(c.mid)) / (99.0f - float(c.mid)) * (x - m) + m;
    }
    // The sign factor scales the offset alone, never the base, and the clamp comes last.
    return std::clamp(b + a * s, 0.0f, 100000000.0f);
}

TEST(TuneCurve, SweepMatchesASinglePrecisionModel)
{
    // The integer curve uses whole numbers with at_max above at_mid, so it neither truncates nor
    // wraps, which the model does not imitate. A negative of 0 holds every tune below 0 at the
    // base.
    const TuneCurve curves[] = {
        {0, 100, 50, 200, 50, -1},   {2, 1000, -300, 250, 30, -2}, {1, 500, 40, 90, 20, -1},
        {0, 12.5, 7.25, 3.5, 0, -1}, {2, 0.75, 0.5, 9, 99, 1},     {0, 4000, 900, 1500, 70, 0},
    };
    for (const TuneCurve& curve : curves) {
        for (int tune = -99; tune <= 99; ++tune) {
            const float expected = float_model(curve, tune);
            // The fixed part of the tolerance covers values near 0, the relative part the rounding
            // of large ones: at 5500 the two allow about 0.056.
            EXPECT_NEAR(part_curve_value(curve, tune), expected, 1e-3f + std::fabs(expected) * 1e-5f)
                << "base " << curve.base << " mid " << curve.mid << " tune " << tune;
        }
    }
}

} // namespace
