/*
 * Checks how table text becomes numbers and how those numbers are used: integer and 16.16
 * fixed-point parsing, finding a field's list inside a row, reading a curve and evaluating it at a
 * tune. The row tests parse a short text, take its first form and read fields by key. A missing or
 * malformed field must give a defined fallback instead of failing. Expected fixed-point values are
 * whole units times 65536.
 */
#include "tables/table_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <random>
#include <string>
#include <string_view>

#include "sexp/sexp.h"
#include "tables/table_curve.h"
#include "tables/table_row_reader.h"

namespace {

bsexp::SexpDocument parse(const std::string& text)
{
    return bsexp::sexp_parse_text(text);
}

TEST(TableFields, IntegerRule)
{
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // Parsing stops at the first character that does not fit, so 1.9 gives 1. Large values keep
    // their low 32 bits: 4294967297 is 2^32 + 1 and gives 1, while the twenty nines first saturate
    // at the int64 maximum, whose low 32 bits are -1.
    const Case cases[] = {
        {"12", 12},        {"0x10", 16}, {"010", 8}, {"1.9", 1}, {"-3", -3},
        {"4294967297", 1}, {"abc", 0},   {"", 0},    {"  7", 7}, {"99999999999999999999", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_table_int(c.text), c.expected) << c.text;
    }
}

TEST(TableFields, NumberRule)
{
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // Results round to the nearest 1/65536: 0.00001 is 0.655 of a step and gives 1, 0.000007 is
    // 0.459 and gives 0. The text passes through single precision, so 32767.99 becomes
    // 32767.990234375 and gives 2147483008. Values outside the range stop at the int32 limits.
    const Case cases[] = {
        {"1.5", 98304},
        {"-2.25", -147456},
        {"0.1", 6554},
        {"0.00001", 1},
        {"0.000007", 0},
        {"32767.99", 2147483008},
        {"32768", 2147483647},
        {"40000", 2147483647},
        {"-32768", -2147483648},
        {"-40000", -2147483648},
        {"inf", 2147483647},
        {"nan", 0},
        {"word", 0},
        {"2.5x", 163840},
        {"0x1p-1", 32768},
        {"1e40", 2147483647},
        {"1e-50", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_table_fixed(c.text), c.expected) << c.text;
    }
}

TEST(TableFields, NumberRuleIgnoresTheLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = old != nullptr ? old : "C";
    // A locale with a decimal comma, when the machine has one.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr) {
        EXPECT_EQ(parse_table_fixed("1.5"), 98304);
        // The comma ends the number even where the locale uses it as the decimal mark, so only the
        // 1 is read.
        EXPECT_EQ(parse_table_fixed("1,5"), 65536);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(parse_table_fixed("1.5"), 98304);
}

TEST(TableFields, RowReaders)
{
    const bsexp::SexpDocument doc = parse(
        "(row (a 0x10) (b 1.5) (c \"3\") (empty) (l (x 1)) (w (curve 5)) (p 5) (q (line 1 2 3 50 -1)))");
    const bsexp::SexpRef row = bsexp::sexp_top_form(doc, 0);
    EXPECT_EQ(table_int_as<std::int32_t>(row, "a"), 16);
    EXPECT_EQ(read_row_fixed(row, "b"), 98304);
    EXPECT_EQ(table_int_as<std::int32_t>(row, "c"), 3);
    EXPECT_EQ(table_int_as<std::int32_t>(row, "empty"), 0);
    EXPECT_EQ(read_row_fixed(row, "empty"), 0);
    EXPECT_EQ(table_int_as<std::int32_t>(row, "missing"), 0);
    EXPECT_EQ(table_int_as<std::int32_t>(row, "l"), 0);
    EXPECT_EQ(table_int_as<std::int32_t>(bsexp::SexpRef{}, "a"), 0);

    // The curve lists only its base. The missing values read as 0, negative included, so it is
    // flat at 5 * 65536 = 327680 for any tune.
    const BattleTuneCurve short_curve = read_row_curve(row, "w", kBattleCurveRule);
    EXPECT_EQ(short_curve.base, 327680);
    EXPECT_EQ(short_curve.negative, 0);
    EXPECT_EQ(tune_curve_eval(short_curve, -99), 327680);
    EXPECT_EQ(tune_curve_eval(short_curve, 99), 327680);

    // A plain number, a list with another head word and an absent key all give the fallback curve,
    // whose negative is -1, unlike the 0 of a short list.
    for (const char* key : {"p", "q", "missing"}) {
        const BattleTuneCurve c = read_row_curve(row, key, kBattleCurveRule);
        EXPECT_EQ(c.base, 0) << key;
        EXPECT_EQ(c.mid, 0) << key;
        EXPECT_EQ(c.negative, -1) << key;
    }
}

// The one-walk finder must pick what the keyed search picks: the earliest list headed by
// the bare atom, whatever the row holds around it (repeats, strings and lists as heads,
// atoms between, rows long enough for the keyed search's index).
TEST(TableFields, RowListsFindWhatTheKeyedSearchFinds)
{
    static constexpr std::array<std::string_view, 5> keys = {"id", "name", "cast", "id2", "x"};
    // Besides the keys themselves, includes heads that must not match: a quoted id, a list as
    // head, and words one letter longer or shorter than a key.
    const char* const heads[] = {"id", "name", "cast", "id2", "x", "\"id\"", "(id)", "idx", "nam"};
    // The fixed seed repeats the same rows on each run, so a failure can be reproduced.
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        std::string text = "(row";
        const int children = static_cast<int>(rng() % 40);
        for (int c = 0; c < children; ++c) {
            if (rng() % 6 == 0)
                text += " loose";
            else
                text += std::string(" (") + heads[rng() % std::size(heads)] + " " + std::to_string(c) + ")";
        }
        text += ")";
        const bsexp::SexpDocument doc = parse(text);
        ASSERT_TRUE(doc.ok) << text;
        const bsexp::SexpRef row = bsexp::sexp_top_form(doc, 0);
        const std::array<bsexp::SexpRef, keys.size()> lists = table_row_lists(row, keys);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const bsexp::SexpRef expected = bsexp::sexp_find_list(row, keys[i]);
            // Comparing node indexes instead of contents tells repeated lists with the same head
            // apart, and also covers keys that the row lacks.
            EXPECT_EQ(lists[i].index, expected.index) << text << " key " << keys[i];
            EXPECT_EQ(table_row_list(row, keys[i]).index, expected.index) << text << " key " << keys[i];
        }
    }
    const std::array<bsexp::SexpRef, keys.size()> none = table_row_lists(bsexp::SexpRef{}, keys);
    for (const bsexp::SexpRef& list : none)
        EXPECT_FALSE(bsexp::sexp_node_valid(list));
}

