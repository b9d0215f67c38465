/*
 * Checks how draw_talk_text turns coded game text into sprite quads and typing events, and how
 * draw_talk_glyph pulses a glyph's alpha. The fixture's lay() empties the two output vectors and
 * draws one text with the pen starting at (100, 50), so counts taken after it belong to that call
 * alone. The player and context live on between calls within a test, which the press prompt test
 * relies on. The pulse test compares against numbers that a Python subprocess works out, so it
 * needs that interpreter with numpy.
 */
#include "story/draw_talk_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "story/font_atlas.h"
#include "story/talk_context.h"
#include "story/talk_player.h"

namespace {

constexpr std::uint16_t kA = 200;
constexpr std::uint16_t kB = 201;

class DrawTalkText : public ::testing::Test {
protected:
    void SetUp() override
    {
        font.cell = 18;
        font.width = 512;
        font.height = 2048;
        // Both tables hold 388 entries, so glyphs 200 and 201 have metrics while glyph 400 lies
        // past the end and gets a whole cell. GlyphQuads depends on the size staying between those
        // numbers.
        font.left.assign(388, 2);
        font.advance.assign(388, 10);
        context.atlas = &font;
    }
    bool lay(const GameText& text, std::int32_t budget, std::uint32_t mode = 0, TalkInput input = {})
    {
        draws.clear();
        events.clear();
        return draw_talk_text(player, context, text, 0, 100, 50, 3, 0xff112233u, budget, mode, input, draws,
                              events);
    }
    FontAtlas font;
    TalkContext context;
    TalkPlayer player;
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> events;
};

TEST_F(DrawTalkText, BudgetsAndCodes)
{
    struct Case {
        const char* what;
        GameText text;
        std::int32_t budget;
        std::uint32_t mode;
        bool done;
        std::size_t records;
        std::size_t events;
    };
    // A glyph, a line break and a name code each use one unit of the budget. A colour code uses
    // none, but it is not read once the budget is 0; the end code still is. With {kA, break, kB,
    // end}, a budget of 2 pays for A and the break, so one quad is drawn and the text is not done;
    // 3 also pays for B.
    const Case cases[] = {
        {"budget 0", {kA, kGameTextEnd}, 0, 0, false, 0, 0},
        {"empty text, budget 0", {kGameTextEnd}, 0, 0, true, 0, 0},
        {"colour codes are free", {0xffef, kA, kGameTextEnd}, 1, 0, true, 1, 0},
        {"colour code at budget 0", {0xffef, kGameTextEnd}, 0, 0, false, 0, 0},
        {"line break uses budget", {kA, kGameTextNewLine, kB, kGameTextEnd}, 2, 0, false, 1, 0},
        {"line break then B", {kA, kGameTextNewLine, kB, kGameTextEnd}, 3, 0, true, 2, 0},
        {"empty player name", {kGameTextPlayer, kA, kGameTextEnd}, 1, 0, false, 0, 0},
        {"typing event on the last unit", {kA, kB, kGameTextEnd}, 2, kTalkModeTyping, true, 2, 1},
        {"glyph 0 last: no event", {kA, kA, kA, kA, 0, kGameTextEnd}, 5, kTalkModeTyping, true, 5, 0},
        {"no codes, no end", {kA}, 5, 0, false, 1, 0},
        {"mark reset draws nothing", {kGameTextMarkReset, kGameTextEnd}, 1, 0, true, 0, 0},
        {"high codes advance unseen", {0x8000, kA, kGameTextEnd}, 9, 0, true, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lay(c.text, c.budget, c.mode), c.done) << c.what;
        EXPECT_EQ(draws.size(), c.records) << c.what;
        EXPECT_EQ(events.size(), c.events) << c.what;
    }
    // A colour code holds for the glyphs after it until kGameTextOwnColour brings back the colour
    // that lay() passes in.
    lay({0xffef, kA, kGameTextOwnColour, kB, kGameTextEnd}, 9);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].color, 0xffeeee66u);
    EXPECT_EQ(draws[1].color, 0xff112233u);
    // A break sends the pen back to x 100 and down one cell, 50 + 18 = 68.
    lay({kA, kGameTextNewLine, kB, kGameTextEnd}, 9);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].x, 100.0f);
    EXPECT_EQ(draws[1].y, 68.0f);
    // The undrawn code moves the pen by a whole cell, 100 + 18 = 118, not by an advance of 10.
    lay({0x8000, kA, kGameTextEnd}, 9);
    EXPECT_EQ(draws[0].x, 118.0f);
}

