/*
 * Checks the way from stored glyph codes to readable text: reading a 0xFFFF-ended string from an
 * image, decoding its codes through a glyph map, flattening the result to one plain line and
 * naming it with an id. Tables of cases sit on the edges of each range. The last test closes the
 * loop by encoding random decoded texts with the talk compiler and expecting the same codes, so
 * the marker spellings here must stay in step with that compiler.
 */
#include "extract/text/event_text.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf8_code_point.h"
#include "extract/text/glyph_map.h"
#include "font_image.h"
#include "story/font_atlas.h"
#include "story/game_text.h"

namespace {

// Glyphs without text are left in between on purpose, and the last index, 2296, has one, so the
// tests can tell an empty glyph from a code past the map.
extract::GlyphMap event_test_map()
{
    extract::GlyphMap map;
    map.glyphs.resize(2297);
    map.glyphs[0].text = "a";
    map.glyphs[1].text = "\xe3\x81\x82";
    map.glyphs[2296].text = "z";
    return map;
}

struct CodeSpaceCase {
    std::uint16_t code;
    const char* text;
};

TEST(DecodeEventText, TableOfTheCodeSpace)
{
    // Read as signed 16-bit numbers, codes from 0 up are glyph indices and negative ones are
    // controls. An index past the map keeps its number, as in {glyph:2297}, and a control without
    // a name keeps its signed value: 0xffed is 65517 - 65536 = -19. Nothing is lost, so a text can
    // be turned back into codes.
    const CodeSpaceCase cases[] = {
        {0x0000, "a"},
        {0x0001, "\xe3\x81\x82"},
        {0x0002, ""}, // a glyph with no character
        {2296, "z"},
        {2297, "{glyph:2297}"},
        {0x7fff, "{glyph:32767}"},
        {0x8000, "{ctl:-32768}"},
        {0xffed, "{ctl:-19}"},
        {0xffee, "{c:ff256584}"},
        {0xffef, "{c:ffeeee66}"},
        {0xfff2, "{c:ff308080}"},
        {0xfff6, "{c:ff66eeee}"},
        {0xfff7, "{c}"},
        {0xfff8, "{speaker-b}"},
        {0xfff9, "{speaker-a}"},
        {0xfffa, "{chip}"},
        {0xfffb, "{player}"},
        {0xfffc, "{press}"},
        {0xfffd, "{mark-reset}"},
        {0xfffe, "\n"},
        {0xffff, "{ctl:-1}"},
    };
    const extract::GlyphMap map = event_test_map();
    for (const CodeSpaceCase& c : cases)
        EXPECT_EQ(extract::decode_event_text(map, {c.code}), c.text) << std::hex << c.code;
    EXPECT_EQ(extract::decode_event_text(map, {0x0000, 0xfffe, 0x0001}), "a\n\xe3\x81\x82");
    EXPECT_EQ(extract::decode_event_text(map, {}), "");
}

TEST(DecodeEventText, ColoursAreTheTalkCompilersPalette)
{
    // The two tables run in opposite directions: entry 0 of event_text_colours belongs to 0xfff6,
    // entry 0 of kGameTextPalette to kGameTextFirstColour.
    for (std::uint16_t code = kGameTextFirstColour; code <= 0xfff6; ++code)
        EXPECT_EQ(extract::event_text_colours[0xfff6 - code], kGameTextPalette[code - kGameTextFirstColour])
            << code;
}

TEST(DecodeEventText, GlyphRangeIsTheMapsSize)
{
    extract::GlyphMap small;
    small.glyphs.resize(3);
    // With three glyphs, code 3 is the first one outside and gets a marker, while code 2 is inside
    // but has no text and adds nothing.
    EXPECT_EQ(extract::decode_event_text(small, {3, 2}), "{glyph:3}");
}

struct FlattenCase {
    const char* what;
    std::string text;
    std::string flat;
};

TEST(FlattenEventText, TableOfTexts)
{
    // Full-width forms from U+FF01 to U+FF5E move down by 0xFEE0, so U+FF21 becomes 0x41, A. Their
    // neighbours U+FF00 and U+FF5F mark the edges and stay. A sequence cut short at the end of the
    // text must pass through byte for byte, without a read past the end.
    const FlattenCase cases[] = {
        {"full-width A", "\xef\xbc\xa1", "A"},
        {"full-width !", "\xef\xbc\x81", "!"},
        {"full-width ~", "\xef\xbd\x9e", "~"},
        {"U+FF5F stays", "\xef\xbd\x9f", "\xef\xbd\x9f"},
        {"U+FF00 stays", "\xef\xbc\x80", "\xef\xbc\x80"},
        {"ideographic space", "x\xe3\x80\x80y", "x y"},
        {"right quote", "it\xe2\x80\x99s", "it's"},
        {"two lines", "a\nb", "a / b"},
        {"a cut ideographic space", "a\xe3\x80", "a\xe3\x80"},
        {"a cut full-width form", "\xef\xbc", "\xef\xbc"},
        {"hiragana stays", "\xe3\x81\x82", "\xe3\x81\x82"},
        {"markers stay", "{player}{c:ff256584}", "{player}{c:ff256584}"},
    };
    for (const FlattenCase& c : cases)
        EXPECT_EQ(extract::flatten_event_text(c.text), c.flat) << c.what;
}

TEST(MakeTextId, NameDotNumber)
{
    EXPECT_EQ(extract::make_text_id("talk_1a", 12), "talk_1a.12");
    EXPECT_EQ(extract::make_text_id("s", -3), "s.-3");
    EXPECT_EQ(extract::make_text_id("bio_1de230", 0), "bio_1de230.0");
}

struct GlyphStringCase {
    const char* what;
    std::vector<std::uint16_t> stored; // from the section's start at 0x100000
    std::uint32_t address;
    std::size_t codes; // how many come back
};

TEST(XbeReadGlyphString, TableOfStrings)
{
    // The longest string accepted is 8191 codes and the end mark, 8192 words in all. One more code
    // gives an empty result, not a shortened string.
    std::vector<std::uint16_t> long_string(8191, 7);
    long_string.push_back(0xffff);
    std::vector<std::uint16_t> too_long(8192, 7);
    too_long.push_back(0xffff);
    const GlyphStringCase cases[] = {
        {"ended", {1, 2, 0xfffe, 3, 0xffff}, 0x100000, 4},
        {"ended at once", {0xffff}, 0x100000, 0},
        {"from the middle", {1, 2, 3, 0xffff}, 0x100002, 2},
        {"unmapped", {1, 0xffff}, 0x200000, 0},
        {"runs out of the section", {1, 2, 3}, 0x100000, 0},
        {"8191 codes", long_string, 0x100000, 8191},
        {"8192 codes", too_long, 0x100000, 0},
    };
    for (const GlyphStringCase& c : cases) {
        text_test::MemoryXbe image;
        // The section is exactly as long as the stored codes, so a case without an end mark meets
        // the section's end. Failure and an empty string both come back as no codes.
        image.add_section(".data", 0x100000, static_cast<std::uint32_t>(2 * c.stored.size()));
        for (std::size_t i = 0; i < c.stored.size(); ++i)
            image.put_u16(0x100000 + 2 * static_cast<std::uint32_t>(i), c.stored[i]);
        const std::vector<std::uint16_t> got = extract::xbe_read_glyph_string(image.xbe, c.address);
        ASSERT_EQ(got.size(), c.codes) << c.what;
        if (c.codes > 0) {
            // Turns the address back into an index: 0x100002 is 2 bytes in, so the first code must
            // be stored[1].
            EXPECT_EQ(got[0], c.stored[(c.address - 0x100000) / 2]) << c.what;
        }
    }
}

// The talk-script compiler reads the markers back: a decoded text, encoded through an
// atlas of the same map, gives the codes again.
TEST(DecodeEventText, TheTalkCompilerReadsItBack)
{
    std::vector<std::uint16_t> codes = text_test::decodable_codes();
    const std::vector<std::uint16_t> named = {0x41, 0x42, 0x7b, 0x0a, 0x41, 0x3042, 0};
    const text_test::MemoryXbe image = text_test::font_xbe(codes, named, {});
    extract::GlyphMap map;
    std::string error;
    ASSERT_TRUE(extract::build_glyph_map(image.xbe, map, error)) << error;

    FontAtlas atlas;
    std::map<std::uint32_t, int> uses;
    // Counts how many glyphs share a first code point; when two do, the text alone can't tell
    // which of them it came from.
    for (const extract::Glyph& glyph : map.glyphs)
        ++uses[utf8_first_code_point(glyph.text)];
    std::vector<std::uint16_t> usable;
    for (std::size_t k = 0; k < map.glyphs.size(); ++k) {
        const std::string& text = map.glyphs[k].text;
        const std::uint32_t cp = utf8_first_code_point(text);
        atlas.glyphs.emplace(cp, static_cast<std::int32_t>(k));
        std::size_t pos = 0;
        utf8_next_code_point(text, pos);
        // Keeps glyphs that can be read back to one code: a code point no other glyph uses, and no
        // further text after it. A brace would open a marker, and a line feed is read as the line
        // break code.
        if (uses[cp] == 1 && pos == text.size() && cp != '{' && cp != '\n')
            usable.push_back(static_cast<std::uint16_t>(k));
    }
    ASSERT_GT(usable.size(), 2000u);

    // The fixed seed and the plain remainders give the same codes on every platform, which the
    // standard's distributions would not promise, so a failing round can be repeated.
    std::mt19937 random(122);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint16_t> text;
        // From 0 to 29 codes, so the empty text is tried as well.
        const int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) {
            switch (random() % 5) {
            case 0:
                // Unnamed controls, 0x8000 to 0xffed.
                text.push_back(static_cast<std::uint16_t>(0x8000 + random() % (0xffee - 0x8000)));
                break;
            case 1:
                // Named codes, 0xffee to 0xfffe. The range stops before 0xffff, which ends a
                // string and so can't stand inside one.
                text.push_back(static_cast<std::uint16_t>(0xffee + random() % 17)); // colours to line break
                break;
            case 2:
                // Indices from 2297 to 0x7fff, which decode to glyph markers. The default case
                // takes two draws in five, so ordinary characters often stand next to markers.
                text.push_back(static_cast<std::uint16_t>(2297 + random() % (0x8000 - 2297)));
                break;
            default:
                text.push_back(usable[random() % usable.size()]);
                break;
            }
        }
        const std::string decoded = extract::decode_event_text(map, text);
        GameText expected(text.begin(), text.end());
        // The encoder ends its result itself, while the decoded codes carry no end mark, so one is
        // added before comparing.
        expected.push_back(kGameTextEnd);
        EXPECT_EQ(encode_game_text(atlas, decoded), expected) << decoded;
    }
}

} // namespace
