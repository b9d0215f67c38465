/*
 * Makes the sample font, as a picture and a glyph map, and the text and script tables whose lines
 * are written in that font's characters. The glyph helpers give the picture and the map one shared
 * numbering and layout, so both change together. Displayed lines go through full_width_text and
 * are then quoted for the table. Scripts name their lines by key, so a key in a script function
 * must match one in the lines function beside it.
 */
#include "make_sample_data/sample_text.h"

#include <cstdio>

#include "sexp/sexp_quote.h"

namespace {

constexpr int kCell = 18;
constexpr int kPerRow = 28;

// Glyph 0 is the space, 1 to 10 are the digits and 11 to 36 the letters A to Z: glyph 12 gives
// 0xFF22, a full-width B. glyph_sjis splits the numbers at the same places and has to keep doing
// so.
std::uint32_t glyph_code_point(int glyph)
{
    if (glyph == 0) {
        return 0x3000; // the ideographic space
    }
    return glyph <= 10 ? 0xFF10 + std::uint32_t(glyph - 1) : 0xFF21 + std::uint32_t(glyph - 11);
}

// The Shift-JIS pair of the same character, lead byte high.
std::uint32_t glyph_sjis(int glyph)
{
    if (glyph == 0) {
        return 0x8140;
    }
    return glyph <= 10 ? 0x824F + std::uint32_t(glyph - 1) : 0x8260 + std::uint32_t(glyph - 11);
}

// Writes the three-byte form only, which is right for codes from 0x800 to 0xFFFF, as the ones used
// here are. 0xFF21 becomes EF BC A1.
std::string utf8_of(std::uint32_t code)
{
    std::string out;
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
    return out;
}

int glyph_left(int glyph)
{
    return glyph == 0 ? 0 : 1;
}
int glyph_advance(int glyph)
{
    return glyph == 0 ? 9 : 16;
}

} // namespace

// Characters other than spaces, digits and capitals pass through unchanged, so line breaks and a
// lower-case mark such as {player} survive; a capital or digit inside the braces would be
// converted. The argument must not be null.
std::string full_width_text(const char* ascii)
{
    std::string out;
    for (const char* c = ascii; *c; ++c) {
        if (*c == ' ') {
            out += utf8_of(0x3000);
        } else if (*c >= '0' && *c <= '9') {
            out += utf8_of(0xFF10 + std::uint32_t(*c - '0'));
        } else if (*c >= 'A' && *c <= 'Z') {
            out += utf8_of(0xFF21 + std::uint32_t(*c - 'A'));
        } else {
            out += *c;
        }
    }
    return out;
}

std::string font_glyph_text(int glyph)
{
    return utf8_of(glyph_code_point(glyph));
}

