#include "tables/table_curve.h"

#include <gtest/gtest.h>

#include <string>

#include "sexp/sexp.h"
#include "tables/roster_tables.h"
#include "tables/table_fields.h"
#include "tables/tune_curve.h"

namespace {

// The five values as the test writes them, whatever the curve's number type.
struct CurveCaseValues {
    double base;
    double at_mid;
    double at_max;
    int32_t mid;
    int32_t negative;
};

template <typename Curve>
CurveCaseValues curve_case_values(const Curve& c)
{
    return {double(c.base), double(c.at_mid), double(c.at_max), c.mid, c.negative};
}

void expect_curve_case(const CurveCaseValues& got, const CurveCaseValues& want, const std::string& where)
{
    EXPECT_EQ(got.base, want.base) << where;
    EXPECT_EQ(got.at_mid, want.at_mid) << where;
    EXPECT_EQ(got.at_max, want.at_max) << where;
    EXPECT_EQ(got.mid, want.mid) << where;
    EXPECT_EQ(got.negative, want.negative) << where;
}

// One row text read by each table's rule. The expected values are worked by hand from
// each rule's number syntax; the battle curve holds 16.16 (65536 per unit).
struct CurveRuleCase {
    const char* row;
    CurveCaseValues tune; // the catalogue's double-precision rule
    CurveCaseValues roster;
    bool roster_present;
    CurveCaseValues battle;
};

constexpr CurveCaseValues kTuneDefault = {0, 0, 0, 0, -1};
constexpr CurveCaseValues kBattleDefault = {0, 0, 0, 0, -1};

const CurveRuleCase kCurveRuleCases[] = {
    // The notation every table takes alike.
    {"(r (k (curve 10 4 10 50 -1)))",
     {10, 4, 10, 50, -1},
     {10, 4, 10, 50, -1},
     true,
     {655360, 262144, 655360, 50, -1}},
    // A list cut short: the catalogue wants six children; the others read 0 for each
    // missing value, negative included.
    {"(r (k (curve 1 2 3)))", kTuneDefault, {1, 2, 3, 0, 0}, true, {65536, 131072, 196608, 0, 0}},
    // Only the battle tables check the head word.
    {"(r (k (line 1 2 3 50 -1)))", {1, 2, 3, 50, -1}, {1, 2, 3, 50, -1}, true, kBattleDefault},
    // Only the roster takes a plain number, as the base.
    {"(r (k 5))", kTuneDefault, {5, 0, 0, 0, 1}, true, kBattleDefault},
    // Number syntax: hex values everywhere; a quoted value is 0 only in the catalogue;
    // binary 0b11 is 3 by the catalogue's prefixed rule and 0 (octal 0, then a stop)
    // by the table integer rule; 010 is octal 8 in both.
    {"(r (k (curve 0x10 \"5\" 2.5abc 0b11 010)))",
     {16, 0, 2.5, 3, 8},
     {16, 5, 2.5, 0, 8},
     true,
     {1048576, 327680, 163840, 0, 8}},
    // Leading blanks: skipped by the battle values and the table integers only.
    {"(r (k (curve \" 7\" 0 0 \" 3\" -1)))", {0, 0, 0, 0, -1}, {0, 0, 0, 3, -1}, true, {458752, 0, 0, 3, -1}},
    // No curve at all.
    {"(r (k))", kTuneDefault, {0, 0, 0, 0, 1}, false, kBattleDefault},
    {"(r (other (curve 1 2 3 4 5)))", kTuneDefault, {0, 0, 0, 0, 1}, false, kBattleDefault},
};

TEST(TableCurve, EachTableKeepsItsOwnRule)
{
    for (const CurveRuleCase& c : kCurveRuleCases) {
        const bsexp::SexpDocument doc = bsexp::sexp_parse_text(c.row);
        ASSERT_TRUE(doc.ok) << c.row;
        const bsexp::SexpRef row = bsexp::sexp_top_form(doc, 0);
        const std::string row_text = c.row;

        const TuneCurve tune = read_row_curve(row, "k", kTuneCurveDouble);
        EXPECT_EQ(tune.mode, 2) << row_text;
        expect_curve_case(curve_case_values(tune), c.tune, "tune " + row_text);

        RosterCurve roster;
        const TableCurveForm form =
            read_table_curve(bsexp::sexp_find_list(row, "k"), kRosterCurveRule, roster);
        EXPECT_EQ(form != TableCurveForm::kNone, c.roster_present) << row_text;
        expect_curve_case(curve_case_values(roster), c.roster, "roster " + row_text);

        expect_curve_case(curve_case_values(read_row_curve(row, "k", kBattleCurveRule)), c.battle,
                          "battle " + row_text);
    }
}

TEST(TableCurve, FormsAndTheFallbackReset)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text("(r (a 5) (b (curve 1 2 3 4 5)) (c))");
    ASSERT_TRUE(doc.ok);
    const bsexp::SexpRef row = bsexp::sexp_top_form(doc, 0);
    RosterCurve roster;
    EXPECT_EQ(read_table_curve(bsexp::sexp_find_list(row, "a"), kRosterCurveRule, roster),
              TableCurveForm::kPlain);
    EXPECT_EQ(read_table_curve(bsexp::sexp_find_list(row, "b"), kRosterCurveRule, roster),
              TableCurveForm::kList);
    // A curve read into a used record starts again from the rule's fallback.
    EXPECT_EQ(read_table_curve(bsexp::sexp_find_list(row, "c"), kRosterCurveRule, roster),
              TableCurveForm::kNone);
    expect_curve_case(curve_case_values(roster), {0, 0, 0, 0, 1}, "reset");
    EXPECT_EQ(read_table_curve(bsexp::SexpRef{}, kRosterCurveRule, roster), TableCurveForm::kNone);

    // The catalogue's modes differ in their fallback's mode and in mode 0's rounding.
    EXPECT_EQ(read_row_curve(row, "c", kTuneCurveSingle).mode, 0);
    EXPECT_EQ(read_row_curve(row, "c", kTuneCurveInteger).mode, 1);
    const bsexp::SexpDocument tenth = bsexp::sexp_parse_text("(r (k (curve 0.1 0.1 0.1 0 -1)))");
    ASSERT_TRUE(tenth.ok);
    const TuneCurve single = read_row_curve(bsexp::sexp_top_form(tenth, 0), "k", kTuneCurveSingle);
    EXPECT_EQ(single.base, double(0.1f));
    EXPECT_EQ(single.at_max, double(0.1f));
    EXPECT_EQ(read_row_curve(bsexp::sexp_top_form(tenth, 0), "k", kTuneCurveInteger).base, 0.1);
}

} // namespace
