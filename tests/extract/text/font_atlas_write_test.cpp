/*
 * Checks write_font_atlas from a texture set on a made-up disc to the files it leaves. FontDisc
 * puts the set where the asset table says it is, and font_test_map supplies a glyph map made by
 * hand, so neither depends on a real executable. The main test compares lines of font.sexp and the
 * manifest entry, then hands both output files to independent readers: Pillow and pngcheck for the
 * picture, read_font_atlas and load_part_catalogue for the map. The others replace an old map and
 * make each step fail in turn.
 */
#include "extract/text/font_atlas_write.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/text/glyph_map.h"
#include "setup/game_disc.h"
#include "sexp/sexp_parser.h"
#include "story/font_atlas.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"
#include "tables/part_catalogue.h"
#include "tables/table_files.h"

namespace {

void font_test_u32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    // Lowest byte first, the order in which the texture set stores its words.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Two DXT1 pictures: 504 x 36 whose blocks alternate red and blue by block column, then 8 x 8.
std::vector<std::uint8_t> font_test_set()
{
    const int sizes[2][2] = {{504, 36}, {8, 8}};
    std::vector<std::uint8_t> bytes;
    // Four header words make 16 bytes and two entries of five words make 40, so pixel data starts
    // at offset 56.
    font_test_u32(bytes, 0x80000101);
    font_test_u32(bytes, 2);
    font_test_u32(bytes, 16);
    font_test_u32(bytes, 36);
    std::vector<std::uint8_t> data;
    // Offsets count from the start of the file. The first picture takes 126 * 9 blocks of 8 bytes,
    // 9072 in all, so the second begins at 56 + 9072 = 9128.
    std::uint32_t at = 16 + 40;
    for (const auto& size : sizes) {
        font_test_u32(bytes, 0);
        font_test_u32(bytes, at);
        font_test_u32(bytes, 0);
        font_test_u32(bytes, 0x0C << 8 | 1 << 16);
        // Width less one sits in the low 12 bits and height less one above them: 504 x 36 gives
        // 0x1F7 and 0x23, together 0x231F7.
        font_test_u32(bytes, std::uint32_t(size[0] - 1) | std::uint32_t(size[1] - 1) << 12);
        const int blocks = (size[0] / 4) * (size[1] / 4);
        for (int b = 0; b < blocks; ++b) {
            // Blocks run row by row, and both pictures have an even number of blocks in a row, so
            // the parity of b is also that of the block column. Without that the colours would
            // form a checkerboard and the pixel checks would fail.
            const std::uint32_t colour = (b % 2 == 0) ? 0xF800 : 0x001F;
            // Both end colours of the block are the same and every pixel index is 0, so all 16
            // pixels take one solid colour: 0xF800 is full red in 5-6-5 bits, 0x001F full blue.
            font_test_u32(data, colour | colour << 16);
            font_test_u32(data, 0);
        }
        at = 16 + 40 + static_cast<std::uint32_t>(data.size());
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

struct FontDisc {
    // Declared first, so the directory exists before the other members and outlives them.
    qt_test::TempDir dir;
    GameDisc disc;
    std::string text_dir;

    explicit FontDisc(const std::vector<std::uint8_t>& set)
    {
        qt_test::write_file(dir / "game/Media/font.xpr", std::string(set.begin(), set.end()));
        // The font is looked up by asset number, so the table must reach 1684. The entry's disc
        // path d:\Media\font.xpr leads to game/Media/font.xpr in the directory, and its size has
        // to follow the set, which a failure case makes empty.
        disc.assets.resize(1685);
        disc.assets[1684].path = "d:\\Media\\font.xpr";
        disc.assets[1684].size = static_cast<std::uint32_t>(set.size());
        SourceFailure failure = SourceFailure::none;
        std::string error;
        // A constructor can't use ASSERT_TRUE, which returns a value-less result from the
        // function, so a failed open is recorded and the test goes on.
        EXPECT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
        std::filesystem::create_directories(dir / "data/text");
        text_dir = (dir / "data/text").string();
    }
};

extract::GlyphMap font_test_map(std::int32_t named)
{
    // Glyphs below named pass as named by the font, the rest as read from CP932. Glyph 0 has its
    // own left and advance, while the others keep the defaults 0 and 18. Glyphs 1 and 2 are the
    // two characters a quoted string must escape.
    extract::GlyphMap map;
    map.glyphs.resize(extract::font_glyph_count);
    for (std::size_t g = 0; g < map.glyphs.size(); ++g) {
        map.glyphs[g].sjis = static_cast<std::uint16_t>(0x8140 + g);
        map.glyphs[g].text = "x";
        map.glyphs[g].cp932 = static_cast<std::int32_t>(g) >= named;
    }
    map.named_count = named;
    map.glyphs[0].text = "\xE3\x81\x82"; // U+3042
    map.glyphs[0].sjis = 0x82a0;
    map.glyphs[0].left = -1;
    map.glyphs[0].advance = 12;
    map.glyphs[1].text = "\"";
    map.glyphs[1].sjis = 0x8168;
    map.glyphs[2].text = "\\";
    map.glyphs[2].sjis = 0x815f;
    map.glyphs[3].text = "\xE3\x81\x84"; // U+3044, CP932 reads 0x82a0 otherwise
    map.glyphs[3].sjis = 0x82a0;
    map.glyphs[4].sjis = 0x85a0; // unassigned in CP932
    // The writer takes these as the glyphs whose line gets a remark on how CP932 reads the pair:
    // glyph 3 has another character there, glyph 4 none.
    map.disagreeing = {3, 4};
    return map;
}

std::vector<std::string> font_test_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // The newline is dropped, so a text of "a" and "b", each ended by one, gives two lines and
        // no empty third.
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(WriteFontAtlas, WritesThePictureTheMapAndTheEntry)
{
    FontDisc f(font_test_set());
    FamilyManifest manifest;
    ASSERT_TRUE(extract::write_font_atlas(f.disc, font_test_map(4), f.text_dir, manifest));
    const std::vector<std::string> lines = font_test_lines(qt_test::read_file(f.dir / "data/text/font.sexp"));
    ASSERT_EQ(lines.size(), 7u + 2297u);
    EXPECT_EQ(lines[0], ";; The event and UI font (docs/text-and-scripts.md). Glyph g sits in cell");
    EXPECT_EQ(
        lines[3],
        ";; font_unicode_order 0x27F030 for glyphs below 4 and from CP932 for the rest (marked cp932).");
    EXPECT_EQ(lines[5],
              ";; wide_text_draw starts the glyph left texels into its cell and moves on by advance.");
    EXPECT_EQ(lines[6], "(atlas (file \"font.png\") (size 504 36) (cell 18) (per-row 28) (asset 1684))");
    EXPECT_EQ(lines[7], "(glyph 0 \"\xE3\x81\x82\" (sjis 0x82a0) (cell 0 0) (left -1) (advance 12))");
    EXPECT_EQ(lines[8], "(glyph 1 \"\\\"\" (sjis 0x8168) (cell 18 0) (left 0) (advance 18))");
    EXPECT_EQ(lines[9], "(glyph 2 \"\\\\\" (sjis 0x815f) (cell 36 0) (left 0) (advance 18))");
    EXPECT_EQ(lines[10], "(glyph 3 \"\xE3\x81\x84\" (sjis 0x82a0) (cell 54 0) (left 0) (advance 18))"
                         " ; CP932 reads this pair as \xE3\x81\x82");
    EXPECT_EQ(lines[11], "(glyph 4 \"x\" (sjis 0x85a0) (cell 72 0) (left 0) (advance 18) (cp932))"
                         " ; CP932 reads this pair as nothing (unassigned)");
    // Glyph 27 is the last in its row, at 27 * 18 = 486; glyph 28 wraps to the start of the row 18
    // texels down.
    EXPECT_EQ(lines[7 + 27], "(glyph 27 \"x\" (sjis 0x815b) (cell 486 0) (left 0) (advance 18) (cp932))");
    EXPECT_EQ(lines[7 + 28], "(glyph 28 \"x\" (sjis 0x815c) (cell 0 18) (left 0) (advance 18) (cp932))");
    ASSERT_EQ(manifest.entries.size(), 1u);
    EXPECT_EQ(
        manifest.entries[0],
        "(font (asset 1684) (source \"Media/font.xpr\") (file \"text/font.png\") (map \"text/font.sexp\")"
        " (glyphs 2297) (xbe font_sjis_order 0x27de38) (xbe font_unicode_order 0x27f030)"
        " (xbe glyph_widths 0x1c3fb0))");

    // Pillow reads the picture back at its own size with the decoded colours.
    const std::string png = f.text_dir + "/font.png";
    int status = 0;
    const std::string out = disc_test::command_output(
        std::string(QT_SYSTEM_PYTHON3) +
            " -c \"import sys; from PIL import Image; im=Image.open(sys.argv[1]).convert('RGBA');"
            " print(im.size, im.getpixel((0,0)), im.getpixel((4,0)), im.getpixel((503,35)))\" " +
            png,
        status);
    // Pixel columns 0, 4 and 503 fall in block columns 0, 1 and 125: red, blue, blue.
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "(504, 36) (255, 0, 0, 255) (0, 0, 255, 255) (0, 0, 255, 255)\n");
    const std::string check = disc_test::command_output("pngcheck -q " + png, status);
    EXPECT_EQ(status, 0) << check;

    // The talk system's reader takes the map back glyph for glyph.
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(read_font_atlas(atlas, (f.dir / "data").string(), error)) << error;
    EXPECT_EQ(atlas.width, 504);
    EXPECT_EQ(atlas.height, 36);
    EXPECT_EQ(atlas.cell, 18);
    EXPECT_EQ(atlas.per_row, 28);
    ASSERT_EQ(atlas.advance.size(), 2297u);
    EXPECT_EQ(atlas.advance[0], 12);
    // A left of -1 read as an unsigned byte is 255.
    EXPECT_EQ(atlas.left[0], 255); // the reader keeps bytes
    EXPECT_EQ(atlas.glyphs.at(0x3042), 0);
    EXPECT_EQ(atlas.glyphs.at('"'), 1);
    EXPECT_EQ(atlas.glyphs.at('\\'), 2);
    EXPECT_EQ(atlas.glyphs.at(0x3044), 3);

    // The part tables' reader turns a name back into Shift-JIS through the glyphs' sjis: the
    // characters through the atlas to glyphs 0, 1, 3, 2 and 4 ("x" first), then to their pairs.
    const std::string font_sexp = qt_test::read_file(f.dir / "data/text/font.sexp");
    // The reader works from two views of the map: the atlas's glyph numbers by character, and the
    // sjis pairs in the font.sexp text. Both are held by reference, so atlas and font_sexp must
    // live until the load is done.
    TableFiles files;
    files.glyphs = &atlas.glyphs;
    files.read = [&font_sexp](std::string_view name, bsexp::SexpDocument& out, std::string& error) {
        std::string text; // the tables this test doesn't need are empty
        if (name == "text/font.sexp")
            text = font_sexp;
        else if (name == "tables/bodies.sexp")
            text = "(body (id 0) (name \"\xE3\x81\x82\\\"\xE3\x81\x84\\\\x\"))";
        out = bsexp::sexp_parse(text);
        error.clear();
        return true;
    };
    PartCatalogue catalogue;
    ASSERT_TRUE(load_part_catalogue(catalogue, files, error)) << error;
    ASSERT_EQ(catalogue.bodies.size(), 1u);
    // The name's quote and backslash are escaped in the table and count as one character each. A
    // -1 follows the five glyphs.
    EXPECT_EQ(catalogue.bodies[0].name_glyphs, (std::vector<std::int16_t>{0, 1, 3, 2, 4, -1}));
    // The third pair is 0x82a0 again because glyph 3 carries that code in the map, although CP932
    // would give its character another one.
    EXPECT_EQ(catalogue.bodies[0].name_sjis, "\x82\xa0\x81\x68\x82\xa0\x81\x5f\x85\xa0");
}

TEST(WriteFontAtlas, NoNamedGlyphsStillWritesTheWholeHeaderAndReplacesTheOldMap)
{
    FontDisc f(font_test_set());
    // None of these filler bytes may survive, so a writer that appended to an old map would be
    // caught by the search for '#'.
    qt_test::write_file(f.dir / "data/text/font.sexp", std::string(100000, '#'));
    FamilyManifest manifest;
    ASSERT_TRUE(extract::write_font_atlas(f.disc, font_test_map(0), f.text_dir, manifest));
    const std::string text = qt_test::read_file(f.dir / "data/text/font.sexp");
    const std::vector<std::string> lines = font_test_lines(text);
    EXPECT_EQ(
        lines[3],
        ";; font_unicode_order 0x27F030 for glyphs below 0 and from CP932 for the rest (marked cp932).");
    EXPECT_EQ(lines.size(), 7u + 2297u);
    EXPECT_EQ(text.find('#'), std::string::npos);
}

struct FontFailureCase {
    const char* what;
    int mode; // 0 empty asset, 1 bad set, 2 font.png unwritable, 3 font.sexp on a full disk
    const char* message;
    // Whether font.png remains as a regular file after the failure.
    bool png_left;
};

// The picture is written before the map and the manifest entry comes last: a map that fails leaves
// the picture behind, but no failure may leave an entry.
TEST(WriteFontAtlas, EachFailureStopsWithItsMessage)
{
    // The @ stands for the output directory, whose name is known only once the disc is made. The
    // empty message of the last case means that the call returns false with nothing on stderr.
    const FontFailureCase cases[] = {
        {"empty asset", 0, "text: the font atlas (asset 1684): unreadable\n", false},
        {"bad set", 1, "text: the font atlas (asset 1684): not a texture set\n", false},
        {"png unwritable", 2, "text: can't write @/font.png\n", false},
        {"full disk", 3, "", true},
    };
    for (const FontFailureCase& c : cases) {
        std::vector<std::uint8_t> set = font_test_set();
        if (c.mode == 0)
            set.clear();
        if (c.mode == 1)
            set[0] = 0;
        // The set must be spoiled before this line, which writes it to disk; the obstacles below
        // come after it because it creates data/text.
        FontDisc f(set);
        // A directory of that name keeps the file from being opened, and it doesn't count as a
        // regular file in the last check.
        if (c.mode == 2)
            std::filesystem::create_directories(f.dir / "data/text/font.png");
        // Opening /dev/full works and writing to it reports no space left, so this failure shows
        // up only once data is written.
        if (c.mode == 3)
            std::filesystem::create_symlink("/dev/full", f.dir / "data/text/font.sexp");
        FamilyManifest manifest;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(extract::write_font_atlas(f.disc, font_test_map(4), f.text_dir, manifest)) << c.what;
        std::string err = testing::internal::GetCapturedStderr();
        std::string expected = c.message;
        if (const std::size_t at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, f.text_dir);
        EXPECT_EQ(err, expected) << c.what;
        EXPECT_TRUE(manifest.entries.empty()) << c.what;
        EXPECT_EQ(std::filesystem::is_regular_file(f.dir / "data/text/font.png"), c.png_left) << c.what;
    }
}

} // namespace