std::vector<std::uint8_t> font_picture()
{
    std::vector<std::uint8_t> out(std::size_t(kSampleFontWidth) * kSampleFontHeight * 4, 0);
    for (int glyph = 1; glyph < kSampleFontGlyphs; ++glyph) {
        // Glyph 30, for example, is in column 2 of row 1, so its box starts at x 2 * 18 + 1 = 37
        // and y 18 + 2 = 20. Boxes are 15 wide and 14 high, which keeps them inside their cells.
        // Glyph 0 is skipped and stays transparent.
        const int x0 = (glyph % kPerRow) * kCell + glyph_left(glyph);
        const int y0 = (glyph / kPerRow) * kCell + 2;
        // A box as wide as the glyph's advance less one, with a bar pattern of its own.
        for (int y = 0; y < kCell - 4; ++y) {
            for (int x = 0; x < glyph_advance(glyph) - 1; ++x) {
                const bool edge = x == 0 || y == 0 || x == glyph_advance(glyph) - 2 || y == kCell - 5;
                // The border is always drawn; inside it the bars are 3 texels wide and slant with
                // the glyph number. At x 4, y 1 glyph 1 gives 5 / 3 = 1 and is left out, while
                // glyph 2 gives 6 / 3 = 2 and is drawn.
                if (!edge && ((x + y * glyph) / 3) % 2 != 0) {
                    continue;
                }
                std::uint8_t* p = &out[(std::size_t(y0 + y) * kSampleFontWidth + std::size_t(x0 + x)) * 4];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        }
    }
    return out;
}

std::string font_map_text()
{
    std::string text = ";; text/font.png: a made-up sample font, " + std::to_string(kSampleFontGlyphs) +
                       " glyphs in 18-pixel cells, 28 to a row.\n"
                       ";; left and advance: the glyph starts left texels into its cell and moves on by "
                       "advance.\n(atlas (file \"font.png\") (size " +
                       std::to_string(kSampleFontWidth) + " " + std::to_string(kSampleFontHeight) +
                       ") (cell 18) (per-row 28) (asset 1684))\n";
    for (int glyph = 0; glyph < kSampleFontGlyphs; ++glyph) {
        char line[160];
        // The cell is written as its corner, without the left offset that font_picture adds. The
        // header's 18 and 28 are literals and have to follow kCell and kPerRow.
        std::snprintf(line, sizeof line, " (sjis 0x%x) (cell %d %d) (left %d) (advance %d))\n",
                      glyph_sjis(glyph), (glyph % kPerRow) * kCell, (glyph / kPerRow) * kCell,
                      glyph_left(glyph), glyph_advance(glyph));
        text +=
            "(glyph " + std::to_string(glyph) + " " + bsexp::sexp_quote_string(font_glyph_text(glyph)) + line;
    }
    return text;
}

std::string talk_lines_text()
{
    return ";; talk lines: (text \"<script>.<command>\" \"UTF-8\"), the command being the record that draws "
           "it\n"
           ";; (docs/text-and-scripts.md)\n"
           "\n;; sample_talk at 0x0\n"
           "(text \"sample_talk.1\" " +
           bsexp::sexp_quote_string(full_width_text("SAMPLE")) + " (furigana))\n(text \"sample_talk.2\" " +
           bsexp::sexp_quote_string(full_width_text("SAMPLE LINE 1")) + ")\n(text \"sample_talk.4\" " +
           bsexp::sexp_quote_string(full_width_text("LINE 2\nOF 2")) + ")\n" +
           "\n;; talk_30 at 0x0\n(text \"talk_30.3\" " +
           bsexp::sexp_quote_string(full_width_text("HELLO {player}\nWELCOME TO THE YARD")) +
           ")\n(text \"talk_30.5\" " + bsexp::sexp_quote_string(full_width_text("SEE YOU AT 9")) + ")\n";
}

std::string bark_lines_text()
{
    return ";; bark lines: (text \"<script>.<command>\" \"UTF-8\")\n\n;; bark_0c at 0x0\n(text "
           "\"bark_0c.1\" " +
           bsexp::sexp_quote_string(full_width_text("GO")) + ")\n";
}

std::string strings_text()
{
    std::string text = ";; Every other displayable string, by address: made up by make_sample_data\n"
                       "(string \"str.25bae0\" " +
                       bsexp::sexp_quote_string(full_width_text("RAY")) +
                       ")\n"
                       "(string \"str.19caa0\" " +
                       bsexp::sexp_quote_string(full_width_text(" IS ON")) + ")\n";
    for (const SampleKeyString& string : kSampleKeyStrings)
        text += std::string("(string \"") + string.key + "\" " +
                bsexp::sexp_quote_string(full_width_text(string.text)) + " (used-by none))\n";
    // Texts the screens find by the word that points at them.
    for (std::size_t k = 0; k < std::size(kSampleMessageStrings); ++k) {
        // Stepping by 4 gives each message a key of its own: the first is str.1a0100, the fourth
        // str.1a010c.
        char head[96];
        std::snprintf(head, sizeof head, "(string \"str.1a%04zx\" ", 0x100 + 4 * k);
        char used_by[48];
        std::snprintf(used_by, sizeof used_by, " (used-by (data 0x%X)))\n",
                      unsigned(kSampleMessageStrings[k].id));
        text += head + bsexp::sexp_quote_string(full_width_text(kSampleMessageStrings[k].text)) + used_by;
    }
    return text;
}

std::string talk_scripts_text()
{
    char text[1024];
    // The script's name and text keys are fixed while its state comes from kSampleTalkState, which
    // has to agree with state 0x30, talk_30, in sample_tables.cpp. Text past 1023 characters would
    // be cut off.
    std::snprintf(text, sizeof text,
                  ";; talk_30: made up by make_sample_data, two actors of the cast and two pages\n"
                  "(script talk_30 (state 0x%x)\n"
                  "  (portrait yuki 0 (at 64 64) (order 2) (color 0xffffffff))\n"
                  "  (portrait roy 0 (at 384 64) (order 2) (color 0xffffffff))\n"
                  "  (text \"talk_30.3\" (at 64 330) (speed 1) (color 0xffffffff))\n"
                  "  (page-wait)\n"
                  "  (portrait yuki 0 (at 64 64) (order 2) (color 0xffffffff))\n"
                  "  (portrait roy 0 (at 384 64) (order 2) (color 0xffffffff))\n"
                  "  (text \"talk_30.5\" (at 64 330) (speed 1) (color 0xffffffff))\n"
                  "  (page-wait)\n"
                  "  (end))\n",
                  kSampleTalkState);
    return text;
}

std::string bark_scripts_text()
{
    char text[512];
    std::snprintf(text, sizeof text,
                  ";; barks: made up by make_sample_data; no state, so no trigger row\n"
                  "(script bark_0c\n"
                  "  (sprite %d (at 288 200) (order 2) (color 0xffffffff))\n"
                  "  (text \"bark_0c.1\" (at 300 400) (color 0xffffffff))\n"
                  "  (wait 600)\n"
                  "  (end))\n",
                  kSampleBarkSprite);
    return text;
}