TEST_F(DrawTalkText, GlyphQuads)
{
    lay({kA, 400, kGameTextEnd}, 9);
    ASSERT_EQ(draws.size(), 2u);
    const SpriteQuad& a = draws[0];
    // 28 cells a row on a 512 texel wide atlas.
    EXPECT_EQ(a.key, kTalkFontTexture);
    // Glyph 200 sits in column 200 % 28 = 4 and row 200 / 28 = 7, so its source starts at 4 * 18 +
    // 2 = 74 across and 7 * 18 = 126 down. The left metric shifts the source, and the advance
    // gives the width.
    EXPECT_EQ(a.src_x0, float((200 % 28) * 18 + 2));
    EXPECT_EQ(a.src_y0, float((200 / 28) * 18));
    EXPECT_EQ(a.src_x1, a.src_x0 + 10.0f);
    EXPECT_EQ(a.src_y1, a.src_y0 + 18.0f);
    EXPECT_EQ(a.w, 10.0f);
    EXPECT_EQ(a.h, 18.0f);
    EXPECT_EQ(a.blend, 260);
    EXPECT_EQ(a.sheet_w, 512.0f);
    EXPECT_EQ(a.sheet_h, 2048.0f);
    // Glyph 400 takes a whole cell even with per-glyph metrics.
    const SpriteQuad& big = draws[1];
    EXPECT_EQ(big.x, 110.0f);
    EXPECT_EQ(big.w, 18.0f);
    EXPECT_EQ(big.src_x0, float((400 % 28) * 18));
    // Fixed cells when only mode bit 2 is given.
    lay({kA, kGameTextEnd}, 9, kTalkModeFixedCells);
    EXPECT_EQ(draws[0].w, 18.0f);
    // The metrics bit wins when both are set.
    lay({kA, kGameTextEnd}, 9, kTalkModeFixedCells | kTalkModeMetrics);
    EXPECT_EQ(draws[0].w, 10.0f);
}

TEST_F(DrawTalkText, PressPrompt)
{
    const GameText text{kGameTextPress, kA, kGameTextEnd};
    // Without a press the text stops at the code and kA is held back. The icon is glyph 100;
    // press_icon_shown in the player keeps the next call from drawing it again.
    EXPECT_FALSE(lay(text, 9));
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].src_x0, float((100 % 28) * 18));
    EXPECT_TRUE(player.press_icon_shown);
    EXPECT_FALSE(lay(text, 9)); // waits on, the icon already shown
    EXPECT_TRUE(draws.empty());
    // The press lets the text go on to kA and clears the flag, so a later prompt can show its
    // icon.
    EXPECT_TRUE(lay(text, 9, 0, {1, 0}));
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_FALSE(player.press_icon_shown);
    player.press_icon_shown = false;
    // With the flag clear and a press in the same call, the icon is still drawn first and takes a
    // whole cell, which puts kA at 100 + 18.
    EXPECT_TRUE(lay(text, 9, 0, {1, 0}));
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].x, 118.0f);
}

TEST_F(DrawTalkText, Names)
{
    context.speaker_a_text = GameText(12, kA);
    context.speaker_a_text.push_back(kGameTextEnd);
    context.speaker_b_text = GameText(60, kA);
    context.speaker_b_text.push_back(kGameTextEnd);
    context.player_text = {kA, kGameTextEnd};
    // The name code uses one unit whatever the name's length, and kB uses the other. Nine of the
    // twelve name glyphs are drawn, and kB makes ten quads.
    EXPECT_TRUE(lay({kGameTextSpeakerA, kB, kGameTextEnd}, 2));
    ASSERT_EQ(draws.size(), 10u);
    EXPECT_EQ(draws.back().x, 100.0f + 12 * 10); // the pen moves by the whole name
    EXPECT_EQ(draws[0].color, 0xff112233u);
    // This name stops at 50 of its 60 glyphs.
    lay({kGameTextSpeakerB, kGameTextEnd}, 2);
    EXPECT_EQ(draws.size(), 50u);
    // The player's name has a colour of its own, which overrides the colour code before it;
    // speaker A's name above took the text's colour.
    lay({0xfff0, kGameTextPlayer, kGameTextEnd}, 2);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].color, 0xff66eeeeu);

    // A name holding a name code: the inner code uses its unit and draws nothing.
    context.player_text = {kA, kGameTextPlayer, kB, kGameTextChip, kGameTextEnd};
    context.chip_text = {kGameTextPlayer, kGameTextEnd};
    EXPECT_TRUE(lay({kGameTextPlayer, kGameTextChip, kGameTextEnd}, 5));
    EXPECT_EQ(draws.size(), 2u);
}

