#include "cook/readers/cook_numbers.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sexp/sexp_number_text.h"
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
    e.as_int = static_cast<std::int32_t>(std::strtol(text, nullptr, 0));
    e.as_uint = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
    e.as_float = std::strtof(text, nullptr);
    const long long decimal = std::strtoll(text, nullptr, 10);
    e.as_atom = static_cast<std::int32_t>(std::clamp<long long>(decimal, INT_MIN, INT_MAX));
    return e;
}

void expect_c_library_values(const Expected (&expected)[std::size(kAtoms)])
{
    for (std::size_t i = 0; i < std::size(kAtoms); ++i) {
        SCOPED_TRACE(kAtoms[i]);
        const bsexp::SexpDocument doc = bsexp::sexp_parse_text(std::string("(n ") + kAtoms[i] + ")");
        const bsexp::SexpRef atom = bsexp::sexp_nth_child(bsexp::sexp_top_form(doc, 0), 1);
        EXPECT_EQ(cook_int(atom), expected[i].as_int);
        EXPECT_EQ(cook_uint(atom), expected[i].as_uint);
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
    const bsexp::SexpRef missing = bsexp::sexp_nth_child(form, 9);
    EXPECT_EQ(cook_int(missing), 0);
    EXPECT_EQ(cook_uint(missing), 0u);
    EXPECT_EQ(cook_float(missing), 0.0f);
    EXPECT_EQ(read_int_atom(missing), -1);
}

// The float reader against the C library, and the integer readers against the general
// reader, over many generated spellings:
// the shortest forms, nine and seventeen digits, exponents, midpoints between floats,
// subnormals, hex words and values near the float range's ends.
std::vector<std::string> cook_numbers_generated_spellings()
{
    std::vector<std::string> out;
    char text[64];
    std::uint32_t state = 12345u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    for (int i = 0; i < 4000; ++i) {
        const std::uint32_t bits = next();
        float f = 0.0f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) {
            continue;
        }
        for (const char* format : {"%.9g", "%g", "%.17g", "%.3f"}) {
            std::snprintf(text, sizeof text, format, static_cast<double>(f));
            out.push_back(text);
        }
        // A double halfway between two neighbouring floats, and one just beside it.
        const double low = f, high = std::nextafter(f, std::numeric_limits<float>::infinity());
        std::snprintf(text, sizeof text, "%.17g", (low + high) / 2.0);
        out.push_back(text);
        std::snprintf(text, sizeof text, "%.20g", (low + high) / 2.0);
        out.push_back(text);
        const std::int32_t small = static_cast<std::int32_t>(bits % 200001u) - 100000;
        std::snprintf(text, sizeof text, "%d.%u", small / 100, bits % 1000u);
        out.push_back(text);
        std::snprintf(text, sizeof text, "%de%d", small, static_cast<int>(bits % 61u) - 30);
        out.push_back(text);
        std::snprintf(text, sizeof text, "0x%x", bits >> (bits % 29u));
        out.push_back(text);
        std::snprintf(text, sizeof text, "-0x%X", bits);
        out.push_back(text);
        std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(bits) >> (bits % 31u));
        out.push_back(text);
    }
    for (const char* text :
         {"0.5", "1e38", "3.4028235e38", "3.40282357e38", "1e39", "1.17549435e-38", "1e-38", "1e-45", "1e-46",
          "0e999", "0e-999", "1e999", "-0.0", "0.000", "16777217", "9007199254740993", "1234567890123456789",
          "1.e5", "1e+", "1e", ".e5", "-.5", "+.5", "5.", "0X1p3", "0x1.8p1", "1.5abc", "0.30000001192092896",
          "0.1000000014901161193847656250", "00012", "-007", "0x", "0xg", "+0x10", "1e0022", "4e-22", "4e22",
          "4e23", "4e-23",
          // Sixteen bytes after the sign (the most read at once) and more.
          "1234567890123456", "12345678901234.5", ".000000000000001", "-123456789.123456",
          "+0.99999999999999", "9999999999999999", "123456789012345.6", "0.0000000000000001", "1.2.3", "1..5",
          "..", "-.", "5.5.", "1-2", "-", "+"}) {
        out.push_back(text);
    }
    return out;
}

