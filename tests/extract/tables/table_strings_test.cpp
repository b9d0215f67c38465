/*
 * Checks the conversion of Shift-JIS to UTF-8 and the quoted string fields read out of an image.
 * sjis_to_utf8 looks two-byte codes up in the context's cp932_map, adds to no_unicode_count for
 * each U+FFFD it writes and prints a line on stderr for each unknown code. Fixed cases pin single
 * rules, random text is compared with Python and iconv, and random bytes with a walk written out
 * in the test. The string tests lay a few bytes at a known address and read them at offsets.
 */
#include "extract/tables/table_strings.h"

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/disc_fixture.h"
#include "support/test_support.h"
#include "tables_fixture.h"

namespace {

using tables_test::TablesRun;

struct SjisCase {
    const char* what;
    std::string sjis;
    std::string utf8;
    // How many U+FFFD the text must gain. This can be more than the lines in printed: a stray byte
    // such as 0x80 is replaced without a line, while an unknown two-byte code is replaced and
    // named.
    std::int32_t replaced;
    std::string printed;
};

void strings_test_fill_map(TablesRun& run)
{
    // A key is the lead byte, then the trail byte: 82 A0 is 0x82A0. The value is a Unicode code
    // point. Some pairs differ from the real cp932, where 0x8140 is U+3000, so the results show
    // that the map alone decides.
    run.context.cp932_map = {
        {0x82A0, 0x3042},  // a three-byte character
        {0x8191, 0x00A2},  // a two-byte one
        {0x8140, 0x0041},  // one mapped below U+0080 is one byte
        {0xFC4B, 0x20B9F}, // a four-byte one
        {0x8100, 0x3000},  // the trail byte is not checked
        {0x9F5C, 0x4E00},  // nor is a 0x5C trail taken for the backslash
        {0x8888, 0xD800},  // a surrogate: UTF-8 can't carry it
    };
}

TEST(SjisToUtf8, TableOfTexts)
{
    const std::string fffd = "\xEF\xBF\xBD";
    // Half-width katakana needs no map entry: bytes A1 to DF become U+FF61 to U+FF9F, the byte
    // plus 0xFEC0. An unknown code is replaced as a pair, so E0 41 gives one U+FFFD and no "A".
    // The text with a NUL trail byte passes its length, since the bare literal would end at the
    // NUL.
    const SjisCase cases[] = {
        {"ASCII", "Abc 09~", "Abc 09~", 0, ""},
        {"the backslash stays", "a\\b", "a\\b", 0, ""},
        {"control bytes", std::string("\x01\x7f\n", 3), std::string("\x01\x7f\n", 3), 0, ""},
        {"half-width katakana ends", "\xA1\xDF", "\xEF\xBD\xA1\xEF\xBE\x9F", 0, ""},
        {"a three-byte character", "\x82\xA0!", "\xE3\x81\x82!", 0, ""},
        {"a two-byte character", "\x81\x91", "\xC2\xA2", 0, ""},
        {"one mapped into ASCII", "\x81\x40", "A", 0, ""},
        {"a four-byte character", "\xFC\x4B", "\xF0\xA0\xAE\x9F", 0, ""},
        {"an unchecked trail byte", std::string("\x81\x00z", 3), "\xE3\x80\x80z", 0, ""},
        {"a 0x5C trail byte", "\x9F\x5C", "\xE4\xB8\x80", 0, ""},
        {"0x80", "a\x80z", "a" + fffd + "z", 1, ""},
        {"0xA0", "\xA0", fffd, 1, ""},
        {"0xFD to 0xFF", "\xFD\xFE\xFF", fffd + fffd + fffd, 3, ""},
        {"a final lead byte", "ab\x82", "ab" + fffd, 1, ""},
        {"an unknown code", "\x88\x9F", fffd, 1, "tables: no Unicode for Shift-JIS 889F\n"},
        {"each occurrence", "\x88\x9F-\x88\x9F", fffd + "-" + fffd, 2,
         "tables: no Unicode for Shift-JIS 889F\ntables: no Unicode for Shift-JIS 889F\n"},
        {"an unknown code eats its trail", "\xE0\x41", fffd, 1, "tables: no Unicode for Shift-JIS E041\n"},
        {"a surrogate in the map", "\x88\x88", fffd, 1, "tables: no Unicode for Shift-JIS 8888\n"},
        {"empty", "", "", 0, ""},
    };
    for (const SjisCase& c : cases) {
        TablesRun run;
        strings_test_fill_map(run);
        // Starting from 5 shows that the conversion adds to the count and doesn't set it.
        run.context.no_unicode_count = 5;
        testing::internal::CaptureStderr();
        const std::string utf8 = extract::sjis_to_utf8(run.context, c.sjis);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << c.what;
        EXPECT_EQ(utf8, c.utf8) << c.what;
        EXPECT_EQ(run.context.no_unicode_count, 5 + c.replaced) << c.what;
    }
}

// An empty map is no error: only two-byte codes fail. Each gives one U+FFFD and takes its trail
// byte along, so the 0x40 of 81 40 doesn't come out as "@", and the "z" after it is converted as
// usual.
TEST(SjisToUtf8, EmptyMapStillConvertsAsciiAndKatakana)
{
    TablesRun run;
    testing::internal::CaptureStderr();
    const std::string utf8 = extract::sjis_to_utf8(run.context, "A\xB1\x82\xA0\x81\x40z");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tables: no Unicode for Shift-JIS 82A0\ntables: no Unicode for Shift-JIS 8140\n");
    EXPECT_EQ(utf8, "A\xEF\xBD\xB1\xEF\xBF\xBD\xEF\xBF\xBDz");
    EXPECT_EQ(run.context.no_unicode_count, 2);
}

// 500 random codes of Python's cp932 as the map; random strings of them, ASCII and
// katakana convert as the cp932 codec and glibc's iconv convert them.
TEST(SjisToUtf8, AgreesWithCp932OverMappedText)
{
    std::istringstream codes(tables_test::table_texts_model("codes 500 116"));
    TablesRun run;
    std::vector<std::uint16_t> mapped;
    for (std::string line; std::getline(codes, line);) {
        // A line holds the code as four hex digits, one separator, then the code point in hex from
        // column 5.
        const auto code = static_cast<std::uint16_t>(std::stoul(line.substr(0, 4), nullptr, 16));
        run.context.cp932_map.emplace(code,
                                      static_cast<std::uint32_t>(std::stoul(line.substr(5), nullptr, 16)));
        mapped.push_back(code);
    }
    // Must hold before the loop below, which takes a remainder by mapped.size() and would divide
    // by zero with no codes.
    ASSERT_EQ(mapped.size(), 500u);

    std::mt19937 rng(1161);
    std::vector<std::string> texts;
    std::string all;
    for (int k = 0; k < 200; ++k) {
        std::string text;
        // 0 to 39 pieces, each of one or two bytes, so empty texts are converted as well.
        const int length = static_cast<int>(rng() % 40);
        for (int n = 0; n < length; ++n) {
            const std::uint32_t pick = rng() % 3;
            if (pick == 0) {
                text += static_cast<char>(0x20 + rng() % 0x5F); // printable ASCII, backslash included
            } else if (pick == 1) {
                // 0xA1 to 0xDF, the one-byte katakana: the remainder is at most 0x3E.
                text += static_cast<char>(0xA1 + rng() % 0x3F);
            } else {
                const std::uint16_t code = mapped[rng() % mapped.size()];
                text += static_cast<char>(code >> 8);
                text += static_cast<char>(code & 0xFF);
            }
        }
        texts.push_back(text);
        all += text;
        // No piece holds a newline byte, so one can end each text in the file for iconv, and it
        // converts to itself.
        all += '\n';
    }

    qt_test::TempDir dir;
    std::string hex_lines;
    for (const std::string& text : texts)
        hex_lines += tables_test::tables_hex(text) + "\n";
    qt_test::write_file(dir / "texts.hex", hex_lines);
    qt_test::write_file(dir / "texts.sjis", all);
    std::istringstream model(
        tables_test::table_texts_model("convert < '" + (dir / "texts.hex").string() + "'"));

    testing::internal::CaptureStderr();
    std::string converted_all;
    for (const std::string& text : texts) {
        std::string expected;
        ASSERT_TRUE(std::getline(model, expected));
        const std::string utf8 = extract::sjis_to_utf8(run.context, text);
        EXPECT_EQ(tables_test::tables_hex(utf8), expected) << tables_test::tables_hex(text);
        converted_all += utf8 + "\n";
    }
    // Every two-byte code came out of the map, so nothing may be replaced or reported.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(run.context.no_unicode_count, 0);

    int status = 0;
    const std::string iconv =
        disc_test::command_output("iconv -f CP932 -t UTF-8 '" + (dir / "texts.sjis").string() + "'", status);
    EXPECT_EQ(status, 0);
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print both long texts.
    EXPECT_TRUE(iconv == converted_all) << "iconv disagrees";
}

// With random bytes, no_unicode_count is the number of U+FFFD written and the lines name
// the unknown codes.
TEST(SjisToUtf8, CountsEveryReplacement)
{
    std::mt19937 rng(1162);
    for (int round = 0; round < 200; ++round) {
        TablesRun run;
        // Maps 0x8140 to 0x8171 onto U+4E00 to U+4E31. None of these is U+FFFD, so each one found
        // in the output is a real replacement.
        for (int k = 0; k < 50; ++k)
            run.context.cp932_map.emplace(static_cast<std::uint16_t>(0x8140 + k), 0x4E00 + k);
        std::string bytes;
        // Every third byte is 0x81, which makes two-byte codes frequent, both inside the map and
        // outside it.
        for (int n = 0; n < 64; ++n)
            bytes += static_cast<char>(n % 3 == 0 ? 0x81 : rng() & 0xFF);
        testing::internal::CaptureStderr();
        const std::string utf8 = extract::sjis_to_utf8(run.context, bytes);
        const std::string printed = testing::internal::GetCapturedStderr();
        int replacements = 0;
        for (std::size_t at = 0; (at = utf8.find("\xEF\xBF\xBD", at)) != std::string::npos; at += 3)
            ++replacements;
        EXPECT_EQ(run.context.no_unicode_count, replacements);
        // The model of the lines: walk the bytes by the same rule.
        std::string lines;
        for (std::size_t i = 0; i < bytes.size();) {
            const auto b = static_cast<std::uint8_t>(bytes[i]);
            // A lead byte takes the next byte with it whether or not the code is known. As the
            // very last byte it has no partner and counts as stray: replaced, but with no line
            // printed.
            const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            if (lead && i + 1 < bytes.size()) {
                const unsigned code = b << 8 | static_cast<std::uint8_t>(bytes[i + 1]);
                if (!run.context.cp932_map.contains(static_cast<std::uint16_t>(code))) {
                    char line[64];
                    std::snprintf(line, sizeof line, "tables: no Unicode for Shift-JIS %04X\n", code);
                    lines += line;
                }
                i += 2;
            } else {
                i += 1;
            }
        }
        EXPECT_EQ(printed, lines);
    }
}

constexpr std::uint32_t strings_test_va = 0x2A0000;

// Strings at strings_test_va: "", "plain", a\b"c, two codes (one unknown), then an
// unterminated "fixedXY" at the section's end.
void strings_test_fill(TablesRun& run)
{
    // The strings start at offsets 0, 1, 7, 13 and 18, which the tests add to the address. The
    // length must be given because the text holds NULs, and 25 leaves out the literal's own final
    // NUL, so "fixedXY" runs up to the section's end.
    const std::string bytes("\0plain\0a\\b\"c\0\x82\xA0\x88\x9F\0fixedXY", 25);
    run.disc.xbe =
        tables_test::memory_xbe(strings_test_va, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    run.context.cp932_map.emplace(0x82A0, 0x3042);
}

TEST(XbeStrings, StringFields)
{
    TablesRun run;
    strings_test_fill(run);
    const std::uint32_t at = strings_test_va;

    // Address 0 is the null pointer: the field is the bare word nil, while the plain text is
    // empty. A pointer to an empty string gives a pair of quotes instead, so the two stay distinct
    // in a table.
    EXPECT_EQ(extract::xbe_string_field(run.context, 0), "nil");
    EXPECT_EQ(extract::xbe_string_utf8(run.context, 0), "");
    EXPECT_EQ(extract::xbe_string_field(run.context, at), "\"\"");
    EXPECT_EQ(extract::xbe_string_field(run.context, at + 1), "\"plain\"");
    // The text comes back raw here; only the field form adds quotes and escapes the backslash and
    // the quote.
    EXPECT_EQ(extract::xbe_string_utf8(run.context, at + 7), "a\\b\"c");
    EXPECT_EQ(extract::xbe_string_field(run.context, at + 7), "\"a\\\\b\\\"c\"");
    testing::internal::CaptureStderr();
    EXPECT_EQ(extract::xbe_string_field(run.context, at + 13), "\"\xE3\x81\x82\xEF\xBF\xBD\"");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tables: no Unicode for Shift-JIS 889F\n");
    EXPECT_EQ(run.context.no_unicode_count, 1);
    // Past the stored bytes the string ends; outside every section it is empty.
    EXPECT_EQ(extract::xbe_string_field(run.context, at + 18), "\"fixedXY\"");
    EXPECT_EQ(extract::xbe_string_field(run.context, 0x10), "\"\"");
}

TEST(XbeStrings, FixedStringFields)
{
    TablesRun run;
    strings_test_fill(run);
    const std::uint32_t at = strings_test_va;
    // A length of 0 or less yields an empty string even though "plain" stands at the address.
    EXPECT_EQ(extract::xbe_fixed_string_field(run.context, at + 1, 0), "\"\"");
    EXPECT_EQ(extract::xbe_fixed_string_field(run.context, at + 1, -4), "\"\"");
    EXPECT_EQ(extract::xbe_fixed_string_field(run.context, at + 1, 3), "\"pla\"");    // no NUL inside n
    EXPECT_EQ(extract::xbe_fixed_string_field(run.context, at + 1, 16), "\"plain\""); // stops at the NUL
    EXPECT_EQ(extract::xbe_fixed_string_field(run.context, at, 16), "\"\"");
    EXPECT_EQ(extract::xbe_fixed_string_field(run.context, 0, 16), "\"\""); // never nil
    // The length counts stored bytes, not printed ones: all 5 are read and the escapes then make
    // the text longer.
    EXPECT_EQ(extract::xbe_fixed_string_field(run.context, at + 7, 5), "\"a\\\\b\\\"c\"");
    // A lead byte cut by n is a stray byte.
    EXPECT_EQ(extract::xbe_fixed_string_field(run.context, at + 13, 1), "\"\xEF\xBF\xBD\"");
    // The reads before it replaced nothing, so the one count belongs to the cut lead byte.
    EXPECT_EQ(run.context.no_unicode_count, 1);
    // Reading stops at the section's end.
    EXPECT_EQ(extract::xbe_fixed_string_field(run.context, at + 18, 100), "\"fixedXY\"");
}

} // namespace
