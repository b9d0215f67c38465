/*
 * Checks ascii_to_fullwidth byte for byte against a Python model: each text goes to the model as
 * one line of hex, and the answers come back in the same order.
 */
#include "frontend/fullwidth_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "text_model_run.h"

namespace {

std::string hex_of(const std::string& bytes)
{
    std::string out;
    char two[3];
    for (const char c : bytes) {
        // Where char is signed, 0x80 without the cast would be widened by its sign and print as
        // ffffff80.
        std::snprintf(two, sizeof two, "%02x", unsigned(static_cast<unsigned char>(c)));
        out += two;
    }
    return out;
}

// Against Python's chr(ord(c) + 0xFEE0), with NFKC turning the printable ones back.
TEST(AsciiToFullwidth, MatchesThePythonModel)
{
    std::string every;
    for (int b = 1; b < 256; ++b)
        every += char(b);
    const std::vector<std::string> texts = {"State 0x7 unused_battle",
                                            "is not ported yet.",
                                            "Any button goes on to 0x28.",
                                            "~!",
                                            " ",
                                            "\x80\xff",
                                            "tab\there",
                                            every};
    std::vector<std::string> lines;
    for (const std::string& text : texts)
        lines.push_back("fullwidth " + hex_of(text));
    const std::vector<std::string> model = frontend_test::text_model(lines);
    ASSERT_EQ(model.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string got = ascii_to_fullwidth(texts[i]);
        EXPECT_EQ(hex_of(got) + (i < 5 ? " ok" : " -"), model[i]) << hex_of(texts[i]);
    }
    EXPECT_EQ(ascii_to_fullwidth(""), "");
    // 'A' is 0x41 and becomes U+FF21, while the space becomes U+3000 and not the U+FF00 that the
    // offset alone would give.
    EXPECT_EQ(ascii_to_fullwidth("A "), "\xEF\xBC\xA1\xE3\x80\x80");
}

} // namespace
