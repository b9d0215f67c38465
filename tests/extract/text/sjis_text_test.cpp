/*
 * Checks the decoding of Shift-JIS, single codes first and then whole texts, against short tables
 * and against a Python model run as a command. Bytes travel to and from the model as lower-case
 * hex with one case per line, so the order of lines is what pairs an answer with its input. A text
 * is read in units of two bytes; a unit's character comes from the glyph map if it has one, and
 * otherwise from CP932. The missing count goes by the map alone, so a unit that CP932 decodes
 * still counts as missing.
 */
#include "extract/text/sjis_text.h"

#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/text/glyph_map.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

// The cast comes before the shift because a signed char such as 0x82 would be negative and index
// outside the digits.
std::string sjis_test_hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex.push_back(digits[static_cast<std::uint8_t>(c) >> 4]);
        hex.push_back(digits[static_cast<std::uint8_t>(c) & 15]);
    }
    return hex;
}

// The arguments go into the command line unquoted, so a caller can pass a redirection such as
// "text < 'file'" and has to quote its own paths.
std::string sjis_test_model(const std::string& args, int& status)
{
    return disc_test::command_output(
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_SJIS_MODEL + "' " + args, status);
}

struct CodeCase {
    std::uint16_t code;
    const char* utf8;
};

TEST(SjisCodeToUtf8, TableOfCodes)
{
    const CodeCase cases[] = {
        {0x8140, "\xe3\x80\x80"}, // the ideographic space
        {0x82a0, "\xe3\x81\x82"},
        {0x4100, ""}, // A and a NUL: one byte
        {0x0041, ""}, // cut at the leading NUL
        {0xb100, ""}, // half-width katakana
        {0x8100, ""}, // a lead byte before NUL
        {0x0000, ""},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(extract::sjis_code_to_utf8(c.code), c.utf8) << std::hex << c.code;
}

// Every code against Python's codecs with the same keep rule. Python maps the lone bytes
// 0x80, 0xA0, 0xFD, 0xFE and 0xFF, which the platform's CP932 refuses.
TEST(SjisCodeToUtf8, AgreesWithPythonOverEveryCode)
{
    int status = 0;
    std::istringstream model(sjis_test_model("codes", status));
    ASSERT_EQ(status, 0);
    std::set<std::uint32_t> differing;
    int kept = 0;
    int lines = 0;
    for (std::string line; std::getline(model, line); ++lines) {
        // A line holds four hex digits, a space and the expected UTF-8 in hex: "82a0 e38182" means
        // that 0x82a0 gives e38182. Nothing after the space means that the code has no character.
        const auto code = static_cast<std::uint16_t>(std::stoul(line.substr(0, 4), nullptr, 16));
        const std::string expected = line.size() > 5 ? line.substr(5) : "";
        const std::string got = extract::sjis_code_to_utf8(code);
        kept += got.empty() ? 0 : 1;
        // The two sides may differ only where this one gives nothing; a different character fails
        // at once.
        if (sjis_test_hex(got) != expected) {
            differing.insert(code);
            EXPECT_EQ(got, "") << std::hex << code;
        }
    }
    // Catches a model that stopped early, which would otherwise leave codes unchecked.
    EXPECT_EQ(lines, 0x10000);
    EXPECT_EQ(differing, (std::set<std::uint32_t>{0x8000, 0xa000, 0xfd00, 0xfe00, 0xff00}));
    EXPECT_EQ(kept, 9604);
}

struct TextCase {
    const char* what;
    std::string text;
    std::string utf8;
    int missing;
};

TEST(SjisTextToUtf8, TableOfTexts)
{
    extract::GlyphMap none;
    extract::GlyphMap font;
    // Glyph 0 keeps an empty text and glyph 1 has "X". The code 0x4142 is therefore known to the
    // font, yet its letters "AB" still come from CP932.
    font.glyphs.resize(2);
    font.glyphs[1].text = "X";
    font.by_sjis.emplace(0x82a0, 1);
    font.by_sjis.emplace(0x4142, 0);
    // "ABC" is read as 0x4142 and 0x4300: two units, both missing from the empty map, and the
    // padding is not written out.
    const TextCase cases[] = {
        {"two ascii letters are one unit", "AB", "AB", 1},
        {"three make two, the last padded with 0", "ABC", "ABC", 2},
        {"a lone lead byte at the end is Latin-1", "a\x82", "a\xc2\x82", 1},
        {"lead and NUL: both taken, marked", std::string("\x81\0", 2), "{sjis:8100}", 1},
        {"half-width byte is Latin-1", "\xb1", "\xc2\xb1", 1},
        {"bytes no lead byte starts", "\x80\xa0\xfd\xff", "\xc2\x80\xc2\xa0\xc3\xbd\xc3\xbf", 2},
        {"a pair nothing decodes", "\x85\x40", "{sjis:8540}", 1},
        {"nothing", "", "", 0},
    };
    for (const TextCase& c : cases) {
        // Starts at -1 so that a call that never sets the count is noticed, even for the empty
        // text.
        int missing = -1;
        EXPECT_EQ(extract::sjis_text_to_utf8(none, c.text, missing), c.utf8) << c.what;
        EXPECT_EQ(missing, c.missing) << c.what;
    }
    int missing = -1;
    // The font's character wins over CP932's (0x82A0 is hiragana a there), and a unit the
    // font knows is not missing even when it is two ASCII letters.
    EXPECT_EQ(extract::sjis_text_to_utf8(font, "AB\x82\xa0\x82\xa0", missing), "ABXX");
    EXPECT_EQ(missing, 0);
}

TEST(SjisTextToUtf8, AgreesWithPythonOnRandomBytes)
{
    std::mt19937 random(1221);
    // Lead bytes, trail bytes and the bytes between, so that pairs of every kind occur.
    const std::uint8_t favourites[] = {0x81, 0x82, 0x83, 0x88, 0x9f, 0xe0, 0xea, 0xed, 0xf0, 0xfa, 0xfc,
                                       0x40, 0x7f, 0x80, 0xa0, 0xb1, 0xdf, 0xfd, 0xff, 0x00, 0x41};
    std::vector<std::string> texts;
    // Lengths run from 0 to 23, so empty texts and texts cut in the middle of a pair occur too.
    for (int n = 0; n < 400; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i)
            text.push_back(static_cast<char>(random() % 2 ? favourites[random() % std::size(favourites)]
                                                          : random() % 256));
        texts.push_back(text);
    }
    qt_test::TempDir dir;
    // An empty text still gets its own blank line, which keeps answers and texts in step.
    std::string input;
    for (const std::string& text : texts)
        input += (text.empty() ? "" : sjis_test_hex(text)) + "\n";
    qt_test::write_file(dir / "texts.txt", input);
    int status = 0;
    std::istringstream model(sjis_test_model("text < '" + (dir / "texts.txt").string() + "'", status));
    ASSERT_EQ(status, 0);
    extract::GlyphMap none;
    for (const std::string& text : texts) {
        std::string line;
        ASSERT_TRUE(std::getline(model, line));
        int missing = -1;
        const std::string got = extract::sjis_text_to_utf8(none, text, missing);
        // The model answers with the hex, a space and the missing count; for an empty text that is
        // a space and 0.
        EXPECT_EQ(sjis_test_hex(got) + " " + std::to_string(missing), line) << sjis_test_hex(text);
    }
}

} // namespace
