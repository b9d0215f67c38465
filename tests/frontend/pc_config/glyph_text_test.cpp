/*
 * Tests the letters and plates drawn from the glyph manifest. Each test builds a GsArtUi around a
 * manifest text, mostly loads it into a GlyphArt with gs_art_load, draws, and compares the Ui's
 * draw list piece by piece, in the order queued. The load has to come before measuring or drawing;
 * only the report and the frame rate readout load for themselves. The PcSprites tests need no
 * manifest and check the plain sprite helpers through the same draw list.
 */
#include "frontend/pc_config/glyph_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/pc_config/art_text.h"
#include "frontend/pc_config/glyph_art.h"
#include "frontend/pc_config/gs_art.h"
#include "frontend/pc_config/pc_sprites.h"
#include "glyph_fixture.h"
#include "pc/settings/pc_settings.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"

namespace {

using pc_test::drawn_pieces;
using pc_test::DrawnPiece;
using pc_test::GsArtUi;

// The label set: A, O, R, T, N, L and the readout's digits and letters (textures 10 to
// 12), baseline 20, space 6. The button set has no space list, so its space is 0.
const char* const kGlyphManifest = R"(; letters
(font thin (baseline 20) (space 6))
(glyph thin 65 10 0 8 18 20)
(glyph thin 79 10 10 20 18 20)
(glyph thin 82 10 20 29 18 20)
(glyph thin 84 11 0 10 17 20)
(glyph thin 78 11 10 19 17 20)
(glyph thin 76 11 20 27 17 20)
(glyph thin 54 12 0 7 18 20)
(glyph thin 48 12 7 14 18 20)
(glyph thin 70 12 14 21 18 20)
(glyph thin 80 12 21 28 18 20)
(glyph thin 83 12 28 35 18 20)
(glyph wide 67 12 0 9 18 20)
(font wide (baseline 3) (space 4))
(font button (baseline 10))
(glyph button 65 20 0 12 30 30)
(glyph button 87 21 0 150 30 30)
(lit 20 25)
)";

TEST(GsArtManifest, CharacterCodesTakeHexDecimalAndOctal)
{
    // Three spellings of 65, the letter A: a leading 0x is read as hexadecimal and a leading 0 as
    // octal (0101 is 64 + 1).
    for (const char* code : {"0x41", "65", "0101"}) {
        GsArtUi fixture(std::string("(glyph thin ") + code + " 7 1 9 15 16)\n");
        GlyphArt art;
        gs_art_load(art, fixture.ui());
        ASSERT_EQ(art.thin.glyphs.count(std::int8_t('A')), 1u) << code;
        EXPECT_EQ(art.thin.glyphs.at(std::int8_t('A')), (Glyph{7, 1, 9, 15, 16})) << code;
    }
}

TEST(GsArtManifest, OtherSetNamesAreSkippedAndAMissingSpaceIsZero)
{
    GsArtUi fixture(kGlyphManifest);
    GlyphArt art;
    gs_art_load(art, fixture.ui());
    // The manifest has twelve glyphs outside the button set, but one belongs to the set wide,
    // which leaves 11.
    EXPECT_EQ(art.thin.glyphs.size(), 11u);
    EXPECT_EQ(art.thin.glyphs.count(std::int8_t('C')), 0u) << "the glyph of set wide";
    EXPECT_EQ(art.thin.baseline, 20);
    EXPECT_EQ(art.thin.space, 6) << "the font of set wide changes nothing";
    EXPECT_EQ(art.button.baseline, 10);
    EXPECT_EQ(art.button.space, 0);
    EXPECT_EQ(art.button.glyphs.size(), 2u);
    EXPECT_EQ(art.lit, (std::map<std::int32_t, std::int32_t>{{20, 25}}));
}

