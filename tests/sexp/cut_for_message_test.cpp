/*
 * Checks that text of up to 80 bytes is quoted whole, and that longer text is cut to its first 80
 * with three dots added.
 */
#include "sexp/cut_for_message.h"

#include <gtest/gtest.h>

#include <string>

using namespace bsexp;

namespace {

TEST(CutForMessage, LongTextIsCutAtEightyBytes)
{
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"", ""},
        {"word", "word"},
        {std::string(80, 'a'), std::string(80, 'a')},
        {std::string(81, 'a'), std::string(80, 'a') + "..."},
        {std::string(10000000, 'b'), std::string(80, 'b') + "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cut_for_message(c.text), c.quoted) << c.text.size();
}

} // namespace
