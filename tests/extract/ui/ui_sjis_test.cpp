/*
 * Checks how Shift-JIS text from the executable becomes UTF-8. A code is looked up first in a map
 * filled from the executable's font table, then in CP932, and ends as U+FFFD if neither has it.
 * The caller owns the map and passes it to each call, so one filling serves a whole run.
 */
#include "extract/ui/ui_sjis.h"

#include <gtest/gtest.h>

#include <string>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// A font table naming 0x889F as U+4E9C, 0x82A0 as U+0041 (so the map wins over CP932) and a
// zero code point that adds nothing.
XbeImage sjis_font_xbe()
{
    XbeImage xbe = game_tables_xbe();
    // Two tables run in parallel: the code at 0x27DE38 + 2 * i belongs to the code point at
    // 0x27F030 + 2 * i. Codes are stored lead byte first.
    const std::uint8_t codes[] = {0x88, 0x9F, 0x82, 0xA0, 0x82, 0xA2};
    poke_bytes(xbe, 0x27DE38, codes, sizeof codes);
    poke_u16(xbe, 0x27F030, 0x4E9C);
    poke_u16(xbe, 0x27F032, 0x0041);
    poke_u16(xbe, 0x27F034, 0);
    return xbe;
}

// The message is the exact stderr text; an empty one demands silence.
struct SjisCase {
    const char* what;
    const char* bytes;
    const char* utf8;
    const char* message;
};

TEST(SjisToUnicodeCp932, MapThenCp932ThenReplacement)
{
    const XbeImage xbe = sjis_font_xbe();
    // Shared by all cases, so the later ones also show that a filled map keeps working. Only a
    // complete but unknown pair is reported; a lone lead byte or an invalid byte is replaced
    // silently.
    extract::UiSjisMap map;
    const SjisCase cases[] = {
        {"ASCII", "a~", "a~", ""},
        {"half-width katakana", "\xB1", "\xEF\xBD\xB1", ""},
        {"0xFA56 though the tables lack it", "\xFA\x56", "\xEF\xBC\x87", ""},
        {"a font code", "\x88\x9F", "\xE4\xBA\x9C", ""},
        {"the map before CP932", "\x82\xA0", "A", ""},
        {"zero code point: CP932", "\x82\xA2", "\xE3\x81\x84", ""},
        {"an unknown pair", "\x85\x40", "\xEF\xBF\xBD", "ui: no Unicode for Shift-JIS 8540\n"},
        {"met twice, told twice", "\x85\x40\x85\x40", "\xEF\xBF\xBD\xEF\xBF\xBD",
         "ui: no Unicode for Shift-JIS 8540\nui: no Unicode for Shift-JIS 8540\n"},
        {"a lone lead byte", "x\x88", "x\xEF\xBF\xBD", ""},
        {"bytes that start nothing", "\x80\xA0\xFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", ""},
    };
    for (const SjisCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        EXPECT_EQ(extract::sjis_to_unicode_cp932(xbe, map, c.bytes), c.utf8);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    EXPECT_TRUE(map.filled);
}

TEST(SjisToUnicodeCp932, EachRunFillsItsOwnMap)
{
    extract::UiSjisMap first;
    EXPECT_EQ(extract::sjis_to_unicode_cp932(sjis_font_xbe(), first, "\x82\xA0"), "A");
    // The second executable lacks the font entry, so CP932's U+3042 must come back. An "A" here
    // would mean that entries leaked from the first map.
    extract::UiSjisMap second;
    EXPECT_EQ(extract::sjis_to_unicode_cp932(game_tables_xbe(), second, "\x82\xA0"), "\xE3\x81\x82");
}

TEST(XbeReadText, StopsAtTheNulOrTheLengthAndQuotes)
{
    XbeImage xbe = sjis_font_xbe();
    poke_string(xbe, 0x300000, "say \"\x88\x9F\"");
    extract::UiSjisMap map;
    EXPECT_EQ(extract::xbe_read_text(xbe, map, 0x300000, 100), "\"say \\\"\xE4\xBA\x9C\\\"\"");
    // The length counts bytes in the executable, without the quotes added around the text.
    EXPECT_EQ(extract::xbe_read_text(xbe, map, 0x300000, 3), "\"say\"");
    EXPECT_EQ(extract::xbe_read_text(xbe, map, 0x300000, 0), "\"\"");
    // An address beyond the test tables reads as an empty text, still quoted.
    EXPECT_EQ(extract::xbe_read_text(xbe, map, 0x900000, 8), "\"\"");
}

} // namespace
