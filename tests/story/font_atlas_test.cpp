/*
 * Checks read_font_atlas, which reads text/font.sexp below a folder into a FontAtlas: the atlas
 * form gives the sizes, and glyph forms fill the metric tables and the map from code point to
 * glyph. font_read() writes a text into a temporary folder, reads it, and returns the result with
 * the font, the error and the path. The font comes back on failure too, because two tests look at
 * what a failed read left in it.
 */
#include "story/font_atlas.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

struct FontRead {
    bool ok = false;
    FontAtlas font;
    std::string error;
    std::string path;
};

FontRead font_read(const std::string& text)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "text/font.sexp", text);
    FontRead read;
    read.path = (dir / "text/font.sexp").string();
    read.ok = read_font_atlas(read.font, dir.path().string(), read.error);
    return read;
}

TEST(ReadFontAtlas, AtlasFormAloneHasNoGlyphs)
{
    const FontRead read =
        font_read(";; the game font\n(atlas (size 0x1f8 0x100) (cell 0x12) (per-row 30))\n");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, "no glyphs in " + read.path);
    EXPECT_EQ(read.font.width, 504);
    EXPECT_EQ(read.font.height, 256);
    EXPECT_EQ(read.font.cell, 18); // 0x12 is not a plain decimal atom
    EXPECT_EQ(read.font.per_row, 30);
}

TEST(ReadFontAtlas, AtlasFields)
{
    struct Case {
        const char* atlas;
        std::int32_t width, height, cell, per_row;
    };
    // Width and height take C-style numbers: 010 is octal 8, 12abc stops at 12, and 0x100000010
    // keeps its low 32 bits, 16. cell and per-row need a plain decimal that fits, so 9999999999
    // and 2.0 fall back to 18 and 28. A size missing from an atlas form becomes 0.
    const Case cases[] = {
        {"(atlas)", 0, 0, 18, 28},
        {"(atlas (size 100) (cell 20) (per-row +5))", 100, 0, 20, 5},
        {"(atlas (size 010 12abc) (cell 9999999999) (per-row 2.0))", 8, 12, 18, 28},
        {"(atlas (size 1 2)) (atlas (cell 7))", 0, 0, 7, 28}, // a later form sets all four
        {"(atlas (size -4 0x100000010) (cell -3))", -4, 16, -3, 28},
    };
    for (const Case& c : cases) {
        const FontRead read = font_read(std::string(c.atlas) + "(glyph 0 \"A\")");
        ASSERT_TRUE(read.ok) << c.atlas << ": " << read.error;
        EXPECT_EQ(read.font.width, c.width) << c.atlas;
        EXPECT_EQ(read.font.height, c.height) << c.atlas;
        EXPECT_EQ(read.font.cell, c.cell) << c.atlas;
        EXPECT_EQ(read.font.per_row, c.per_row) << c.atlas;
    }
    // Without an atlas form the constructed defaults stay.
    const FontRead bare = font_read("(glyph 0 \"A\")");
    EXPECT_EQ(bare.font.width, 512);
    EXPECT_EQ(bare.font.height, 2048);
}

TEST(ReadFontAtlas, GlyphTables)
{
    // The tables grow to the highest glyph plus one: 0x1f3 is 499, so 500 entries. Glyphs that no
    // form defines get left 0 and advance 18.
    const FontRead read = font_read("(glyph 0x1f3 \"A\" (left 2) (advance 14))");
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.font.left.size(), 500u);
    ASSERT_EQ(read.font.advance.size(), 500u);
    for (std::size_t i = 0; i < 499; ++i) {
        EXPECT_EQ(read.font.left[i], 0) << i;
        EXPECT_EQ(read.font.advance[i], 18) << i;
    }
    EXPECT_EQ(read.font.left[499], 2);
    EXPECT_EQ(read.font.advance[499], 14);
    EXPECT_EQ(read.font.glyphs, (std::map<std::uint32_t, std::int32_t>{{0x41, 499}}));
}

TEST(ReadFontAtlas, GlyphForms)
{
    // The first form to name a character keeps it, but metrics are stored for each valid glyph
    // number: B maps to 3, yet glyph 4 has its own left and advance. When a glyph number repeats,
    // the later metrics stand, as glyph 0 shows.
    const FontRead read = font_read("(glyph 3 \"B\" (left 1) (advance 2))\n"
                                    "(glyph 4 \"B\" (left 5) (advance 300))\n"   // B stays glyph 3
                                    "(glyph -1 \"C\" (left 9))\n"                // ignored
                                    "(glyph)\n"                                  // glyph 0
                                    "(glyph x1 \"D\" (left 7) (advance 0x10))\n" // glyph 0 again
                                    "(glyph 2 \"\" (left 3))\n"                  // no mapping
                                    "(glyph 1 (left 4))\n"                       // a list, no text
                                    "(glyph 65536 \"E\")\n"                      // past 16 bits
                                    "(glyph 5 \"\xc3\" (advance 1))\n"           // cut short
                                    "(glyph 6 \"\xe3\x81\x82xyz\")\n"
                                    "(glyph 7 \xce\xb1)\n");
    ASSERT_TRUE(read.ok) << read.error;
    const FontAtlas& font = read.font;
    ASSERT_EQ(font.left.size(), 8u);
    // The lone byte 0xc3 gives 0xc3 & 0x1f = 3. Of the text for glyph 6 the first character,
    // 0x3042, is mapped and xyz is passed over.
    EXPECT_EQ(font.glyphs, (std::map<std::uint32_t, std::int32_t>{
                               {'B', 3}, {'D', 0}, {0x03, 5}, {0x3042, 6}, {0x3b1, 7}}));
    EXPECT_EQ(font.left[3], 1);
    EXPECT_EQ(font.advance[3], 2);
    EXPECT_EQ(font.left[4], 5);
    EXPECT_EQ(font.advance[4], 44); // 300 mod 256
    EXPECT_EQ(font.left[0], 7);
    EXPECT_EQ(font.advance[0], 16);
    EXPECT_EQ(font.left[2], 3);
    EXPECT_EQ(font.advance[2], 0); // defined without advance
    EXPECT_EQ(font.left[1], 4);
    EXPECT_EQ(font.advance[5], 1);
}

TEST(ReadFontAtlas, UnreadableFiles)
{
    qt_test::TempDir dir;
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(read_font_atlas(font, dir.path().string(), error));
    EXPECT_EQ(error, "can't open " + (dir / "text/font.sexp").string());

    // The closing bracket is missing. rfind from position 0 tests for a prefix, so the detail
    // after the path may vary.
    const FontRead broken = font_read("(glyph 1 \"A\"");
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.error.rfind("can't parse " + broken.path, 0), 0u) << broken.error;
    EXPECT_TRUE(broken.font.left.empty());
}

} // namespace