TEST(GsArtManifest, LaterFormsWinAndCodesKeepTheirLowByte)
{
    // A later font form replaces the earlier one whole: the second gives no space, so space goes
    // back to 0 and does not keep the 3. Codes are cut to a signed byte: 321 is 256 + 65 and
    // overwrites A, and 200 becomes -56. In the glyph for 66, x reads as 0 and the two absent
    // numbers are 0.
    GsArtUi fixture("(font thin (space 3) (baseline 9))\n(font thin (baseline 4))\n"
                    "(glyph thin 65 1 0 5 5 6)\n(glyph thin 321 2 0 7 5 6)\n(glyph thin 200 3 0 1 2 3)\n"
                    "(glyph thin 66 x 0 5)\n(lit 4 5)\n(lit 4 6)\n(other thin 65)\n");
    GlyphArt art;
    gs_art_load(art, fixture.ui());
    EXPECT_EQ(art.thin.baseline, 4);
    EXPECT_EQ(art.thin.space, 0);
    EXPECT_EQ(art.thin.glyphs.at(std::int8_t('A')), (Glyph{2, 0, 7, 5, 6})) << "321 keeps 65";
    EXPECT_EQ(art.thin.glyphs.at(std::int8_t(-56)), (Glyph{3, 0, 1, 2, 3})) << "200 as a signed character";
    EXPECT_EQ(art.thin.glyphs.at(std::int8_t('B')), (Glyph{0, 0, 5, 0, 0})) << "non-numbers and gaps read 0";
    EXPECT_EQ(art.lit.at(4), 6);
}

TEST(GsArtManifest, TheReportLoadsOnceAndCountsEvenAfterAFailure)
{
    GsArtUi fixture(std::nullopt);
    GlyphArt art;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    gs_art_report(art, fixture.ui());
    // The first call marks the art as loaded even though it failed, so this second one prints
    // neither the error nor the count line again.
    gs_art_report(art, fixture.ui());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "gs art: 0 label glyphs, 0 button glyphs\n");
    EXPECT_EQ(err, "gs art: pack core has no gs_art.sexp\n") << "once: the failed load is not retried";
    EXPECT_TRUE(art.loaded);

    GsArtUi loaded(kGlyphManifest);
    GlyphArt counted;
    testing::internal::CaptureStdout();
    gs_art_report(counted, loaded.ui());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "gs art: 11 label glyphs, 2 button glyphs\n");
}

// width is the advance of the whole text, which can differ from what is drawn: a space adds to it
// without a piece.
struct GlyphTextCase {
    const char* name;
    const char* manifest;
    std::string text;
    std::int32_t width;
    std::vector<DrawnPiece> pieces; // drawn at (100, 50)
};

TEST(GlyphText, PlainAndComposedLetters)
{
    // Has O, T and N but neither R nor L, so Q and Z each lack one of the letters they are made
    // from.
    const char* const no_r = "(font thin (baseline 20) (space 6))\n(glyph thin 79 10 10 20 18 20)\n"
                             "(glyph thin 84 11 0 10 17 20)\n(glyph thin 78 11 10 19 17 20)\n";
    // A glyph's numbers are texture, left, right, rise above the baseline and height. A letter's
    // top is y + baseline - rise: A lands at 50 + 20 - 18 = 52, T at 50 + 20 - 17 = 53. Q is the
    // whole O plus columns 24 to 29 of R's texture, set 13 rows down at 65 and ending at O's right
    // edge, 110. Z takes N's width, 19 - 10 = 9. In "A A" the second letter starts at 100 + 8 + 6
    // = 114.
    const std::vector<GlyphTextCase> cases = {
        {"a letter", kGlyphManifest, "A", 8, {{10, 0, 0, 8, 20, 100, 52, 8, 20}}},
        {"the space advances by the set's space",
         kGlyphManifest,
         "A A",
         22,
         {{10, 0, 0, 8, 20, 100, 52, 8, 20}, {10, 0, 0, 8, 20, 114, 52, 8, 20}}},
        {"Q from O and R's tail",
         kGlyphManifest,
         "Q",
         10,
         {{10, 10, 0, 20, 20, 100, 52, 10, 20}, {10, 24, 13, 29, 21, 105, 65, 5, 8}}},
        {"Z from N's mirrored diagonal, T's bar and L's foot",
         kGlyphManifest,
         "Z",
         9,
         {{11, 12, 2, 17, 16, 102, 55, 5, 14},
          {11, 0, 0, 9, 3, 100, 53, 9, 3}, // queuing truncates the source corners
          {11, 20, 16, 29, 20, 100, 69, 9, 4}}},
        {"Q without R is a space", no_r, "Q", 6, {}},
        {"Z without L is a space", no_r, "Z", 6, {}},
        {"an empty text", kGlyphManifest, "", 0, {}},
    };
    for (const GlyphTextCase& c : cases) {
        GsArtUi fixture{std::string(c.manifest)};
        GlyphArt art;
        gs_art_load(art, fixture.ui());
        EXPECT_EQ(glyph_text_width(art, c.text), c.width) << c.name;
        // 300 does not fit in a byte, so the check below would also notice a blend value narrowed
        // on its way to the sprite.
        glyph_text_draw(fixture.ui(), art, c.text, 300, 0xFF00FF00u, 0x10, 100, 50);
        EXPECT_EQ(drawn_pieces(fixture.ui()), c.pieces) << c.name;
        for (const SpriteQuad& s : fixture.ui().draw_list) {
            EXPECT_EQ(s.blend, 300) << c.name;
            EXPECT_EQ(s.color, 0xFF00FF00u) << c.name;
        }
    }
}

