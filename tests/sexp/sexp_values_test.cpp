/*
 * Checks how number and string values are read out of parsed trees, by running tables of texts
 * through several families of readers that follow different rules. Most cases are wrapped so that
 * the same text can be read both directly and through a key, and both ways must agree. The first
 * family refuses what it can't represent, the second converts more freely, the third reports
 * errors through a message and the fourth always returns some integer. The same text can therefore
 * have different right answers: 010 is 7's neighbour 8 for the prefix-aware readers but decimal 10
 * for the strict one. Further tests compare the fast conversions with the C library over random
 * texts from fixed seeds.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sexp/sexp.h"
#include "sexp_test_util.h"
#include "support/comma_decimal_locale.h"

using namespace bsexp;
using sexp_test::parse_ok;

namespace {

// The value atom of "(v TEXT)" and the row list "(r (n TEXT))" for one text.
struct One {
    // Owns the storage that the handles from value() and table() point into, so a One must stay
    // alive as long as they are used.
    SexpDocument doc;
    SexpRef value() const { return sexp_nth_child(sexp_top_form(doc, 0), 1); }
    SexpRef table() const { return sexp_top_form(doc, 1); }
};
One one(const std::string& text)
{
    // The text is pasted in twice: "7" gives "(v 7) (r (n 7))". The first form serves the readers
    // that take a value, the second those that search for the key n.
    return One{sexp_parse_text("(v " + text + ") (r (n " + text + "))")};
}

// ---- text classes ----------------------------------------------------------------

TEST(SexpTextClasses, Integer)
{
    // The class judges spelling, not size: twenty nines pass here, and the range is left to the
    // readers that convert.
    for (const char* t : {"0", "15", "+7", "-7", "007", "-0", "99999999999999999999"})
        EXPECT_TRUE(sexp_is_integer_text(t)) << t;
    for (const char* t : {"", "+", "-", "1.0", "1e5", "0x10", "12a", "+-1", " 1", "1 "})
        EXPECT_FALSE(sexp_is_integer_text(t)) << t;
}

TEST(SexpTextClasses, Decimal)
{
    // A decimal needs a point or an exponent, at least one digit before the exponent, and a digit
    // in the exponent if there is one. That is why "5." and ".5e+2" pass, while "15", ".e5" and
    // "1e+" don't.
    for (const char* t : {"1.5", "-.5", "5.", "1e5", "1.e5", "+2.5E-3", ".5e+2", "-1E-0", "0.0", "00.00"})
        EXPECT_TRUE(sexp_is_decimal_text(t)) << t;
    for (const char* t : {"15", ".",  "e5",  "1e",    "1e+",  "1.2.3", "1e5.5", "0x1A", "",      "+",
                          "-",  "+.", ".e5", "1e5e5", "1.5f", "inf",   "nan",   "1,5",  "++1.5", "1.5 "})
        EXPECT_FALSE(sexp_is_decimal_text(t)) << t;
}

// ---- family 1 -------------------------------------------------------------------------

struct IntCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

// The strict integer reader takes an optional sign and decimal digits that fit 32 bits. Leading
// zeros don't mean octal, so 007 is 7, and a number one past either end is absent instead of being
// clamped. Quoted digits are a string and are refused.
TEST(SexpIntByKey, Rules)
{
    const IntCase cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"0", 0},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1.0", std::nullopt},
        {"1e5", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
        {"\"5\"", std::nullopt},
        {"(5)", std::nullopt},
    };
    for (const IntCase& c : cases) {
        One o = one(c.text);
        ASSERT_TRUE(o.doc.ok) << c.text;
        EXPECT_EQ(sexp_int_by_key(o.table(), "n"), c.expected) << c.text;
        EXPECT_EQ(sexp_int_value(o.value()), c.expected) << c.text;
    }
    // The row n has no value and m has two: the first reads as absent, the second gives its first
    // value and ignores the rest.
    auto p = parse_ok("(r (n) (m 1 2))");
    EXPECT_EQ(sexp_int_by_key(p.top(), "n"), std::nullopt);
    EXPECT_EQ(sexp_int_by_key(p.top(), "m"), 1);
    EXPECT_EQ(sexp_int_by_key(p.top(), "x"), std::nullopt);
    EXPECT_EQ(sexp_int_by_key(SexpRef{}, "n"), std::nullopt);
}

// A result must be a normal float or a true zero. 1e-40 lies below the smallest normal float,
// about 1.18e-38, and is absent, as are texts that overflow. 1e-50 would round to zero but is
// refused, since its digits aren't zero, while 0e-99 really is zero and passes.
TEST(SexpFloatByKey, Rules)
{
    struct Case {
        std::string text;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"1.5", 1.5f},
        {"+2.5", 2.5f},
        {"-.5", -0.5f},
        {"5.", 5.0f},
        {"1e5", 1e5f},
        {"42", 42.0f},
        {"+7", 7.0f},
        {"0", 0.0f},
        {"0.0", 0.0f},
        {"-0.0", -0.0f},
        {"0e-99", 0.0f},
        {"00.000", 0.0f},
        {"1e-40", std::nullopt},
        {"1e-50", std::nullopt},
        {"1e40", std::nullopt},
        {"-1e40", std::nullopt},
        {"3.4028235e38", 3.4028235e38f},
        {"1.17549435e-38", 1.17549435e-38f},
        {"abc", std::nullopt},
        {"0x1A", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1.5f", std::nullopt},
        {"\"1.5\"", std::nullopt},
        {"++1", std::nullopt},
    };
    for (const Case& c : cases) {
        One o = one(c.text);
        ASSERT_TRUE(o.doc.ok) << c.text;
        const std::optional<float> got = sexp_float_by_key(o.table(), "n");
        EXPECT_EQ(got, c.expected) << c.text;
        if (got && c.expected) {
            // Minus zero equals zero under ==, so the sign needs its own check.
            EXPECT_EQ(std::signbit(*got), std::signbit(*c.expected)) << c.text;
        }
        // Cached: the second read gives the same answer.
        EXPECT_EQ(sexp_float_by_key(o.table(), "n"), c.expected) << c.text;
        EXPECT_EQ(sexp_float_value(o.value()), c.expected) << c.text;
    }
}

// The two readers part ways at the ends of the range: the keyed one calls such a text absent, the
// atom one returns what the conversion gives, a subnormal, a signed infinity or zero. Callers of
// the atom reader must be ready for an infinity.
TEST(SexpFloatByKey, RangeErrorsAgainstAtomFloat)
{
    One tiny = one("1e-40");
    EXPECT_EQ(sexp_float_by_key(tiny.table(), "n"), std::nullopt);
    const std::optional<float> t = sexp_atom_float(tiny.value());
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(std::fpclassify(*t), FP_SUBNORMAL);
    // Subnormal floats lie about 1.4e-45 apart, so rounding is off by at most half of that, which
    // fits into the 1e-45 tolerance.
    EXPECT_NEAR(*t, 1e-40, 1e-45);

    One huge = one("1e40");
    EXPECT_EQ(sexp_float_by_key(huge.table(), "n"), std::nullopt);
    const std::optional<float> h = sexp_atom_float(huge.value());
    ASSERT_TRUE(h.has_value());
    EXPECT_TRUE(std::isinf(*h) && *h > 0);

    One neg = one("-1e40");
    EXPECT_TRUE(std::isinf(*sexp_atom_float(neg.value())) && *sexp_atom_float(neg.value()) < 0);
    One zero = one("1e-50");
    EXPECT_EQ(sexp_atom_float(zero.value()), 0.0f);
}

// The float readers against strtof in the C locale, bit for bit: texts at the edges of
// the short conversion (seven digits, the point anywhere, a sign, zeros) and past them,
// then a random sweep of short decimals.
TEST(SexpFloatByKey, MatchesStrtofBitForBit)
{
    // Integers up to seven digits are below 2^24 = 16777216 and exact in a float. 16777217 is the
    // first whole number that isn't, so it shows whether longer texts get the full conversion.
    std::vector<std::string> texts = {
        "0",          "-0",        "0.0",       "-0.000",    "5.",       ".5",        "-.5",      "+.5",
        "9999999",    "999999.9",  ".9999999",  "-9.999999", "16777217", "1677721.7", "99999999", "0.1234567",
        "0.12345678", "3.4028235", "0.0000001", "1.000001",  "2.5",      "0.3",       "-0.1"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 9);
        std::string t = rng() % 3 == 0 ? "-" : "";
        // The point may fall before any digit or nowhere: with three digits, 0 gives ".123", 1
        // gives "1.23", and 3 is never met in the loop below and leaves "123".
        const int point = static_cast<int>(rng() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                t += '.';
            t += static_cast<char>('0' + rng() % 10);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        One o = one(t);
        const float expected = std::strtof(t.c_str(), nullptr);
        const std::optional<float> by_key = sexp_float_by_key(o.table(), "n");
        const std::optional<float> atom = sexp_atom_float(o.value());
        // No generated text can be refused for its size: with at most nine digits after the point,
        // the smallest value other than zero is 1e-9, well inside the normal range.
        ASSERT_TRUE(by_key.has_value()) << t;
        ASSERT_TRUE(atom.has_value()) << t;
        // Comparing bytes also catches a lost minus sign on zero, which == would let through.
        EXPECT_EQ(std::memcmp(&*by_key, &expected, sizeof expected), 0) << t << " gave " << *by_key;
        EXPECT_EQ(std::memcmp(&*atom, &expected, sizeof expected), 0) << t << " gave " << *atom;
    }
}

TEST(SexpFloatByKey, CachesOncePerNode)
{
    auto p = parse_ok("(r (x abc) (y 2.5))");
    const ParseStorage& st = *p.doc.storage;
    // The cache isn't allocated by parsing; the first keyed float read creates it with one entry
    // per node.
    EXPECT_TRUE(st.float_cache.empty());
    // The text abc can't be converted, but the refusal is stored too, so the second read below
    // answers from the cache.
    EXPECT_EQ(sexp_float_by_key(p.top(), "x"), std::nullopt);
    ASSERT_EQ(st.float_cache.size(), st.nodes.size());
    const std::uint32_t xi = sexp_value_by_key(p.top(), "x", 0).index;
    const std::uint32_t yi = sexp_value_by_key(p.top(), "y", 0).index;
    // Infinity marks a node that was tried and refused, NaN one that hasn't been read yet. The
    // marks can't clash with results, because this reader never returns either value. Letting it
    // return an infinity would break the cache.
    EXPECT_TRUE(std::isinf(st.float_cache[xi]));
    EXPECT_TRUE(std::isnan(st.float_cache[yi]));
    EXPECT_EQ(sexp_float_by_key(p.top(), "x"), std::nullopt);
    EXPECT_EQ(sexp_float_by_key(p.top(), "y"), 2.5f);
    // Reading y replaces its NaN with the converted value.
    EXPECT_EQ(st.float_cache[yi], 2.5f);
    // The cache answers without converting again.
    p.doc.storage->float_cache[yi] = 7.0f;
    EXPECT_EQ(sexp_float_by_key(p.top(), "y"), 7.0f);
    EXPECT_EQ(sexp_float_by_key(p.top(), "missing"), std::nullopt);
    EXPECT_EQ(sexp_float_by_key(SexpRef{}, "x"), std::nullopt);
}

TEST(SexpFloatByKey, IgnoresTheLocale)
{
    qt_test::CommaDecimalLocale comma;
    // The locale has to be built on the machine that runs the test; where that fails there is
    // nothing to check, so the test is skipped.
    if (!comma.active())
        GTEST_SKIP() << "localedef can't build a locale with a decimal comma";
    auto p = parse_ok("(r (x 1.5) (y 1e40))");
    // A conversion that follows the locale would expect a comma, stop at the point and give 1
    // instead of 1.5.
    EXPECT_EQ(sexp_float_by_key(p.top(), "x"), 1.5f);
    EXPECT_EQ(sexp_atom_float(sexp_value_by_key(p.top(), "x", 0)), 1.5f);
    EXPECT_TRUE(std::isinf(*sexp_atom_float(sexp_value_by_key(p.top(), "y", 0))));
}

TEST(SexpStringByKey, Rules)
{
    auto p = parse_ok("(r (s \"a\\tb\") (a word) (l (x)) (e) (q \"\"))");
    // The source holds a backslash and a t, which come back as one tab character.
    EXPECT_EQ(sexp_string_by_key(p.top(), "s"), "a\tb");
    EXPECT_EQ(sexp_string_by_key(p.top(), "a"), "word");
    EXPECT_EQ(sexp_string_by_key(p.top(), "l"), std::nullopt);
    EXPECT_EQ(sexp_string_by_key(p.top(), "e"), std::nullopt);
    // An empty string is a value that is present, unlike the missing key below, which gives
    // nullopt.
    EXPECT_EQ(sexp_string_by_key(p.top(), "q"), "");
    EXPECT_EQ(sexp_string_by_key(p.top(), "zz"), std::nullopt);
    EXPECT_EQ(sexp_text_by_key(p.top(), "s"), "a\tb");
    // The view points into the document's text: the w of word is byte 17, counted from 0. Such a
    // view lasts just as long as the storage.
    EXPECT_EQ(sexp_text_by_key(p.top(), "a")->data(), p.doc.storage->text.data() + 17); // no copy
    EXPECT_EQ(sexp_text_by_key(p.top(), "l"), std::nullopt);
    EXPECT_EQ(sexp_text_by_key(SexpRef{}, "s"), std::nullopt);
    // The value getter on the value itself: a string or an atom, nothing else.
    EXPECT_EQ(sexp_text_value(sexp_second_child(sexp_find_list(p.top(), "s"))), "a\tb");
    EXPECT_EQ(sexp_text_value(sexp_second_child(sexp_find_list(p.top(), "l"))), std::nullopt);
    // The row e has no second child, so the getter receives an invalid handle and answers nullopt
    // instead of an empty text.
    EXPECT_EQ(sexp_text_value(sexp_second_child(sexp_find_list(p.top(), "e"))), std::nullopt);
    EXPECT_EQ(sexp_text_value(SexpRef{}), std::nullopt);
}

// ---- family 2 ---------------------------------------------------------------------------

TEST(SexpAtomInt, Rules)
{
    // Decimal texts are cut toward zero, so 2.9 gives 2 and -2.5 gives -2. Plain integers must be
    // converted exactly and not through a float, which would round 2147483647 up to 2147483648 and
    // push it out of range. 2147483520 is the largest float below 2^31, and -2147483648.0 is
    // exactly the lower limit, so both still fit.
    const IntCase cases[] = {
        {"+5", 5},
        {"-5", -5},
        {"2.9", 2},
        {"-2.5", -2},
        {"1e5", 100000},
        {"0.7", 0},
        {"-0.7", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"3000000000", std::nullopt},
        {"99999999999", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"\"5\"", std::nullopt},
        {"(5)", std::nullopt},
        // Decimal text outside the int32 range: absent (the cut would be undefined).
        {"1e10", std::nullopt},
        {"-1e10", std::nullopt},
        {"1e40", std::nullopt},
        {"2147483648.0", std::nullopt},
        {"-2147483648.0", std::numeric_limits<std::int32_t>::min()},
        {"2147483520.0", 2147483520},
        {"1e-50", 0},
    };
    for (const IntCase& c : cases) {
        One o = one(c.text);
        ASSERT_TRUE(o.doc.ok) << c.text;
        EXPECT_EQ(sexp_atom_int(o.value()), c.expected) << c.text;
        // Each reader also has a form that takes storage and node index; both forms must give the
        // same answer.
        EXPECT_EQ(sexp_atom_int(o.doc.storage.get(), o.value().index), c.expected) << c.text;
        EXPECT_EQ(sexp_int_at_key(o.table(), "n"), c.expected) << c.text;
        EXPECT_EQ(sexp_int_at_key(o.doc.storage.get(), o.table().index, "n"), c.expected) << c.text;
    }
    EXPECT_EQ(sexp_atom_int(SexpRef{}), std::nullopt);
    // The index 0 would be valid in a real tree, so here the null storage alone must lead to
    // absent.
    EXPECT_EQ(sexp_atom_int(nullptr, 0), std::nullopt);
}

TEST(SexpAtomFloat, Rules)
{
    struct Case {
        std::string text;
        std::optional<float> expected;
    };
    // Integers outside the int32 range are fine here: 3000000000 is absent for the integer reader,
    // but it is exactly a float.
    const Case cases[] = {
        {"1.5", 1.5f}, {"+1.5", 1.5f},        {"-3", -3.0f},          {"3000000000", 3e9f},
        {".5", 0.5f},  {"abc", std::nullopt}, {"0x1A", std::nullopt}, {"\"1\"", std::nullopt},
        {"1e5", 1e5f}, {"inf", std::nullopt}, {"-nan", std::nullopt}};
    for (const Case& c : cases) {
        One o = one(c.text);
        EXPECT_EQ(sexp_atom_float(o.value()), c.expected) << c.text;
        EXPECT_EQ(sexp_atom_float(o.doc.storage.get(), o.value().index), c.expected) << c.text;
        EXPECT_EQ(sexp_float_at_key(o.table(), "n"), c.expected) << c.text;
        EXPECT_EQ(sexp_float_at_key(o.doc.storage.get(), o.table().index, "n"), c.expected) << c.text;
    }
    One o = one("2.5");
    // This family converts on each call and must leave the float cache unallocated, so its looser
    // results never reach the keyed reader.
    EXPECT_TRUE(o.doc.storage->float_cache.empty()); // no cache here
}

TEST(SexpOptionalString, Rules)
{
    auto p = parse_ok("(r \"s\\n\" atom (l) (k \"v\") (w word))");
    SexpRef r = p.top();
    ParseStorage* st = p.doc.storage.get();
    // Child 0 is the head r, so child 1 is the quoted string, returned with its escape decoded.
    EXPECT_EQ(sexp_optional_string(sexp_nth_child(r, 1)), "s\n");
    EXPECT_EQ(sexp_optional_string(sexp_nth_child(r, 2)), "atom");
    EXPECT_EQ(sexp_optional_string(sexp_nth_child(r, 3)), std::nullopt);
    EXPECT_EQ(sexp_optional_string(st, sexp_nth_child(r, 1).index), "s\n");
    EXPECT_EQ(sexp_optional_string(SexpRef{}), std::nullopt);
    EXPECT_EQ(sexp_string_at_key(r, "k"), "v");
    EXPECT_EQ(sexp_string_at_key(r, "w"), "word");
    // The row l exists but has no value; that gives the same absent result as a list would.
    EXPECT_EQ(sexp_string_at_key(r, "l"), std::nullopt);
    EXPECT_EQ(sexp_string_at_key(st, r.index, "k"), "v");
}

// ---- family 3 -----------------------------------------------------------------------------

TEST(SexpReadNumber, Rules)
{
    struct Case {
        std::string text;
        bool ok;
        std::int64_t value;
        std::string error;
    };
    // The prefix picks the base, with a lone leading zero meaning octal: 010 is 8, and 08 stops
    // after the 0 because 8 is no octal digit. Numbers past 64 bits are clamped to the nearest end
    // and still count as success.
    const Case cases[] = {
        {"0x10", true, 16, ""},
        {"0X1f", true, 31, ""},
        {"010", true, 8, ""},
        {"-0b101", true, -5, ""},
        {"0B11", true, 3, ""},
        {"42", true, 42, ""},
        {"+42", true, 42, ""},
        {"-42", true, -42, ""},
        {"0", true, 0, ""},
        {"-0", true, 0, ""},
        {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max(), ""},
        {"9223372036854775808", true, std::numeric_limits<std::int64_t>::max(), ""},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min(), ""},
        {"-99999999999999999999999", true, std::numeric_limits<std::int64_t>::min(), ""},
        {"0xFFFFFFFFFFFFFFFFFF", true, std::numeric_limits<std::int64_t>::max(), ""},
        {"08", false, 0, "not a number: 08"},
        {"12ab", false, 12, "not a number: 12ab"},
        {"1.5", false, 1, "not a number: 1.5"},
        {"0x", false, 0, "not a number: 0x"},
        {"0b2", false, 0, "not a number: 0b2"},
        {"-", false, 0, "not a number: -"},
        {"abc", false, 0, "not a number: abc"},
        {"\"5\"", false, -1, "expected a number"},
        {"(5)", false, -1, "expected a number"},
    };
    for (const Case& c : cases) {
        One o = one(c.text);
        std::string error;
        // The start value -1 shows whether the reader wrote anything. For 12ab it fails but leaves
        // the 12 read so far, while for a string or a list it fails before writing and -1 remains.
        // Callers must go by the return value, not by the output.
        std::int64_t out = -1;
        EXPECT_EQ(sexp_read_number(error, o.value(), out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    std::int64_t out = 0;
    EXPECT_FALSE(sexp_read_number(error, SexpRef{}, out));
    EXPECT_EQ(error, "expected a number");
    // The first error survives.
    error = "earlier";
    One bad = one("08");
    EXPECT_FALSE(sexp_read_number(error, bad.value(), out));
    EXPECT_EQ(error, "earlier");
    // Success leaves the text alone.
    One good = one("7");
    EXPECT_TRUE(sexp_read_number(error, good.value(), out));
    EXPECT_EQ(error, "earlier");
    EXPECT_EQ(out, 7);
}

TEST(SexpReadKeyedNumber, Rules)
{
    auto p = parse_ok("(s (a 5 6) (b) (c x) (d 0x12345) (e -1) (f \"1\"))");
    SexpRef s = p.top();
    std::string error;
    // 99 is in none of the rows, so finding it again after a failed read proves that the output
    // was left alone. In this the keyed reader differs from sexp_read_number, which writes the
    // digits it got.
    std::int16_t out = 99;
    EXPECT_TRUE(sexp_read_keyed_number(error, s, "a", out));
    EXPECT_EQ(out, 5);
    EXPECT_TRUE(sexp_read_keyed_number(error, s, "d", out));
    // 0x12345 needs 17 bits; the reader keeps the low 16 without reporting an error.
    EXPECT_EQ(out, 0x2345); // low 16 bits
    EXPECT_TRUE(sexp_read_keyed_number(error, s, "e", out));
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(error.empty());

    out = 99;
    EXPECT_FALSE(sexp_read_keyed_number(error, s, "missing", out));
    EXPECT_EQ(error, "missing (missing)");
    EXPECT_EQ(out, 99);
    // The text must be emptied between the cases, since a reader doesn't replace an earlier error
    // and the next check would see the old one.
    error.clear();
    EXPECT_FALSE(sexp_read_keyed_number(error, s, "b", out));
    // The row b is there but has no value, which is reported differently from a missing row.
    EXPECT_EQ(error, "expected a number");
    error.clear();
    EXPECT_FALSE(sexp_read_keyed_number(error, s, "c", out));
    EXPECT_EQ(error, "not a number: x");
    EXPECT_EQ(out, 99);
    error.clear();
    EXPECT_FALSE(sexp_read_keyed_number(error, s, "f", out));
    EXPECT_EQ(error, "expected a number");
    error = "first";
    EXPECT_FALSE(sexp_read_keyed_number(error, s, "missing", out));
    EXPECT_EQ(error, "first");
    error.clear();
    EXPECT_FALSE(sexp_read_keyed_number(error, SexpRef{}, "a", out));
    // An invalid handle has no rows, so the key is simply reported as missing.
    EXPECT_EQ(error, "missing (a)");
}

TEST(SexpReadKeyedNumbers, Rules)
{
    auto p = parse_ok("(s (two 1 2) (four 1 2 3 4) (three 7 x 9) (zero) (big 65537 -65536 0x8000))");
    SexpRef s = p.top();
    std::string error;
    std::int16_t v[3] = {0, 0, 0};

    // Asks for three numbers where the row has two. The last argument allows fewer, and the gap is
    // filled with the default -9.
    EXPECT_TRUE(sexp_read_keyed_numbers(error, s, "two", v, 3, -9, true));
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], -9);
    EXPECT_TRUE(error.empty());

    EXPECT_FALSE(sexp_read_keyed_numbers(error, s, "two", v, 3, -9, false));
    EXPECT_EQ(error, "(two) has 2 values");
    // Too many values are an error under either setting; the flag just excuses too few.
    for (bool allow : {true, false}) {
        error.clear();
        EXPECT_FALSE(sexp_read_keyed_numbers(error, s, "four", v, 3, 0, allow));
        EXPECT_EQ(error, "(four) has 4 values");
    }
    error.clear();
    EXPECT_FALSE(sexp_read_keyed_numbers(error, s, "nope", v, 3, 0, true));
    EXPECT_EQ(error, "missing (nope ...)");

    error.clear();
    // Filled with 5 to show how far the reader gets: for each place it first writes the default
    // and then reads, so a failure in the middle leaves a mix of new and old values.
    std::int16_t w[3] = {5, 5, 5};
    EXPECT_FALSE(sexp_read_keyed_numbers(error, s, "three", w, 3, 0, false));
    EXPECT_EQ(error, "not a number: x");
    EXPECT_EQ(w[0], 7); // read before the failure
    EXPECT_EQ(w[1], 0); // set to the default, then the read failed
    EXPECT_EQ(w[2], 5); // never reached

    error.clear();
    // Asking for no values is allowed with a null output, as nothing is written.
    EXPECT_TRUE(sexp_read_keyed_numbers(error, s, "zero", nullptr, 0, 0, false));
    EXPECT_TRUE(sexp_read_keyed_numbers(error, s, "zero", w, 2, 4, true));
    EXPECT_EQ(w[0], 4);
    EXPECT_EQ(w[1], 4);
    EXPECT_TRUE(sexp_read_keyed_numbers(error, s, "big", w, 3, 0, false));
    // Each number keeps its low 16 bits: 65537 is 65536 + 1 and gives 1, -65536 gives 0, and
    // 0x8000 becomes -32768.
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(w[2], std::numeric_limits<std::int16_t>::min());
    EXPECT_TRUE(error.empty());

    error = "kept";
    EXPECT_FALSE(sexp_read_keyed_numbers(error, s, "four", v, 3, 0, true));
    EXPECT_EQ(error, "kept");
}

// ---- family 4 --------------------------------------------------------------------------------

TEST(SexpNodeInt, Rules)
{
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    // This reader can't fail: it takes the leading number it can read, or 0, and keeps the low 32
    // bits. So 0x100000001 gives 1, 0xFFFFFFFF gives -1 and 12ab gives 12. Unlike the other
    // families it also reads the digits inside a string. A result of 0 doesn't tell a real zero
    // from a text that isn't a number.
    const Case cases[] = {
        {"0x7fffffff", 2147483647},
        {"0x100000001", 1},
        {"010", 8},
        {"08", 0},
        {"0x1f", 31},
        {"-0b101", -5},
        {"12ab", 12},
        {"-12", -12},
        {"abc", 0},
        {"\"42\"", 42},
        {"(5)", 0},
        {"0xFFFFFFFF", -1},
        {"4294967296", 0},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"0b", 0},
        {"0b1", 1},
        {"0xg", 0},
        {"+0x10", 16},
    };
    for (const Case& c : cases) {
        One o = one(c.text);
        EXPECT_EQ(sexp_node_int(o.value()), c.expected) << c.text;
        EXPECT_EQ(sexp_int_value_at(o.table(), "n", 0), c.expected) << c.text;
    }
    EXPECT_EQ(sexp_node_int(SexpRef{}), 0);
    auto p = parse_ok("(t (k 1 0x20 3))");
    // The last argument counts values after the key, from 0, so 1 picks 0x20, which is 32; a place
    // past the end gives 0.
    EXPECT_EQ(sexp_int_value_at(p.top(), "k", 1), 32);
    EXPECT_EQ(sexp_int_value_at(p.top(), "k", 2), 3);
    EXPECT_EQ(sexp_int_value_at(p.top(), "k", 3), 0);
    EXPECT_EQ(sexp_int_value_at(p.top(), "x", 0), 0);
}

// The readers take short plain numbers several bytes at a time when the buffer holds 8
// bytes from the number's start. Random short texts (signs, leading zeros, a byte that is
// not a digit, 1 to 11 characters), each once with bytes after it and once as the
// text's last atom, must read as the byte-by-byte rules say.
TEST(SexpIntReaders, ShortNumbersMatchTheirRulesWhereverTheyLie)
{
    // The extra zeros make leading zeros more frequent once the whole set is used. In about three
    // of four draws just the ten digits are used, so most texts stay close to plain numbers.
    const char alphabet[] = "0123456789000-+x.a ";
    std::mt19937 rng(23);
    for (int i = 0; i < 20000; ++i) {
        std::string t;
        const int length = 1 + static_cast<int>(rng() % 11);
        for (int c = 0; c < length; ++c)
            t += alphabet[rng() % (rng() % 4 == 0 ? sizeof alphabet - 1 : 10)];
        // A space would split the text into two atoms, so such texts are dropped.
        if (t.find(' ') != std::string::npos)
            continue;
        std::optional<std::int32_t> expected_int;
        if (sexp_is_integer_text(t)) {
            // At most 11 characters always fit a long long, so strtoll can't clamp here and the
            // range check after it is exact.
            const long long v = std::strtoll(t.c_str(), nullptr, 10);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max())
                expected_int = static_cast<std::int32_t>(v);
        }
        std::int64_t prefixed = 0;
        sexp_prefixed_int(t, prefixed);
        // The expected value is the low 32 bits of the prefix-aware result, taken through the
        // unsigned type to cut off the upper half.
        const auto expected_node = static_cast<std::int32_t>(static_cast<std::uint32_t>(prefixed));
        // The first text has plenty of bytes after the number. The second breaks off right behind
        // it and gets its two closing parentheses in the next line, so a one-digit number has just
        // 3 bytes from its start to the end of the buffer.
        for (const std::string& text : {"(r (n " + t + ") (pad 0123456789))", "(r (n " + t}) {
            const SexpDocument doc = sexp_parse_text(text + (text.back() == ')' ? "" : "))"));
            ASSERT_TRUE(doc.ok) << text;
            const SexpRef row = sexp_top_form(doc, 0);
            EXPECT_EQ(sexp_int_by_key(row, "n"), expected_int) << text;
            EXPECT_EQ(sexp_node_int(sexp_value_by_key(row, "n", 0)), expected_node) << text;
        }
    }
}

TEST(SexpPrefixedInt, Consumed)
{
    std::int64_t v = 0;
    // The return value is the number of characters used: 0, x, 1 and f, but not z.
    EXPECT_EQ(sexp_prefixed_int("0x1fz", v), 4u);
    EXPECT_EQ(v, 31);
    EXPECT_EQ(sexp_prefixed_int("", v), 0u);
    EXPECT_EQ(sexp_prefixed_int("-", v), 0u);
    // Without a digit after it the x isn't a prefix, so just the 0 is used, one character.
    EXPECT_EQ(sexp_prefixed_int("0x", v), 1u);
    EXPECT_EQ(v, 0);
    // Reading stops at the 2, which is no binary digit: four characters are used and 0b10 is 2.
    EXPECT_EQ(sexp_prefixed_int("0b102", v), 4u);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(sexp_prefixed_int("0777", v), 4u);
    EXPECT_EQ(v, 511);
    // The value is clamped, yet all 20 digits are used, so the caller finds the x as the next
    // character.
    EXPECT_EQ(sexp_prefixed_int("99999999999999999999x", v), 20u);
    EXPECT_EQ(v, std::numeric_limits<std::int64_t>::max());
}

// The last value that fits and the first that does not, in each base and sign: past the
// range a number saturates, and every digit is still consumed.
TEST(SexpPrefixedInt, RangeEdgesInEachBase)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // 63 binary ones are 2^63 - 1, the largest value that fits; a one followed by 63 zeros is
    // 2^63, the first that doesn't, though its negative is exactly the minimum.
    const std::string ones(63, '1');
    struct Case {
        std::string text;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"9223372036854775807", kMax},
        {"9223372036854775806", kMax - 1},
        {"9223372036854775808", kMax},
        {"9223372036854775810", kMax},
        {"-9223372036854775808", kMin},
        {"-9223372036854775807", kMin + 1},
        {"-9223372036854775809", kMin},
        {"0x7fffffffffffffff", kMax},
        {"0x8000000000000000", kMax},
        {"-0x8000000000000000", kMin},
        {"-0x8000000000000001", kMin},
        {"0777777777777777777777", kMax},
        {"01000000000000000000000", kMax},
        {"-01000000000000000000000", kMin},
        {"0b" + ones, kMax},
        {"0b1" + std::string(63, '0'), kMax},
        {"-0b1" + std::string(63, '0'), kMin},
        {"922337203685477580799", kMax},
    };
    for (const Case& c : cases) {
        std::int64_t v = 0;
        // Clamping must not stop the reading early, or the rest of a long number would be taken
        // for trailing text.
        EXPECT_EQ(sexp_prefixed_int(c.text, v), c.text.size()) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

TEST(SexpActorIndex, Names)
{
    // The order is the data: a name's position is the index expected for it, so the entries can't
    // be sorted or regrouped.
    const char* names[28] = {"yuki", "roy",  "tenka",  "siba", "dj",     "mil",    "maiko",
                             "mion", "namb", "suku",   "sagi", "lunch",  "pepper", "aturo",
                             "ed",   "glik", "naomi",  "nin",  "nin2",   "mask",   "mask2",
                             "miz",  "red",  "goggle", "mini", "salary", "otaku",  "board"};
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(actor_index_by_name(names[i]), i) << names[i];
    EXPECT_EQ(actor_index_by_name("pepper"), 12);
    EXPECT_EQ(actor_index_by_name("board"), 27);
    // A text that isn't one of the names is read as a leading decimal number.
    EXPECT_EQ(actor_index_by_name("3"), 3);
    // Names are matched with their case, and a text without a leading number gives 0. That is also
    // the index of the first name, so the result alone doesn't show that a name was unknown.
    EXPECT_EQ(actor_index_by_name("Pepper"), 0);
    EXPECT_EQ(actor_index_by_name("-4x"), -4);
    EXPECT_EQ(actor_index_by_name("+12"), 12);
    EXPECT_EQ(actor_index_by_name(""), 0);
    EXPECT_EQ(actor_index_by_name("nin3"), 0);
    // Numbers too large for 32 bits are clamped to the nearest limit, not cut to their low bits as
    // sexp_node_int does.
    EXPECT_EQ(actor_index_by_name("99999999999"), 2147483647);
    EXPECT_EQ(actor_index_by_name("-99999999999"), std::numeric_limits<std::int32_t>::min());
}

} // namespace