TEST(DrawClassOfCode, ClassesAndClipping)
{
    struct Case {
        std::int32_t order;
        std::int32_t cls;
        bool clipped;
    };
    // The rows stand on both sides of each edge: 8 and 9, 0xfff and 0x1000, 0x7ffe and 0x7fff,
    // 0x7fff and 0x8000.
    const Case cases[] = {{8, 0, true},        {9, 12, true},       {0x1000, 14, false},
                          {0x7ffe, 14, false}, {0x7fff, 15, false}, {0x8000, 12, true},
                          {0xfff, 12, true},   {-1, 12, true},      {0, 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(draw_class_of_code(c.order), c.cls) << c.order;
        EXPECT_EQ(draw_order_clipped(c.order), c.clipped) << c.order;
    }
}

// The pulse of every pulse bit at clocks 0..81, as Python works it out in 32-bit floats.
std::vector<float> python_pulses(int cadence)
{
    std::ostringstream cmd;
    // For cadence 20, q is 3, u is 80 / 3 = 26.67 and p is 27, so the pulse repeats after 27
    // clocks. The script stands in the shell's double quotes, so it must not contain a double
    // quote or a dollar sign.
    cmd << QT_SYSTEM_PYTHON3 << " -c \"import numpy as np\nf=np.float32\nq=60//" << cadence
        << "\nu=f(80)/f(q)\np=int(u)+1\nfor c in range(82):\n t=abs(f(2)*f(c%p)/u-f(1))\n"
           " print(repr(float(f(0.3)+f(0.7)*t)), 0.0 if t<0.5 else 1.0, repr(float(t)))\"";
    std::vector<float> out;
    FILE* pipe = popen(cmd.str().c_str(), "r");
    if (pipe == nullptr)
        return out;
    double a = 0, b = 0, c = 0;
    // One line a clock, holding soft, blink and triangle in that order.
    while (std::fscanf(pipe, "%lf %lf %lf", &a, &b, &c) == 3) {
        out.push_back(float(a));
        out.push_back(float(b));
        out.push_back(float(c));
    }
    pclose(pipe);
    return out;
}

TEST(DrawTalkGlyph, PulseAgainstPython)
{
    FontAtlas font;
    TalkContext context;
    context.atlas = &font;
    for (const int cadence : {60, 30, 20}) {
        const std::vector<float> want = python_pulses(cadence);
        // Stops here when Python failed or printed too little, before want is indexed.
        ASSERT_EQ(want.size(), 82u * 3) << cadence;
        context.cadence = cadence;
        // 82 clocks cover the longest period, 81 at cadence 60, and the first step of the next.
        for (int clock = 0; clock < 82; ++clock) {
            context.clock = clock;
            // The order must match the numbers Python prints, since k indexes both.
            const std::uint32_t bits[] = {kTalkPulseSoft, kTalkPulseBlink, kTalkPulseTriangle};
            for (int k = 0; k < 3; ++k) {
                std::vector<SpriteQuad> draws;
                draw_talk_glyph(context, draws, 5, 0, 18, 0, 0, 0, 0xffffffffu, bits[k]);
                EXPECT_NEAR(draws[0].alpha, want[std::size_t(clock * 3 + k)], 1e-6f)
                    << cadence << " " << clock << " " << k;
            }
        }
    }
    // No period at cadence 0 or above 60: the glyph stays whole.
    for (const int cadence : {0, 61, -5}) {
        context.cadence = cadence;
        std::vector<SpriteQuad> draws;
        draw_talk_glyph(context, draws, 5, 0, 18, 0, 0, 0, 0xffffffffu, kTalkPulseTriangle);
        EXPECT_EQ(draws[0].alpha, 1.0f) << cadence;
    }
}

} // namespace
