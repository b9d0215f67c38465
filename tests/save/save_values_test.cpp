/*
 * Feeds short texts through the parser and checks what the save readers return, store and report
 * for them. A test parses its text into a Form, passes the form's ref to a reader with an error
 * string and a destination, then compares all three with a table, a literal or the C library's own
 * answer. Many destinations start with a value that no correct read would give, which shows
 * whether a failing reader wrote to them. The error string carries state from call to call,
 * because a message once set is kept, so reads whose messages are compared separately need
 * separate strings.
 */
#include "save/save_values.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "support/libc_numbers.h"

namespace {

// The first top-level form of a text.
struct Form {
    // The parsed document is kept as a member and ref() asks it again on each call, so the tests
    // hold a named Form for as long as they read from it.
    explicit Form(const std::string& text) : doc(bsexp::sexp_parse_text(text)) {}
    bsexp::SexpRef ref() const { return bsexp::sexp_top_form(doc, 0); }
    bsexp::SexpDocument doc;
};

// The same text goes to readers of three widths, and a value too large for the destination is cut
// rather than refused. 300 is 0x12C, so the 8-bit readers keep 0x2C, which is 44; 70000 is 0x11170
// and leaves 0x70, which is 112; 4294967297 is 2^32 + 1 and leaves 1 even in 32 bits. -1 has all
// bits set, so the unsigned reader gives 255.
TEST(SaveValues, NumbersKeepTheirLowBits)
{
    const struct {
        const char* text;
        bool ok;
        std::int32_t i32;
        std::int8_t i8;
        std::uint8_t u8;
        const char* message;
    } cases[] = {
        {"(f (k 0x10))", true, 16, 16, 16, ""},
        {"(f (k 010))", true, 8, 8, 8, ""},
        {"(f (k -0x1))", true, -1, -1, 255, ""},
        {"(f (k 300))", true, 300, 44, 44, ""},
        {"(f (k 70000))", true, 70000, 112, 112, ""},
        {"(f (k 4294967297))", true, 1, 1, 1, ""},
        {"(f (k \"1\"))", false, 0, 0, 0, "expected a number"},
        {"(f (k 1x))", false, 0, 0, 0, "not a number: 1x"},
        {"(f (k))", false, 0, 0, 0, "expected a number"},
        {"(f (j 1))", false, 0, 0, 0, "missing (k)"},
    };
    for (const auto& c : cases) {
        const Form form(c.text);
        // One string per reader: with a shared one, the message of the first failure would stay
        // and hide what the other two report.
        std::string e32, e8, eu8;
        std::int32_t i32 = 0;
        std::int8_t i8 = 0;
        std::uint8_t u8 = 0;
        EXPECT_EQ(read_keyed_i32(e32, form.ref(), "k", i32), c.ok) << c.text;
        EXPECT_EQ(read_keyed_i8(e8, form.ref(), "k", i8), c.ok) << c.text;
        EXPECT_EQ(read_keyed_u8(eu8, form.ref(), "k", u8), c.ok) << c.text;
        EXPECT_EQ(e32, c.message) << c.text;
        EXPECT_EQ(e8, c.message) << c.text;
        EXPECT_EQ(eu8, c.message) << c.text;
        EXPECT_EQ(i32, c.i32) << c.text;
        EXPECT_EQ(i8, c.i8) << c.text;
        EXPECT_EQ(u8, c.u8) << c.text;
    }
}

// The stored values against glibc's strtoll of the same spelling, and their low bits.
TEST(SaveValues, NumbersAgreeWithStrtoll)
{
    // The spellings cover hex, octal, signs and both ends of the 64-bit range. The twenty nines
    // lie beyond it, where strtoll stops at INT64_MAX, so their low 32 bits read as -1.
    // -2147483649 is one below the 32-bit minimum and its low 32 bits are 0x7FFFFFFF, a positive
    // number.
    const std::vector<std::string> spellings = {"0x10",
                                                "010",
                                                "-0x1",
                                                "300",
                                                "70000",
                                                "+12",
                                                "-0",
                                                "0",
                                                "9223372036854775807",
                                                "-9223372036854775808",
                                                "99999999999999999999",
                                                "0xFFFFFFFF",
                                                "-2147483649"};
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(spellings);
    ASSERT_EQ(libc.size(), spellings.size());
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        // strtoll must have used the whole spelling; otherwise its value would belong to a prefix
        // and prove nothing about the reader.
        ASSERT_EQ(libc[i].strtoll_used, spellings[i].size()) << spellings[i];
        const Form form("(f (k " + spellings[i] + "))");
        std::string error;
        std::int64_t wide = 0;
        std::int32_t narrow = 0;
        std::int8_t byte = 0;
        ASSERT_TRUE(read_keyed_numbers64(error, form.ref(), "k", &wide, 1, 0, true)) << spellings[i];
        ASSERT_TRUE(read_keyed_i32(error, form.ref(), "k", narrow)) << spellings[i];
        ASSERT_TRUE(read_keyed_i8(error, form.ref(), "k", byte)) << spellings[i];
        EXPECT_EQ(wide, libc[i].strtoll) << spellings[i];
        // The cast goes through the unsigned type to take the low bits of a negative number too;
        // the same is done for the byte below.
        EXPECT_EQ(narrow, static_cast<std::int32_t>(static_cast<std::uint64_t>(libc[i].strtoll)))
            << spellings[i];
        EXPECT_EQ(byte, static_cast<std::int8_t>(static_cast<std::uint64_t>(libc[i].strtoll)))
            << spellings[i];
    }
}