TEST(GlyphText, TheZDiagonalIsMirroredAndFlagsAreAdded)
{
    GsArtUi fixture(kGlyphManifest);
    GlyphArt art;
    gs_art_load(art, fixture.ui());
    glyph_text_draw(fixture.ui(), art, "ZA", 1, 0xFFFFFFFFu, 0x10, 0, 0);
    const std::vector<SpriteQuad>& r = fixture.ui().draw_list;
    // Z gives three sprites and A one. Flag 4 is added to the caller's 0x10, and only the first,
    // the diagonal, is mirrored.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].flags, 4u | 0x10u | kSpriteMirrorX);
    EXPECT_EQ(r[1].flags, 4u | 0x10u);
    EXPECT_EQ(r[3].flags, 4u | 0x10u);
}

TEST(GlyphText, AvailableCharacters)
{
    GsArtUi fixture(kGlyphManifest);
    GlyphArt art;
    gs_art_load(art, fixture.ui());
    EXPECT_TRUE(glyph_char_available(art, ' '));
    EXPECT_TRUE(glyph_char_available(art, 'A'));
    EXPECT_TRUE(glyph_char_available(art, 'Q'));
    EXPECT_TRUE(glyph_char_available(art, 'Z'));
    EXPECT_FALSE(glyph_char_available(art, 'C'));
    // The answer is whether the set can compose the character from other letters, so it is false
    // for A, which has its own glyph. The button set has no O or R to make a Q from.
    EXPECT_FALSE(glyph_font_has_char(art.thin, 'A')) << "a letter the set has is not composed";
    EXPECT_FALSE(glyph_font_has_char(art.button, 'Q'));
    // A composed letter takes the width of one of its parts, O for Q and N for Z. A character that
    // can't be drawn is as wide as the space, 6.
    EXPECT_EQ(glyph_char_width(art.thin, 'Q'), 10);
    EXPECT_EQ(glyph_char_width(art.thin, 'Z'), 9);
    EXPECT_EQ(glyph_char_width(art.thin, 'C'), 6);
}