TEST(CookNumbers, GeneratedSpellingsReadAsTheCLibraryReadsThem)
{
    // One list of every spelling, each followed by the next and the last by a long tail
    // (the readers load eight bytes at a time where the buffer has room), and each
    // spelling alone at the end of a text of its own.
    const std::vector<std::string> spellings = cook_numbers_generated_spellings();
    std::string all = "(n";
    for (const std::string& text : spellings) {
        all += " " + text;
    }
    all += " 12345678901234567890.5e7)\n;; 0.1234567890123456789 0x123456789abcdef\n";
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(all);
    bsexp::SexpRef atom = bsexp::sexp_nth_child(bsexp::sexp_top_form(doc, 0), 1);
    for (std::size_t i = 0; i < spellings.size(); ++i, atom = bsexp::sexp_next_sibling(atom)) {
        const std::string& text = spellings[i];
        const bsexp::SexpDocument alone = bsexp::sexp_parse_text("(n " + text + ")");
        for (const bsexp::SexpRef node : {atom, bsexp::sexp_nth_child(bsexp::sexp_top_form(alone, 0), 1)}) {
            const Expected expected = c_library(text.c_str());
            const float expected_float = std::isfinite(expected.as_float) ? expected.as_float : 0.0f;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(cook_float(node)),
                      std::bit_cast<std::uint32_t>(expected_float))
                << text;
            // Beyond 64 bits the C library's unsigned reader saturates differently; the
            // general reader is the reference there.
            const std::int64_t general = leading_int_auto_base(text);
            ASSERT_EQ(cook_int(node), static_cast<std::int32_t>(general)) << text;
            ASSERT_EQ(cook_uint(node), static_cast<std::uint32_t>(general)) << text;
        }
    }
}

std::vector<std::uint32_t> cook_numbers_float_bits(const std::vector<float>& values)
{
    std::vector<std::uint32_t> bits;
    for (const float v : values) {
        bits.push_back(std::bit_cast<std::uint32_t>(v));
    }
    return bits;
}

TEST(CookNumbers, ListReadersReadEachElementAsTheElementReadersDo)
{
    // The list readers take most elements' bytes in place, a road of their own: every
    // spelling, quoted ones (one escaped), a nested list and the head word among them,
    // near the text's ends too, read both ways.
    std::vector<std::string> elements = cook_numbers_generated_spellings();
    elements.insert(elements.end(), {"\"7\"", "\"-2.5\\n\"", "(1 2)", "values", "-1", "0.5"});
    std::string text = "(values";
    for (const std::string& element : elements) {
        text += " " + element;
    }
    text += ")";
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(text);
    const bsexp::SexpRef list = bsexp::sexp_top_form(doc, 0);
    ASSERT_EQ(bsexp::sexp_child_count(list), elements.size() + 1);

    std::vector<std::int32_t> ints, expected_ints;
    std::vector<std::uint16_t> low16, expected_low16;
    std::vector<float> floats, expected_floats, expected_row;
    for (bsexp::SexpRef node = bsexp::sexp_second_child(list); bsexp::sexp_node_valid(node);
         node = bsexp::sexp_next_sibling(node)) {
        expected_ints.push_back(cook_int(node));
        expected_row.push_back(cook_float(node));
        if (!bsexp::sexp_is_list(node) && !bsexp::sexp_symbol_equals(node, "values")) {
            expected_low16.push_back(static_cast<std::uint16_t>(cook_int(node)));
            expected_floats.push_back(cook_float(node));
        }
    }
    expected_row.push_back(0.0f); // past the last element
    cook_append_ints(list, ints);
    cook_append_low16(list, "values", low16);
    cook_append_floats(list, "values", floats);
    std::vector<float> row(expected_row.size(), 1.0f);
    cook_floats(bsexp::sexp_second_child(list), row.data(), row.size());
    EXPECT_EQ(ints, expected_ints);
    EXPECT_EQ(low16, expected_low16);
    EXPECT_EQ(cook_numbers_float_bits(floats), cook_numbers_float_bits(expected_floats));
    EXPECT_EQ(cook_numbers_float_bits(row), cook_numbers_float_bits(expected_row));
}

} // namespace