TEST(SaveValues, FlagsAreTheBareWordsTrueAndFalse)
{
    const struct {
        const char* text;
        bool ok;
        std::uint8_t value;
    } cases[] = {{"(f (b true))", true, 1},      {"(f (b false))", true, 0}, {"(f (b 1))", false, 7},
                 {"(f (b \"true\"))", false, 7}, {"(f (b TRUE))", false, 7}, {"(f)", false, 7}};
    for (const auto& c : cases) {
        const Form form(c.text);
        std::string error;
        // 7 is neither flag value, so finding it afterwards shows that a refused word left the
        // destination alone. A number, a quoted word, another letter case and an absent key all
        // count as the same failure.
        std::uint8_t value = 7;
        EXPECT_EQ(read_keyed_bool(error, form.ref(), "b", value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(error, c.ok ? "" : "missing (b true|false)") << c.text;
    }
}

// The number of values is checked before anything is stored: (arm 4) with two exact places leaves
// 9, 9. Too many values fail even when the count need not be exact, while too few are then filled
// up with -1. A bad value in the middle stops the read part way: (arm 1 x 3) leaves 1, then the
// fill value in the place of x, then the untouched 9. A caller therefore can't count on an
// unchanged list after a failure.
TEST(SaveValues, TheListRule)
{
    const struct {
        const char* text;
        std::size_t count;
        bool exact;
        bool ok;
        std::vector<std::int32_t> stored;
        const char* message;
    } cases[] = {
        {"(f (arm 4))", 2, true, false, {9, 9}, "(arm) has 1 values"},
        {"(f (arm 4 5))", 2, true, true, {4, 5}, ""},
        {"(f (arm 4 5 6))", 2, false, false, {9, 9}, "(arm) has 3 values"},
        {"(f (arm))", 3, false, true, {-1, -1, -1}, ""},
        {"(f (arm 1 x 3))", 3, false, false, {1, -1, 9}, "not a number: x"},
        {"(f (other 1))", 1, false, false, {9}, "missing (arm ...)"},
    };
    for (const auto& c : cases) {
        const Form form(c.text);
        std::string error;
        // The 9 differs from the fill value -1, so places never reached can be told from places
        // filled.
        std::vector<std::int32_t> values(c.count, 9);
        EXPECT_EQ(read_keyed_i32_list(error, form.ref(), "arm", values.data(), c.count, -1, c.exact), c.ok)
            << c.text;
        EXPECT_EQ(values, c.stored) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
    // The option list of a garage: no exact count, ten -1 values for an empty list.
    const Form option("(g (option))");
    std::string error;
    // The bytes start at 0, so finding 0xFF in all ten shows that the reader filled them for the
    // empty list.
    std::uint8_t bytes[10] = {};
    EXPECT_TRUE(read_keyed_u8_list(error, option.ref(), "option", bytes, 10, 0xFF, false));
    for (const std::uint8_t b : bytes)
        EXPECT_EQ(b, 0xFF);
    std::int64_t wide[5] = {};
    const Form values("(p (destruction-value 1 -2 0x7fffffffffffffff 4 5))");
    EXPECT_TRUE(read_keyed_numbers64(error, values.ref(), "destruction-value", wide, 5, 0, true));
    // The third value needs 63 bits, so a detour through a 32-bit number would show here.
    EXPECT_EQ(wide[2], INT64_MAX);
    // Both reads above shared this string, and success must leave it empty.
    EXPECT_EQ(error, "");
}

// Up to nine codes are taken, and a shorter list is filled up with -1, so (name) alone is a valid
// empty name. Codes keep their low 16 bits: 70000 is 0x11170, which leaves 0x1170, or 4464. Ten
// codes are refused before any is stored, as the untouched 5s show.
TEST(SaveValues, NameCodes)
{
    const struct {
        const char* text;
        bool ok;
        std::array<std::int16_t, 9> codes;
        const char* message;
    } cases[] = {
        {"(g (name))", true, {-1, -1, -1, -1, -1, -1, -1, -1, -1}, ""},
        {"(g (name 1 2 70000))", true, {1, 2, 4464, -1, -1, -1, -1, -1, -1}, ""},
        {"(g (name 1 2 3 4 5 6 7 8 9))", true, {1, 2, 3, 4, 5, 6, 7, 8, 9}, ""},
        {"(g (name 1 2 3 4 5 6 7 8 9 10))", false, {5, 5, 5, 5, 5, 5, 5, 5, 5}, "(name) has 10 values"},
        {"(g)", false, {5, 5, 5, 5, 5, 5, 5, 5, 5}, "missing (name ...)"},
    };
    for (const auto& c : cases) {
        const Form form(c.text);
        std::string error;
        std::array<std::int16_t, 9> codes;
        codes.fill(5);
        EXPECT_EQ(read_name_codes(error, form.ref(), codes.data()), c.ok) << c.text;
        EXPECT_EQ(codes, c.codes) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

// A bare index stands for the value 1 and a pair gives index and value, with the value cut to 8
// bits: (5 300) stores 44. Indices run from 0 to 56 for this table of 57, so both 60 and -1 are
// refused.
TEST(SaveValues, OwnedTables)
{
    const struct {
        const char* text;
        bool ok;
        std::vector<std::pair<int, int>> set; // entries that are not 0
        const char* message;
    } cases[] = {
        {"(g (colors-owned 0 (5 3)))", true, {{0, 1}, {5, 3}}, ""},
        {"(g (colors-owned (5 300)))", true, {{5, 44}}, ""},
        {"(g (colors-owned))", true, {}, ""},
        {"(g (colors-owned 60))", false, {}, "colors-owned 60 out of range"},
        {"(g (colors-owned (-1 2)))", false, {}, "colors-owned -1 out of range"},
        {"(g)", false, {}, "missing (colors-owned)"},
    };
    for (const auto& c : cases) {
        const Form form(c.text);
        std::string error;
        std::array<std::uint8_t, 57> table;
        // Starting from 9 proves that a successful read also clears the entries its text doesn't
        // list.
        table.fill(9);
        EXPECT_EQ(read_owned_table(error, form.ref(), "colors-owned", table.data(), table.size()), c.ok)
            << c.text;
        EXPECT_EQ(error, c.message) << c.text;
        // For a refused text only the result and the message are settled here; the table's
        // contents are left open.
        if (!c.ok)
            continue;
        std::array<std::uint8_t, 57> want{};
        for (const auto& [i, v] : c.set)
            want[std::size_t(i)] = std::uint8_t(v);
        EXPECT_EQ(table, want) << c.text;
    }
    std::string error;
    EXPECT_FALSE(check_index(error, -1, 255, "item"));
    EXPECT_EQ(error, "item -1 out of range");
}

TEST(SaveValues, WordsThenStrtolOfTheWholeText)
{
    static constexpr std::string_view kWords[2] = {"standard", "preferred"};
    // These are in the same order as the cases below, because the loop uses one index for both. 1x
    // and 0x begin with a number but have text left over, and a number counts only if it takes up
    // the whole text.
    const std::vector<std::string> spellings = {"0x7", "-3", "010", "+5", "0b1", "1x", "wheel", "0x"};
    const std::vector<qt_test::LibcNumber> libc = qt_test::libc_numbers(spellings);
    ASSERT_EQ(libc.size(), spellings.size());
    const struct {
        std::string text;
        bool ok;
    } cases[] = {{"0x7", true},  {"-3", true},  {"010", true},    {"+5", true},
                 {"0b1", false}, {"1x", false}, {"wheel", false}, {"0x", false}};
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        const Form form("(b (w " + cases[i].text + "))");
        std::string error;
        // -99 is neither a word's index nor one of the spelled numbers, so the second table can
        // show that a failure stores nothing.
        std::int32_t value = -99;
        EXPECT_EQ(read_word_of_two(error, bsexp::sexp_value_by_key(form.ref(), "w", 0), kWords, value),
                  cases[i].ok)
            << cases[i].text;
        if (cases[i].ok)
            EXPECT_EQ(value, libc[i].strtol) << cases[i].text;
        else
            EXPECT_EQ(error, "unknown word: " + cases[i].text);
    }
    // A word gives its index in kWords, quoted or bare, but its letter case must match. A nested
    // list and a missing value both have no word to show, so their message ends after the colon.
    const struct {
        const char* text;
        bool ok;
        std::int32_t value;
        const char* message;
    } words[] = {
        {"(b (w standard))", true, 0, ""},
        {"(b (w preferred))", true, 1, ""},
        {"(b (w \"preferred\"))", true, 1, ""},
        {"(b (w Standard))", false, -99, "unknown word: Standard"},
        {"(b (w (1)))", false, -99, "unknown word: "},
        {"(b (w))", false, -99, "unknown word: "},
    };
    for (const auto& c : words) {
        const Form form(c.text);
        std::string error;
        std::int32_t value = -99;
        EXPECT_EQ(read_word_of_two(error, bsexp::sexp_value_by_key(form.ref(), "w", 0), kWords, value), c.ok)
            << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
    static constexpr std::string_view kStates[3] = {"none", "bought", "heard"};
    const Form heard("(s (w heard))");
    std::string error;
    std::int32_t value = 0;
    EXPECT_TRUE(read_word_of_three(error, bsexp::sexp_value_by_key(heard.ref(), "w", 0), kStates, value));
    EXPECT_EQ(value, 2);
}

// Three failures share one string and only the first message survives, which points at the
// original cause. The last read succeeds although the string is no longer empty, so success has to
// be judged by the return value and not by the text.
TEST(SaveValues, TheFirstFailureKeepsItsMessage)
{
    const Form form("(f (a x) (b 1))");
    std::string error;
    std::int32_t value = 0;
    EXPECT_FALSE(read_keyed_i32(error, form.ref(), "a", value));
    EXPECT_FALSE(read_keyed_i32(error, form.ref(), "missing", value));
    EXPECT_FALSE(check_index(error, 9, 3, "queue"));
    EXPECT_EQ(error, "not a number: x");
    EXPECT_TRUE(read_keyed_i32(error, form.ref(), "b", value));
    EXPECT_EQ(value, 1);
}

} // namespace
