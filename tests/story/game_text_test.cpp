/*
 * Checks encode_game_text, which turns UTF-8 text with brace tags into 16-bit codes ending in
 * 0xffff. A table of edge cases runs against a small hand-made font, with 0 expected for a
 * character without a glyph and for an unknown tag. A second test takes 300 texts and their code
 * points from a Python script and builds a font to match.
 */
#include "story/game_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "story/font_atlas.h"

namespace {

// The braces have glyphs so that a literal brace can be told from an unknown tag. 0xc1 and 'A'
// (0x41) are here because malformed UTF-8 in the cases below decodes to them.
FontAtlas game_text_font()
{
    FontAtlas font;
    font.glyphs = {{'a', 1}, {'b', 2}, {'{', 3}, {0xc1, 4}, {0x3042, 5}, {'\r', 6}, {'}', 7}, {'A', 8}};
    return font;
}

TEST(EncodeGameText, EdgeCases)
{
    struct Case {
        std::string text;
        GameText codes;
    };
    // Without a closing brace, as in "a{b", the brace is an ordinary character, glyph 3. A colour
    // outside the known ones gives 0xfff7. Numbers in glyph and ctl keep 16 bits, so 70000 becomes
    // 4464, and -1 becomes 0xffff without stopping the encoding. Bytes join by their payload bits:
    // 0xe3 0x81 gives 3 * 64 + 1 = 0xc1.
    const Case cases[] = {
        {"", {0xffff}},
        {"\n", {0xfffe, 0xffff}},
        {"a\r\nb", {1, 6, 0xfffe, 2, 0xffff}},
        {"a{b", {1, 3, 2, 0xffff}},
        {"}a", {7, 1, 0xffff}},
        {"{}", {0, 0xffff}},
        {"{zz}", {0, 0xffff}},
        {"a{b}{{c}b", {1, 0, 0, 2, 0xffff}}, // the tag "{c" is unknown
        {"{c:ff808080}", {0xfff3, 0xffff}},
        {"{c:0xff808080}", {0xfff3, 0xffff}},
        {"{c:FF256584}{c:ffeeee66}{c:ff66ee33}{c:ff8e4500}{c:ff308080}{c:ffee88ee}{c:ffee9500}{c:ff66eeee}",
         {0xffee, 0xffef, 0xfff0, 0xfff1, 0xfff2, 0xfff4, 0xfff5, 0xfff6, 0xffff}},
        {"{c:12345678}", {0xfff7, 0xffff}},
        {"{c:}", {0xfff7, 0xffff}},
        {"{c}", {0xfff7, 0xffff}},
        {"{d}", {0, 0xffff}},
        {"{c:1ff808080}", {0xfff3, 0xffff}}, // the low 32 bits
        {"{c:ff808080zz}", {0xfff3, 0xffff}},
        {"{mark-reset}{press}{player}{chip}{speaker-a}{speaker-b}",
         {0xfffd, 0xfffc, 0xfffb, 0xfffa, 0xfff9, 0xfff8, 0xffff}},
        {"{glyph:300}", {300, 0xffff}},
        {"{ctl:65533}", {0xfffd, 0xffff}},
        {"a{ctl:-1}b", {1, 0xffff, 2, 0xffff}},
        {"{glyph:}", {0, 0xffff}},
        {"{glyph:70000}", {70000 & 0xffff, 0xffff}},
        {"{ctl:+5x}", {5, 0xffff}},
        {"{Press}", {0, 0xffff}},
        {"{chipx}", {0, 0xffff}},
        {"{sjis:82a0}", {0, 0xffff}},
        {"\xe3\x81", {4, 0xffff}}, // cut short: 0xc1, the bits gathered so far
        {"\xe3\x81\x82", {5, 0xffff}},
        {"\xc3\x41", {4, 0xffff}}, // 0xc1 whatever the second byte's form
        {"\x81\x81", {8, 0xffff}}, // a stray continuation byte leads: 0x41
        {"z", {0, 0xffff}},
    };
    const FontAtlas font = game_text_font();
    for (const Case& c : cases) {
        EXPECT_EQ(encode_game_text(font, c.text), c.codes) << c.text;
    }
    // One 0 for each character, not for each byte.
    EXPECT_EQ(encode_game_text(FontAtlas{}, "ab\xe3\x81\x82"), (GameText{0, 0, 0, 0xffff}));
}

// Every character of valid UTF-8 without tags is the glyph of the code point Python's
// decoder reads.
TEST(EncodeGameText, AgreesWithPythonsDecoder)
{
    const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_UTF8_TEXTS + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // popen can return a pipe even when the command itself fails; the count of 300 below catches
    // that.
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        output.append(buffer, got);
    }
    FontAtlas font;
    // Every third code point of each plane region has a glyph of its own.
    auto glyph_of = [](std::uint32_t cp) { return cp % 3 == 0 ? 0 : std::int32_t(cp % 60000 + 1); };
    std::istringstream lines(output);
    std::string hex, points;
    std::vector<std::pair<std::string, std::vector<std::uint32_t>>> texts;
    // Each pair is a text in hex and its code points. An empty one is written as "-", since >>
    // skips blanks and cannot read an empty field.
    while (lines >> hex >> points) {
        std::string text;
        for (std::size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2) {
            text.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
        std::vector<std::uint32_t> cps;
        std::istringstream list(points == "-" ? "" : points);
        std::string cp;
        while (std::getline(list, cp, ',')) {
            cps.push_back(std::uint32_t(std::stoul(cp, nullptr, 16)));
            if (glyph_of(cps.back()) != 0) {
                font.glyphs.emplace(cps.back(), glyph_of(cps.back()));
            }
        }
        texts.emplace_back(text, cps);
    }
    ASSERT_EQ(texts.size(), 300u);
    for (const auto& [text, cps] : texts) {
        GameText expected;
        for (const std::uint32_t cp : cps) {
            // glyph_of gives at most 60000, so no glyph here collides with the codes from 0xffee
            // up.
            expected.push_back(std::uint16_t(glyph_of(cp)));
        }
        expected.push_back(0xffff);
        EXPECT_EQ(encode_game_text(font, text), expected);
    }
}

} // namespace