// The plate is 192 by 40: a cap of 24 at each end, with 144 between them for the text and the
// fills on both sides of it.
TEST(GlyphLabel, Plates)
{
    struct LabelCase {
        const char* name;
        std::string text;
        bool lit;
        std::vector<DrawnPiece> pieces; // drawn at (100, 200)
    };
    // The text is centred: A is 12 wide, so it starts at 100 + (192 - 12) / 2 = 190, with fills of
    // 66 on either side. Over a letter the plate is drawn only as strips above and below it, 8 and
    // 11 high, and the letter's own 21 rows fill the gap. W starts at 121, left of the cap's end
    // at 124, so no fill is left to draw. A lit label uses plate 2109, not 2108, and swaps texture
    // 20 for 25 through the lit list.
    const std::vector<LabelCase> cases = {
        {"the bare plate of an empty label",
         "",
         false,
         {{2108, 0, 0, 24, 40, 100, 200, 24, 40},
          {2108, 30, 0, 40, 40, 124, 200, 72, 40},
          {2108, 30, 0, 40, 40, 196, 200, 72, 40},
          {2108, 168, 0, 192, 40, 268, 200, 24, 40}}},
        {"a lit letter and a space of width 0",
         "A ",
         true,
         {{2109, 0, 0, 24, 40, 100, 200, 24, 40},
          {2109, 30, 0, 40, 40, 124, 200, 66, 40},
          {2109, 30, 0, 40, 8, 190, 200, 12, 8},
          {25, 0, 28, 12, 49, 190, 208, 12, 21},
          {2109, 30, 29, 40, 40, 190, 229, 12, 11},
          {2109, 30, 0, 40, 40, 202, 200, 66, 40},
          {2109, 168, 0, 192, 40, 268, 200, 24, 40}}},
        {"a label wider than 144 skips the left fill",
         "W",
         false,
         {{2108, 0, 0, 24, 40, 100, 200, 24, 40},
          {2108, 30, 0, 40, 8, 121, 200, 150, 8},
          {21, 0, 28, 150, 49, 121, 208, 150, 21},
          {2108, 30, 29, 40, 40, 121, 229, 150, 11},
          {2108, 168, 0, 192, 40, 268, 200, 24, 40}}},
        {"a label never composes", "Q", false, {}},
    };
    for (const LabelCase& c : cases) {
        GsArtUi fixture{std::string(kGlyphManifest)};
        GlyphArt art;
        gs_art_load(art, fixture.ui());
        glyph_label_draw(fixture.ui(), art, c.text, c.lit, 40, 0, 100, 200);
        if (c.pieces.empty()) {
            // Q has no glyph in the button set: a fill of the set's space (0) draws nothing.
            EXPECT_EQ(fixture.ui().draw_list.size(), 4u) << c.name;
            continue;
        }
        EXPECT_EQ(drawn_pieces(fixture.ui()), c.pieces) << c.name;
    }
    // The corners of the plate, not its size: 100 + 192 = 292 and 200 + 40 = 240.
    EXPECT_EQ(text_anchor_point(100, 200), (SpriteRect{100, 200, 292, 240, -1}));
}

TEST(FrameRateReadout, SixtyEndsAtTheRightEdge)
{
    GsArtUi fixture(kGlyphManifest);
    GlyphArt art;
    PcSettings settings;
    settings.measured_fps = 60;
    gs_art_text_draw(fixture.ui(), art, settings);
    EXPECT_FALSE(art.loaded) << "nothing loads while the readout is off";
    EXPECT_TRUE(fixture.ui().draw_list.empty());

    settings.values.show_fps = 1;
    // This first draw with the readout on also loads the art; whatever that prints is captured and
    // dropped.
    testing::internal::CaptureStdout();
    gs_art_text_draw(fixture.ui(), art, settings);
    testing::internal::GetCapturedStdout();
    const std::vector<SpriteQuad>& r = fixture.ui().draw_list;
    // The space takes up width but queues no sprite. The 41 is five characters of 7 plus the space
    // of 6; the box adds 6 before the text and 4 after it.
    ASSERT_EQ(r.size(), 6u) << "the box and 6, 0, F, P, S";
    // "60 FPS" is 41 wide: the box 51 wide from 557, the text from 563 to 604.
    EXPECT_EQ(r[0].key, kSpriteKeyBase + kReadoutBoxTexture);
    EXPECT_FLOAT_EQ(r[0].x, 557.0f);
    EXPECT_FLOAT_EQ(r[0].y, 18.0f);
    EXPECT_FLOAT_EQ(r[0].w, 51.0f);
    EXPECT_FLOAT_EQ(r[0].h, 24.0f);
    EXPECT_EQ(r[0].blend, 32766);
    EXPECT_EQ(r[0].color, 0x90000000u);
    EXPECT_EQ(r[0].flags, 4u);
    const std::vector<DrawnPiece> pieces = drawn_pieces(fixture.ui());
    // The text's top is at 16, so the digit lands at 16 + 20 - 18 = 18, level with the box.
    EXPECT_EQ(pieces[1], (DrawnPiece{12, 0, 0, 7, 20, 563, 18, 7, 20}));
    EXPECT_FLOAT_EQ(pieces.back().x + pieces.back().w, 604.0f);
    for (std::size_t i = 1; i < r.size(); ++i) {
        EXPECT_EQ(r[i].blend, 32766);
        EXPECT_EQ(r[i].color, 0xFFFFFFFFu);
    }
}

