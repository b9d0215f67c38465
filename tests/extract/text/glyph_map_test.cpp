/*
 * Checks how build_glyph_map joins the font's three tables into one entry per glyph. font_xbe lays
 * the tables in a small executable, and each test bends the codes, names, widths or section list
 * before the build. Names from the font win until the first 0, CP932 supplies the characters after
 * that, and a glyph that gets none from either stops the build. Widths are optional in the sense
 * that a missing table reads as zeros, while a missing code table is an error.
 */
#include "extract/text/glyph_map.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/text/sjis_text.h"
#include "font_image.h"

namespace {

using text_test::decodable_codes;
using text_test::font_xbe;

TEST(BuildGlyphMap, NamedGlyphsThenCp932)
{
    // The three codes are left out here because they are set by hand below; otherwise one could
    // occur twice and upset the exact count of by_sjis.
    std::vector<std::uint16_t> codes = decodable_codes({0x82a0, 0x8140, 0x82a2});
    ASSERT_EQ(codes.size(), 2297u);
    codes[0] = 0x82a0;   // hiragana a, named "A": CP932 disagrees
    codes[1] = 0x8140;   // the ideographic space, named so: agrees
    codes[2] = 0x8100;   // CP932 has nothing, but the font names it: no failure
    codes[3] = 0x82a2;   // hiragana i, named U+00E9: two bytes
    codes[9] = codes[5]; // a shared code draws the lower glyph
    // The 0 ends the names, so four glyphs are named and glyph 4 is the first taken from CP932.
    const std::vector<std::uint16_t> named = {0x41, 0x3000, 0x3042, 0xe9, 0};
    const text_test::MemoryXbe image = font_xbe(codes, named, {});
    extract::GlyphMap map;
    // A stale count shows that the build sets it afresh.
    map.named_count = 99;
    std::string error;
    ASSERT_TRUE(extract::build_glyph_map(image.xbe, map, error)) << error;
    ASSERT_EQ(map.glyphs.size(), 2297u);
    EXPECT_EQ(map.named_count, 4);
    EXPECT_EQ(map.glyphs[0].text, "A");
    EXPECT_EQ(map.glyphs[1].text, "\xe3\x80\x80");
    EXPECT_EQ(map.glyphs[2].text, "\xe3\x81\x82");
    EXPECT_EQ(map.glyphs[3].text, "\xc3\xa9");
    for (int j = 0; j < 4; ++j)
        EXPECT_FALSE(map.glyphs[j].cp932) << j;
    // Glyph 1 agrees with CP932 and is absent; glyph 2 is listed because a code CP932 can't read
    // also counts as disagreeing.
    EXPECT_EQ(map.disagreeing, (std::vector<std::uint32_t>{0, 2, 3}));
    for (int j = 4; j < 2297; ++j) {
        EXPECT_TRUE(map.glyphs[j].cp932) << j;
        EXPECT_EQ(map.glyphs[j].text, extract::sjis_code_to_utf8(map.glyphs[j].sjis)) << j;
        EXPECT_EQ(map.glyphs[j].sjis, codes[j]) << j;
    }
    EXPECT_EQ(map.by_sjis.at(codes[5]), 5);
    EXPECT_EQ(map.by_sjis.at(0x82a0), 0);
    // 2297 glyphs less one, since glyphs 5 and 9 share a code.
    EXPECT_EQ(map.by_sjis.size(), 2296u);
}

TEST(BuildGlyphMap, NoNamesTakesEveryCharacterFromCp932)
{
    const std::vector<std::uint16_t> codes = decodable_codes();
    // The 0 comes first, so the 0x41 behind it must be ignored.
    const text_test::MemoryXbe image = font_xbe(codes, {0, 0x41}, {});
    extract::GlyphMap map;
    std::string error;
    ASSERT_TRUE(extract::build_glyph_map(image.xbe, map, error)) << error;
    EXPECT_EQ(map.named_count, 0);
    EXPECT_TRUE(map.disagreeing.empty());
    EXPECT_TRUE(map.glyphs[0].cp932);
    EXPECT_EQ(map.glyphs[0].text, "\xe3\x80\x80"); // 0x8140
}

TEST(BuildGlyphMap, WidthsAreSignedBytesForTheFirst388Glyphs)
{
    // The low byte of each word is left and the high byte is advance, both signed: 0xf612 gives
    // left 0x12 = 18 and advance 0xf6 = -10, and 0x0eff gives -1 and 14.
    std::vector<std::uint16_t> widths(388, 0x0c02);
    widths[0] = 0xf612;
    widths[1] = 0x0eff;
    widths[387] = 0x8080;
    const text_test::MemoryXbe image = font_xbe(decodable_codes(), {}, widths);
    extract::GlyphMap map;
    std::string error;
    ASSERT_TRUE(extract::build_glyph_map(image.xbe, map, error)) << error;
    EXPECT_EQ(map.glyphs[0].left, 18);
    EXPECT_EQ(map.glyphs[0].advance, -10);
    EXPECT_EQ(map.glyphs[1].left, -1);
    EXPECT_EQ(map.glyphs[1].advance, 14);
    EXPECT_EQ(map.glyphs[2].left, 2);
    EXPECT_EQ(map.glyphs[2].advance, 12);
    EXPECT_EQ(map.glyphs[387].left, -128);
    EXPECT_EQ(map.glyphs[387].advance, -128);
    // Past the table's 388 entries a glyph takes the full cell: left 0, advance 18.
    for (int j : {388, 1000, 2296}) {
        EXPECT_EQ(map.glyphs[j].left, 0) << j;
        EXPECT_EQ(map.glyphs[j].advance, 18) << j;
    }
}

TEST(BuildGlyphMap, UnmappedWidthsAreZero)
{
    text_test::MemoryXbe image = font_xbe(decodable_codes(), {}, {});
    // Only the table entry goes; the bytes stay, so the raw offset of .rdata still holds. Glyphs 0
    // to 387 then read widths of 0 instead of falling back to 18, which starts at glyph 388 as
    // before.
    image.xbe.sections.erase(image.xbe.sections.begin()); // the one holding the widths
    extract::GlyphMap map;
    std::string error;
    ASSERT_TRUE(extract::build_glyph_map(image.xbe, map, error)) << error;
    EXPECT_EQ(map.glyphs[0].advance, 0);
    EXPECT_EQ(map.glyphs[387].left, 0);
    EXPECT_EQ(map.glyphs[387].advance, 0);
    EXPECT_EQ(map.glyphs[388].advance, 18);
}

struct GlyphFailureCase {
    const char* what;
    std::size_t glyph; // given the code 0x8100; past the table for none
    bool unmapped;
    const char* error;
};

TEST(BuildGlyphMap, Failures)
{
    // Three glyphs are named in each case, so glyph 3 is the first that CP932 must decode. 9999 is
    // beyond the 2297 codes and changes none.
    const GlyphFailureCase cases[] = {
        {"code table in no section", 9999, true, "font_sjis_order is in no section"},
        {"an unnamed glyph nothing decodes", 2000, false, "glyph 2000 has no Unicode and no CP932 decoding"},
        {"the first unnamed glyph", 3, false, "glyph 3 has no Unicode and no CP932 decoding"},
    };
    for (const GlyphFailureCase& c : cases) {
        std::vector<std::uint16_t> codes = decodable_codes();
        if (c.glyph < codes.size())
            codes[c.glyph] = 0x8100;
        text_test::MemoryXbe image = font_xbe(codes, {0x41, 0x42, 0x43, 0}, {});
        // The last section is .rdata, which holds the code table.
        if (c.unmapped)
            image.xbe.sections.pop_back();
        extract::GlyphMap map;
        std::string error;
        EXPECT_FALSE(extract::build_glyph_map(image.xbe, map, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        // The missing code table is noticed before any glyph is made.
        if (c.unmapped) {
            EXPECT_TRUE(map.glyphs.empty()) << c.what;
        }
    }
}

} // namespace
