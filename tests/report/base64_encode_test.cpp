/*
 * Checks the Base64 encoder against fixed vectors and against Python's output for lengths 0 to
 * 1000.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "report/base64_encode.h"
#include "report_check_run.h"

namespace {

TEST(Base64Encode, TheStandardsVectors)
{
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(base64_encode(in), out) << in;
}

TEST(Base64Encode, EveryLengthAsPythonEncodesIt)
{
    constexpr int kLongest = 1000;
    std::istringstream expected(report_test::run_body_check("base64 " + std::to_string(kLongest)));
    std::string line;
    // The end is included, so 1001 lines are needed; a missing one stops the test at its length.
    for (int n = 0; n <= kLongest; ++n) {
        ASSERT_TRUE(std::getline(expected, line)) << n;
        std::string bytes;
        // The bytes must follow the same formula as the script's. It passes through all 256 values
        // before repeating: index 36 gives 255 and index 37 wraps to 6.
        for (int i = 0; i < n; ++i)
            bytes.push_back(char((i * 7 + 3) % 256));
        ASSERT_EQ(base64_encode(bytes), line) << n;
    }
}

} // namespace