TEST(PcSprites, SlicedCapsAndMiddle)
{
    GsArtUi fixture(std::nullopt);
    Ui& ui = fixture.ui();
    // The cap width depends on the texture: 1597 gives 10 of its 30 columns to each cap, 2509
    // gives 12 of its 60. The caps keep their size and the middle is stretched over the rest: 100
    // - 20 = 80 and 100 - 24 = 76.
    ui.sheets.images[1597].rect = {0, 0, 30, 16};
    ui.sheets.images[2509].rect = {0, 0, 60, 16};
    ui_draw_sliced(ui, 1597, 7, 0xFFFFFFFFu, 0, 10, 20, 100);
    EXPECT_EQ(drawn_pieces(ui), (std::vector<DrawnPiece>{{1597, 0, 0, 10, 16, 10, 20, 10, 16},
                                                         {1597, 10, 0, 20, 16, 20, 20, 80, 16},
                                                         {1597, 20, 0, 30, 16, 100, 20, 10, 16}}));
    // The helper only adds to the list, so it is emptied for the comparison to see the next call
    // alone.
    ui.draw_list.clear();
    ui_draw_sliced(ui, 2509, 7, 0xFFFFFFFFu, 0, 10, 20, 100);
    EXPECT_EQ(drawn_pieces(ui), (std::vector<DrawnPiece>{{2509, 0, 0, 12, 16, 10, 20, 12, 16},
                                                         {2509, 12, 0, 48, 16, 22, 20, 76, 16},
                                                         {2509, 48, 0, 60, 16, 98, 20, 12, 16}}));
    ui.draw_list.clear();
    // The fixture's list has 4000 textures, so 5000 is past its end.
    ui_draw_sliced(ui, 5000, 7, 0xFFFFFFFFu, 0, 10, 20, 100);
    EXPECT_TRUE(ui.draw_list.empty()) << "a texture past the list draws nothing";
}

TEST(PcSprites, TitlePlate)
{
    GsArtUi fixture(std::nullopt);
    Ui& ui = fixture.ui();
    ui.sheets.images[2519].rect = {0, 0, 640, 100};
    pc_config_title_draw(ui, 12);
    // The whole plate is queued first and the other pieces go over it, so their order counts. The
    // second stretches 16 columns over 296 to 449; the rest are stacked in rows from 30 to 67, as
    // 18 + 9 + 10 and as 18 + 19, and overlap by one column at 417.
    EXPECT_EQ(drawn_pieces(ui), (std::vector<DrawnPiece>{{2519, 0, 0, 640, 100, 0, 0, 640, 100},
                                                         {2519, 604, 30, 620, 67, 296, 30, 153, 37},
                                                         {2106, 481, 30, 502, 48, 397, 30, 21, 18},
                                                         {2106, 480, 48, 502, 57, 396, 48, 22, 9},
                                                         {2106, 478, 57, 502, 67, 394, 57, 24, 10},
                                                         {2519, 449, 30, 477, 48, 417, 30, 28, 18},
                                                         {2519, 449, 48, 473, 67, 417, 48, 24, 19}}));
    for (const SpriteQuad& s : ui.draw_list)
        EXPECT_EQ(s.blend, 12);
}

TEST(PcSprites, EmptyRegionsDrawNothing)
{
    GsArtUi fixture(std::nullopt);
    // A region is left, top, right, bottom. The first has no width, the second ends above its top
    // (4 to 3), and the third has a sound source but a target width of 0.
    glyph_region_draw(fixture.ui(), 1, 0, 0xFFFFFFFFu, 0, {5, 0, 5, 10}, 0, 0, 10, 10);
    glyph_region_draw(fixture.ui(), 1, 0, 0xFFFFFFFFu, 0, {0, 4, 5, 3}, 0, 0, 10, 10);
    glyph_region_draw(fixture.ui(), 1, 0, 0xFFFFFFFFu, 0, {0, 0, 5, 10}, 0, 0, 0, 10);
    EXPECT_TRUE(fixture.ui().draw_list.empty());
    // The last two numbers are the size on screen, not a scale: a 5 by 10 region is stretched to
    // 10 by 5.
    glyph_region_draw(fixture.ui(), 1, 0, 0xFFFFFFFFu, 0, {0, 0, 5, 10}, 0, 0, 10, 5);
    ASSERT_EQ(fixture.ui().draw_list.size(), 1u);
    EXPECT_FLOAT_EQ(fixture.ui().draw_list[0].w, 10.0f);
    EXPECT_FLOAT_EQ(fixture.ui().draw_list[0].h, 5.0f);
}

} // namespace
