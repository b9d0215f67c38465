#include "base/glyph_codes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(GlyphCodes, CharactersToGlyphs)
{
    const std::map<std::uint32_t, std::int32_t> glyphs = {
        {'A', 1}, {0xC1, 2}, {0x3042, 3}, {0x1F600, 4}, {'Z', 0xFFFF}};
    struct Case {
        std::string text;
        std::vector<int16_t> codes;
    };
    const Case cases[] = {
        {"", {}},
        {"A\nA", {1, -2, 1}},
        {"Aq", {1, 0}},            // a character the font lacks gives glyph 0
        {"\xC3\x81", {2}},         // two-byte sequence
        {"\xC3\x41", {2}},         // the second byte counts whatever its form
        {"\xE3\x81\x82", {3}},     // three bytes
        {"\xF0\x9F\x98\x80", {4}}, // four bytes
        {"A\xE3\x81", {1, 2}},     // cut short: the bits gathered so far, 0xC1
        {"AZZ", {1}},              // trailing end codes are dropped
        {"ZA", {-1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glyph_codes(glyphs, c.text), c.codes) << c.text;
    }
}

} // namespace
