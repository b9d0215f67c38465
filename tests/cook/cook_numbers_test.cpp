/*
 * Checks that the cook's number readers give what the C library's readers give in the C locale,
 * whatever locale is active. Expected values are computed at run time by `c_library`, and
 * `expect_c_library_values` then parses each atom in a small form and compares four readers with
 * them. The last test covers the inputs where the readers go their own way or have no text to
 * read.
 */
#include "cook/cook_numbers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "support/comma_decimal_locale.h"

namespace {

// Every spelling the extraction writes, and a few it does not.
const char* const kAtoms[] = {
    "0",           "12",          "-12",
    "+7",          "0x10",        "-0x10",
    "010",         "08",          "0x",
    "12ab",        "abc",         "0xffffffff",
    "4294967295",  "-1",          "2147483648",
    "1.5",         "-0.25",       "1e+10",
    "0.100000001", "-0",          "1234.56775",
    "120",         "0xe000",      "1e-05",
    ".5",          "-2147483648", "99999999999999999999",
};

// One result per reader: the first three follow strtol, strtoul and strtof, the last a decimal
// reading with clamping.
struct Expected {
    std::int32_t as_int;
    std::uint32_t as_uint;
    float as_float;
    std::int32_t as_atom;
};

// What the C library's readers give in the C locale.
Expected c_library(const char* text)
{
    Expected e{};
    // Base 0 takes the base from the prefix: "0x10" is 16, "010" is 8, and "08" is 0 because 8 is
    // no octal digit. The cast keeps the low 32 bits, so results beyond that range depend on the
    // width of long.
    e.as_int = static_cast<std::int32_t>(std::strtol(text, nullptr, 0));
    e.as_uint = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
    e.as_float = std::strtof(text, nullptr);
    // Base 10 ignores prefixes: "010" is 10 and "0x10" stops at 0. Values beyond int are clamped,
    // so "4294967295" becomes 2147483647 and does not wrap to -1.
    const long long decimal = std::strtoll(text, nullptr, 10);
    e.as_atom = static_cast<std::int32_t>(std::clamp<long long>(decimal, INT_MIN, INT_MAX));
    return e;
}

// The array reference fixes the length, so each expected value lines up with its atom.
void expect_c_library_values(const Expected (&expected)[std::size(kAtoms)])
{
    for (std::size_t i = 0; i < std::size(kAtoms); ++i) {
        SCOPED_TRACE(kAtoms[i]);
        const bsexp::SexpDocument doc = bsexp::sexp_parse_text(std::string("(n ") + kAtoms[i] + ")");
        const bsexp::SexpRef atom = bsexp::sexp_nth_child(bsexp::sexp_top_form(doc, 0), 1);
        EXPECT_EQ(cook_int(atom), expected[i].as_int);
        EXPECT_EQ(cook_uint(atom), expected[i].as_uint);
        // Compared without tolerance, so a reader that rounds differently in the last bit fails.
        EXPECT_EQ(cook_float(atom), expected[i].as_float);
        EXPECT_EQ(read_int_atom(atom), expected[i].as_atom);
    }
}

TEST(CookNumbers, ReadAsTheCLibraryReadsInTheCLocale)
{
    Expected expected[std::size(kAtoms)];
    for (std::size_t i = 0; i < std::size(kAtoms); ++i) {
        expected[i] = c_library(kAtoms[i]);
    }
    expect_c_library_values(expected);
}

TEST(CookNumbers, TheSameUnderACommaDecimalLocale)
{
    // Must be filled before the locale changes: afterwards strtof would stop at the point and read
    // "1.5" as 1.
    Expected expected[std::size(kAtoms)];
    for (std::size_t i = 0; i < std::size(kAtoms); ++i) {
        expected[i] = c_library(kAtoms[i]);
    }
    qt_test::CommaDecimalLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no comma-decimal locale";
    }
    EXPECT_NE(std::strtof("1.5", nullptr), 1.5f); // the locale does reach the C library
    expect_c_library_values(expected);
}

// strtof accepts inf and nan, but `cook_float` must give 0 for them, so these words cannot stand
// among the atoms compared with the C library.
TEST(CookNumbers, InfinityNanMissingNodesAndLists)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text("(n inf nan -infinity (1 2) \"7\")");
    const bsexp::SexpRef form = bsexp::sexp_top_form(doc, 0);
    for (std::uint32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(cook_float(bsexp::sexp_nth_child(form, i)), 0.0f) << i;
    }
    const bsexp::SexpRef list = bsexp::sexp_nth_child(form, 4);
    EXPECT_EQ(cook_int(list), 0);
    EXPECT_EQ(read_int_atom(list), 0);
    EXPECT_EQ(cook_int(bsexp::sexp_nth_child(form, 5)), 7); // a quoted number reads as its text
    // The form ends at child 5, so child 9 does not exist. `read_int_atom` tells this case apart
    // with -1, while a list gives 0.
    const bsexp::SexpRef missing = bsexp::sexp_nth_child(form, 9);
    EXPECT_EQ(cook_int(missing), 0);
    EXPECT_EQ(cook_uint(missing), 0u);
    EXPECT_EQ(cook_float(missing), 0.0f);
    EXPECT_EQ(read_int_atom(missing), -1);
}

} // namespace