TEST(TableFields, CurveFields)
{
    const bsexp::SexpDocument doc = parse("(row (k (curve 10 4 10 50 -1)) (s (\"curve\" 1 2 3 4 5)))");
    const bsexp::SexpRef row = bsexp::sexp_top_form(doc, 0);
    const BattleTuneCurve c = read_row_curve(row, "k", kBattleCurveRule);
    // The first three values are scaled by 65536, so 10 becomes 655360; mid and negative remain
    // plain integers.
    EXPECT_EQ(c.base, 655360);
    EXPECT_EQ(c.at_mid, 262144);
    EXPECT_EQ(c.at_max, 655360);
    EXPECT_EQ(c.mid, 50);
    EXPECT_EQ(c.negative, -1);
    // A quoted head is not the atom curve.
    EXPECT_EQ(read_row_curve(row, "s", kBattleCurveRule).base, 0);
}

TEST(BattleTuneCurve, WorkedValues)
{
    struct Case {
        BattleTuneCurve curve;
        std::int32_t tune;
        std::int32_t expected;
    };
    // In units this is base 10, plus 4 at tune 50 and plus 10 at 99. Tune 25 gives 10 + 4 * 25 /
    // 50 = 12, and tune 70 gives 14 + 6 * 20 / 49, about 16.45. A negative tune uses the offset of
    // its positive counterpart times negative, so -25 gives 10 - 2 = 8.
    const BattleTuneCurve knee{655360, 262144, 655360, 50, -1};
    const BattleTuneCurve straight{6553600, 0, 3276800, 0, -1};
    // With mid at 99 the second segment is never entered, so tune 99 gives 5 + 1 = 6 units and
    // at_max goes unused. A negative of 0 holds tunes below 0 at the base.
    const BattleTuneCurve flat_below{327680, 65536, 131072, 99, 0};
    // Halves round upward: an offset of 0.5 gives 1 and -0.5 gives 0. Results stay between 0 and
    // the int32 maximum.
    const Case cases[] = {
        {knee, 0, 655360},
        {knee, 25, 786432},
        {knee, 33, 828375},
        {knee, 50, 917504},
        {knee, 70, 1078000},
        {knee, 99, 1310720},
        {knee, -25, 524288},
        {knee, -99, 0},
        {straight, 1, 6586699},
        {straight, 50, 8208549},
        {straight, 98, 9797301},
        {straight, 99, 9830400},
        {straight, -99, 3276800},
        {flat_below, -50, 327680},
        {flat_below, 50, 360779},
        {flat_below, 99, 393216},
        {{0, 1, 0, 50, -1}, 25, 1},
        {{0, -1, 0, 50, -1}, 25, 0},
        {{1966080000, 0, 655360000, 0, -1}, 0, 1966080000},
        {{1966080000, 0, 655360000, 0, -1}, 50, 2147483647},
        {{1966080000, 0, 655360000, 0, -1}, 99, 2147483647},
        {{655360, 0, 65536, 0, 2}, -99, 786432},
        {{655360, 0, 655360, 0, -2}, -99, 0},
        {{655360, 0, 65536, 0, -2}, -99, 524288},
        {{2147483647, 0, 2147483647, 0, 2}, -99, 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tune_curve_eval(c.curve, c.tune), c.expected) << c.tune;
    }
}

TEST(BattleTuneCurve, WholeUnits)
{
    // Tune 10 gives 6000 + 1500 * 10 / 50 = 6300, and -50 gives 6000 - 1500 = 4500.
    const BattleTuneCurve c{6000 * 65536, 1500 * 65536, 3000 * 65536, 50, -1};
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 6000},  {10, 6300},  {50, 7500},
                                                           {99, 9000}, {-50, 4500}, {-99, 3000}};
    for (const auto& [tune, expected] : cases) {
        EXPECT_EQ(tune_curve_units(c, tune), expected) << tune;
    }
    EXPECT_EQ(tune_curve_units(BattleTuneCurve{-65536, 0, 0, 0, -1}, 0), 0);
    // Whole units have their own cap of 100,000,000, far above the 32767 units that a 16.16 value
    // can hold.
    EXPECT_EQ(tune_curve_units(BattleTuneCurve{2147483647, 0, 2147483647, 0, -1}, 99000000), 100000000);
    // Tunes far outside -99..99 extend the last segment without overflow.
    EXPECT_EQ(tune_curve_eval(BattleTuneCurve{0, 0, 2147483647, 0, -1}, INT32_MIN), 0);
}

} // namespace
