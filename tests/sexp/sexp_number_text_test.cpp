#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "sexp/sexp_number_text.h"

namespace {

// The auto-base reader against strtoll with base 0, which has the same prefixes and
// saturates the same way: random spellings in each base, short and past the 64-bit
// range (where the digit loop switches from unchecked to checked), with bytes after.
TEST(LeadingIntAutoBase, ReadsAsStrtollWithBaseZero)
{
    const char* const starts[] = {"", "-", "+", "0", "-0", "0x", "-0X", "+0x"};
    const char tails[] = "0123456789abcdefABCDEFgx.-";
    // The last values that fit and the first that don't, in each base and sign.
    std::vector<std::string> texts = {
        "9223372036854775807",     "9223372036854775808",      "-9223372036854775808",
        "-9223372036854775809",    "0x7fffffffffffffff",       "0x8000000000000000",
        "-0x8000000000000000",     "-0x8000000000000001",      "0777777777777777777777",
        "01000000000000000000000", "-01000000000000000000000", "-01000000000000000000001"};
    std::mt19937 rng(5);
    for (int i = 0; i < 30000; ++i) {
        std::string text = starts[rng() % 8];
        const int digits = static_cast<int>(rng() % 26);
        for (int d = 0; d < digits; ++d)
            text += tails[rng() % (rng() % 8 == 0 ? sizeof tails - 1 : 10)];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        errno = 0;
        char* end = nullptr;
        const long long expected = std::strtoll(text.c_str(), &end, 0);
        std::size_t used = 99;
        EXPECT_EQ(leading_int_auto_base(text, used), expected) << text;
        EXPECT_EQ(used, static_cast<std::size_t>(end - text.c_str())) << text;
    }
}

} // namespace
