/*
 * Checks how pictures made for a 640 by 480 screen are extended when the view is wider: by a
 * blurred enlarged copy behind them, or by tiles and stretched columns beside, above and below
 * them. The tests call the fill functions directly with a picture, a view and a rule, then compare
 * the quads added to the output list. Order in that list is drawing order, so fills come before
 * the picture they lie behind. The limits the fills must reach come from fill_margins, whose
 * numbers recur in the expected boxes.
 */
#include "ui/anchors/anchor_fills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One texel covers one pixel and the source starts at 0, so for a picture at x 0 the expected
// texture positions can be read as screen positions. The centre is relative to the quad, half its
// size.
SpriteQuad fills_picture(float x, float y, float w, float h)
{
    SpriteQuad quad;
    quad.key = 0x10005;
    quad.src_x0 = 0.0f;
    quad.src_y0 = 0.0f;
    quad.src_x1 = w;
    quad.src_y1 = h;
    quad.sheet_w = 1024.0f;
    quad.sheet_h = 512.0f;
    quad.x = x;
    quad.y = y;
    quad.w = w;
    quad.h = h;
    quad.color = 0xFF808080u;
    quad.blend = 300;
    quad.centre_x = w / 2;
    quad.centre_y = h / 2;
    quad.anchor_mode = 4;
    return quad;
}

// widen is how far the view grows on each side, shift how far things tied to a screen edge move
// outwards.
ViewParams fills_view(float widen, float shift)
{
    ViewParams view;
    view.widen = widen;
    view.hud_shift = shift;
    return view;
}

AnchorRule fills_rule(std::uint8_t mode)
{
    AnchorRule rule;
    rule.kind = kAnchorExtend;
    rule.fill_mode = mode;
    return rule;
}

// A fill quad: where it lies and what part of the picture it shows.
struct FillBox {
    float x, w, u0, u1;
};

// Picks one horizontal row of the output by its exact top and height, keeping the drawing order.
// Exact comparison works because the tests use whole numbers for both.
std::vector<FillBox> fills_boxes(const std::vector<SpriteQuad>& quads, float y, float h)
{
    std::vector<FillBox> out;
    for (const SpriteQuad& q : quads) {
        if (q.y == y && q.h == h)
            out.push_back({q.x, q.w, q.src_x0, q.src_x1});
    }
    return out;
}

void fills_expect_boxes(const std::vector<FillBox>& got, const std::vector<FillBox>& want, const char* what)
{
    // The counts must agree before the loop indexes got. A failure leaves this helper but not the
    // test that called it.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << what << " " << i;
        EXPECT_FLOAT_EQ(got[i].w, want[i].w) << what << " " << i;
        EXPECT_FLOAT_EQ(got[i].u0, want[i].u0) << what << " " << i;
        EXPECT_FLOAT_EQ(got[i].u1, want[i].u1) << what << " " << i;
    }
}

TEST(AnchorFills, Margins)
{
    struct Case {
        float widen, f, g;
    };
    // The horizontal numbers fit widen + the smaller of widen and 32 + 1: 16.5 gives 34, and 40
    // gives 40 + 32 + 1 = 73. The vertical ones fit the smaller of widen and 16, plus 1, so they
    // stop growing at 17.
    const Case cases[] = {{0, 1, 1}, {10, 21, 11}, {16, 33, 17}, {16.5f, 34, 17}, {32, 65, 17}, {40, 73, 17}};
    for (const Case& c : cases) {
        const FillMargins m = fill_margins(c.widen);
        EXPECT_EQ(m.horizontal, c.f) << c.widen;
        EXPECT_EQ(m.vertical, c.g) << c.widen;
    }
}

TEST(AnchorFills, SofteningAndDimming)
{
    // Each channel has its own value, so a mix-up would show. The line period of 3 tells the
    // source's own lines from those passed in.
    SpriteQuad source = fills_picture(0, 0, 10, 10);
    source.color = 0x80FF4010u;
    source.line_period = 3.0f;
    struct Case {
        float soft, dim, period, value;
        std::uint32_t colour;
        float softness, line_period, line_value;
        bool soft_flag;
    };
    // Half of FF, 40 and 10 is 7F, 20 and 08, rounded down, while the alpha of 80 stays. A period
    // or a value alone is enough to count as line values: with period 0 and value 0.5, the
    // source's period of 3 gives way to 0. Without softness both arguments are ignored.
    const Case cases[] = {
        {0, 1, 5, 5, 0x80FF4010u, 0, 3, 0, false}, // no softness: nothing but the dim
        {4, 1, 0, 0, 0x80FF4010u, 4, 3, 0, true},  // no line values: the soft flag, lines kept
        {4, 1, 2, 0, 0x80FF4010u, 4, 2, 0, false}, // line values instead of the flag
        {4, 0.5f, 0, 0.5f, 0x807F2008u, 4, 0, 0.5f, false},
        {0, -1, 0, 0, 0x80000000u, 0, 3, 0, false}, // negative products clamp to 0
        {0, 2, 0, 0, 0x80FF4010u, 0, 3, 0, false},  // a dim of 1 or more changes nothing
    };
    for (const Case& c : cases) {
        SpriteQuad out;
        fill_apply_soft(out, c.soft, c.dim, c.period, c.value, source);
        EXPECT_EQ(out.color, c.colour) << c.soft << " " << c.dim;
        EXPECT_EQ(out.softness, c.softness);
        EXPECT_EQ(out.line_period, c.line_period);
        EXPECT_EQ(out.line_value, c.line_value);
        EXPECT_EQ((out.flags & 0x10u) != 0, c.soft_flag) << c.soft << " " << c.period;
        EXPECT_EQ(out.x, source.x);
    }
}

TEST(AnchorFills, BlurPutsAnEnlargedDarkenedCopyBehind)
{
    AnchorRule rule;
    rule.kind = kAnchorBlur;
    struct Case {
        float widen;
        float w;
        float scale; // from the margins f and e of the widening
    };
    // The scale is the larger of two: what covers the width and what covers the height. For widen
    // 80 and a 100 by 100 picture, (576 + 226) / 100 = 8.02 beats 482 / 100 = 4.82. For widen 20
    // and width 640, the width needs just 658 / 640, so 4.82 wins.
    const Case cases[] = {
        {80, 100, (576.0f + 2 * 113) / 100}, // f 113 over the width wins over e 482 / 100
        {20, 640, 482.0f / 100},             // e 482
        {10, 640, (2.0f * 11 + 448) / 100},  // e 470
    };
    for (const Case& c : cases) {
        // Placed so that its middle is at 320, 240. The enlarged copy keeps that middle, which is
        // where the expected x and y come from.
        const SpriteQuad quad = fills_picture(320 - c.w / 2, 190, c.w, 100);
        std::vector<SpriteQuad> out;
        fill_blur(quad, fills_view(c.widen, 0), rule, out);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[1], quad);
        // The copy comes first and so is drawn behind the untouched picture.
        const SpriteQuad& copy = out[0];
        EXPECT_FLOAT_EQ(copy.w, c.w * c.scale) << c.widen;
        EXPECT_FLOAT_EQ(copy.h, 100 * c.scale);
        EXPECT_FLOAT_EQ(copy.x, 320 - c.w / 2 * c.scale);
        EXPECT_FLOAT_EQ(copy.y, 240 - 50 * c.scale);
        EXPECT_FLOAT_EQ(copy.centre_x, c.w / 2 * c.scale);
        EXPECT_EQ(copy.softness, 12.0f);
        EXPECT_EQ(copy.color, 0xFF464646u); // 128 x 0.55 = 70.4
        EXPECT_NE(copy.flags & 0x10u, 0u);
        EXPECT_EQ(copy.anchor_mode, 4);
    }
    const SpriteQuad quad = fills_picture(270, 190, 100, 100);
    // Without extra width there is nothing to cover, and a negative widening is treated the same
    // way.
    for (const float widen : {0.0f, -1.0f}) {
        std::vector<SpriteQuad> out;
        fill_blur(quad, fills_view(widen, 0), rule, out);
        EXPECT_EQ(out, std::vector<SpriteQuad>{quad}) << "4:3: the quad alone";
    }
    std::vector<SpriteQuad> out;
    SpriteQuad mirrored = quad;
    // A negative width is how a mirrored quad is written.
    mirrored.w = -100;
    fill_blur(mirrored, fills_view(80, 0), rule, out);
    EXPECT_EQ(out.size(), 1u) << "a mirrored quad gets no copy";
}

TEST(AnchorFills, MirrorTilesReachTheMarginsAlternating)
{
    // E = 80: F = 113, so the fills reach x = -81 and 721; G = 17: y = -1 and 481.
    const SpriteQuad back = fills_picture(0, 0, 640, 480);
    std::vector<SpriteQuad> out;
    // The limits are an inner area of 576 by 448 pushed out by the margins: 32 - 113 = -81 and 608
    // + 113 = 721 across, 16 - 17 = -1 and 464 + 17 = 481 down.
    fill_extend(back, fills_view(80, 80), fills_rule(kFillMirror), out);
    std::vector<FillBox> left;
    std::vector<FillBox> right;
    // 81 pixels need six tiles of 16, as five reach just 80. Tiles aren't cut at the limit, so the
    // last one runs out to -96.
    for (int i = 0; i < 6; ++i) {
        // Even tiles mirror the 16-texel edge strip about the edge, odd ones repeat it.
        const bool mirrored = i % 2 == 0;
        left.push_back({-16.0f * float(i + 1), 16, mirrored ? 16.0f : 0.0f, mirrored ? 0.0f : 16.0f});
        right.push_back({640 + 16.0f * float(i), 16, mirrored ? 640.0f : 624.0f, mirrored ? 624.0f : 640.0f});
    }
    std::vector<FillBox> middle = left;
    middle.insert(middle.end(), right.begin(), right.end());
    middle.push_back({0, 640, 0, 640});
    fills_expect_boxes(fills_boxes(out, 0, 480), middle, "the row of the picture");
    // Every piece of that row is continued up and down by one 16-pixel tile.
    EXPECT_EQ(fills_boxes(out, -16, 16).size(), 13u);
    EXPECT_EQ(fills_boxes(out, 480, 16).size(), 13u);
    EXPECT_EQ(out.size(), 39u);
    EXPECT_EQ(out.back(), back) << "the picture last, over its fills";
    const SpriteQuad& top = out[0];
    EXPECT_EQ(top.src_y0, 16.0f);
    EXPECT_EQ(top.src_y1, 0.0f) << "the first upward tile mirrors";
    EXPECT_EQ(top.src_x0, 16.0f) << "above the first left tile";
    // Mirrored tiles have their texture ends swapped, and neither of these flag bits is set on
    // them.
    for (const SpriteQuad& q : out)
        EXPECT_EQ(q.flags & 0xC00u, 0u);
}

TEST(AnchorFills, TileRepeatsAndAnInsetCropsFirst)
{
    AnchorRule rule = fills_rule(kFillTile);
    // The inset takes 8 off the left and right but half as much, 4, off the top and bottom.
    // Position, size, texture range and centre have to change together, or the picture would be
    // scaled instead of cropped.
    rule.inset = 8.0f;
    // In tile mode this is the tile width in pixels.
    rule.fill_value = 32.0f;
    std::vector<SpriteQuad> out;
    fill_extend(fills_picture(0, 0, 640, 480), fills_view(80, 80), rule, out);
    ASSERT_FALSE(out.empty());
    const SpriteQuad& cropped = out.back();
    EXPECT_EQ(cropped.x, 8.0f);
    EXPECT_EQ(cropped.w, 624.0f);
    EXPECT_EQ(cropped.y, 4.0f);
    EXPECT_EQ(cropped.h, 472.0f);
    EXPECT_EQ(cropped.src_x0, 8.0f);
    EXPECT_EQ(cropped.src_x1, 632.0f);
    EXPECT_EQ(cropped.src_y0, 4.0f);
    EXPECT_EQ(cropped.src_y1, 476.0f);
    EXPECT_EQ(cropped.centre_x, 312.0f);
    // From x 8 to -81: 89 pixels of 32-pixel tiles, each the same strip.
    std::vector<FillBox> row;
    // 89 / 32 rounds up to three tiles a side. They start at the cropped edge and show the strip
    // beside it, texels 8 to 40 on the left and 600 to 632 on the right, never the part cropped
    // away.
    for (int i = 0; i < 3; ++i)
        row.push_back({8 - 32.0f * float(i + 1), 32, 8, 40});
    for (int i = 0; i < 3; ++i)
        row.push_back({632 + 32.0f * float(i), 32, 600, 632});
    row.push_back({8, 624, 8, 632});
    fills_expect_boxes(fills_boxes(out, 4, 472), row, "inset");

    AnchorRule whole = rule;
    // Twice 700 is more than the width of 640.
    whole.inset = 700.0f;
    out.clear();
    fill_extend(fills_picture(0, 0, 640, 480), fills_view(80, 80), whole, out);
    EXPECT_TRUE(out.empty()) << "an inset that leaves nothing drops the quad";
}

TEST(AnchorFills, ASplitPushesTheHalvesApart)
{
    AnchorRule rule = fills_rule(kFillMirror);
    // The picture is cut at column 320, and each half moves out by the shift of 40: the left one
    // starts at -40, the right one at 360. The gap from 280 to 360 is covered by one stretched
    // column that overlaps each half by a pixel, hence 279 and width 82. 320.5 is the middle of
    // that column.
    rule.split = 320.0f;
    const SpriteQuad quad = fills_picture(0, 100, 640, 280);
    std::vector<SpriteQuad> out;
    fill_extend(quad, fills_view(80, 40), rule, out);
    // Each outer edge is 41 pixels short of its limit, from -40 to -81 and from 680 to 721, so
    // three tiles of 16 are needed on each side.
    fills_expect_boxes(fills_boxes(out, 100, 280),
                       {
                           {279, 82, 320.5f, 320.5f}, // the gap: column 320 stretched
                           {-56, 16, 16, 0},          // from -40 to -81
                           {-72, 16, 0, 16},
                           {-88, 16, 16, 0},
                           {-40, 320, 0, 320}, // the left half
                           {680, 16, 640, 624},
                           {696, 16, 624, 640},
                           {712, 16, 640, 624},
                           {360, 320, 320, 640}, // the right half
                       },
                       "split");
    out.clear();
    fill_extend(quad, fills_view(80, 0), rule, out);
    EXPECT_EQ(out.back(), quad) << "no edge shift: no split";
}

TEST(AnchorFills, FeatherStripsAreAQuarterOfTheWidthAtMost)
{
    AnchorRule rule = fills_rule(kFillClamp);
    // A feather of 200 is cut to a quarter of the width: 400 / 4 = 100.
    rule.feather = 200.0f;
    rule.soft = 4.0f;
    const SpriteQuad quad = fills_picture(0, 100, 400, 200);
    std::vector<SpriteQuad> out;
    fill_extend(quad, fills_view(80, 80), rule, out);
    // One fill on the left, then the soft strip, the rest of the picture and the plain strip. The
    // right edge at 400 stops far short of the side of the screen and gets no fill.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].x, -81.0f) << "the stretched edge column";
    EXPECT_EQ(out[0].w, 81.0f);
    EXPECT_EQ(out[0].src_x0, 0.5f);
    EXPECT_EQ(out[0].softness, 4.0f);
    // Built by hand from the last three quads, since picking by row would include the fill as
    // well.
    fills_expect_boxes({{out[1].x, out[1].w, out[1].src_x0, out[1].src_x1},
                        {out[2].x, out[2].w, out[2].src_x0, out[2].src_x1},
                        {out[3].x, out[3].w, out[3].src_x0, out[3].src_x1}},
                       {{0, 100, 0, 100}, {100, 300, 100, 400}, {0, 100, 0, 100}}, "feather");
    EXPECT_EQ(out[1].softness, 4.0f) << "the soft strip";
    EXPECT_EQ(out[2].softness, 0.0f);
    // Drawn last over the soft strip with the same place and texels. Its opacity runs from 0 at
    // the left to 1 at the right, so the picture goes from soft to sharp without a visible step.
    EXPECT_EQ(out[3].softness, 0.0f) << "the plain strip fading out to its left";
    EXPECT_EQ(out[3].edge_left, 0.0f);
    EXPECT_EQ(out[3].edge_right, 1.0f);
    EXPECT_EQ(out[1].centre_x, 50.0f);
}

TEST(AnchorFills, ARowFillsOnlyItsBandAndSide)
{
    AnchorRule rule = fills_rule(kFillMirror);
    FillRow row;
    // The band covers texture rows 0 to 100 of 200, so the picture is cut at y 200 and the two
    // parts are handled separately. Side 1 is the right one.
    row.v_from = 0.0f;
    row.v_to = 100.0f;
    row.side = 1;
    rule.rows = {row};
    const SpriteQuad quad = fills_picture(0, 100, 640, 200);
    std::vector<SpriteQuad> out;
    fill_extend(quad, fills_view(80, 80), rule, out);
    SpriteQuad lower = quad;
    lower.y = 200.0f;
    lower.h = 100.0f;
    lower.src_y0 = 100.0f;
    // Each part gets a centre of its own, half of its 100 pixels.
    lower.centre_y = 50.0f;
    // Six tiles, the upper band and the lower band.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out.back(), lower) << "no row covers the lower band: unchanged";
    fills_expect_boxes(fills_boxes(out, 100, 100),
                       {{640, 16, 640, 624},
                        {656, 16, 624, 640},
                        {672, 16, 640, 624},
                        {688, 16, 624, 640},
                        {704, 16, 640, 624},
                        {720, 16, 624, 640},
                        {0, 640, 0, 640}},
                       "the upper band, filled on the right only");
}

TEST(AnchorFills, ClampWithSoftnessStretchesOneColumnASide)
{
    AnchorRule rule = fills_rule(kFillClamp);
    rule.soft = 4.0f;
    std::vector<SpriteQuad> out;
    fill_extend(fills_picture(0, 100, 640, 280), fills_view(80, 80), rule, out);
    // Clamp mode needs one quad a side whatever the gap, here 81 pixels. It samples the middle of
    // the outermost column, 0.5 or 639.5, at both ends, so the colour doesn't change across it.
    ASSERT_EQ(out.size(), 3u);
    fills_expect_boxes(fills_boxes(out, 100, 280),
                       {{-81, 81, 0.5f, 0.5f}, {640, 81, 639.5f, 639.5f}, {0, 640, 0, 640}}, "clamp");
    // The two fills carry the softness, with the flag set as no line values were given; the
    // picture behind them in the list stays sharp.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(out[std::size_t(i)].softness, 4.0f);
        EXPECT_NE(out[std::size_t(i)].flags & 0x10u, 0u);
        EXPECT_EQ(out[std::size_t(i)].line_period, 0.0f);
    }
    EXPECT_EQ(out[2].flags & 0x10u, 0u);
}

TEST(AnchorFills, PatternsMirrorTheirRowsOrRepeatWholePeriods)
{
    AnchorRule rule = fills_rule(kFillMirror);
    // The corners of the pattern in texels: columns 0 to 16, rows 10 to 20.
    rule.pattern = {0, 10, 16, 20};
    const SpriteQuad quad = fills_picture(0, 100, 640, 100);
    std::vector<SpriteQuad> out;
    fill_edge(quad, 0, 0, rule, out, -81.0f);
    // Six 16-pixel columns over -81..0 (the last cut to one pixel), 11 rows of 10 then 9 texels.
    ASSERT_EQ(out.size(), 6u * 11u + 1u);
    const SpriteQuad& first = out[0];
    EXPECT_EQ(first.x, -16.0f);
    EXPECT_EQ(first.w, 16.0f);
    EXPECT_EQ(first.src_x0, 0.0f);
    EXPECT_EQ(first.src_x1, 16.0f);
    EXPECT_EQ(first.y, 100.0f);
    EXPECT_EQ(first.h, 10.0f);
    EXPECT_EQ(first.src_y0, 10.0f);
    EXPECT_EQ(first.src_y1, 20.0f);
    EXPECT_EQ(out[1].y, 110.0f);
    // Starting at 19 instead of 20 keeps the turning row from showing twice. The next row then
    // starts at 11 for the same reason.
    EXPECT_EQ(out[1].src_y0, 19.0f) << "odd rows run back without the boundary row";
    EXPECT_EQ(out[1].src_y1, 10.0f);
    EXPECT_EQ(out[2].src_y0, 11.0f);
    EXPECT_EQ(out[2].src_y1, 20.0f);
    EXPECT_EQ(out[10].y + out[10].h, 200.0f);
    EXPECT_EQ(out[11].x, -32.0f);
    EXPECT_EQ(out[11].src_x0, 16.0f) << "odd columns mirrored";
    EXPECT_EQ(out[11].src_x1, 0.0f);
    EXPECT_EQ(out[55].x, -81.0f) << "the last column cut to the gap";
    EXPECT_EQ(out[55].w, 1.0f);
    // The column would span -96 to -80, but the limit cuts it to the pixel from -81. Fifteen of
    // its 16 texels are gone, which leaves 1 to 0.
    EXPECT_FLOAT_EQ(out[55].src_x0, 1.0f) << "an odd column runs 16 to 0 from its low end";
    EXPECT_EQ(out[55].src_x1, 0.0f);
    // A mirrored strip of the picture's own edge lies over the first pattern column. It fades in
    // towards the picture, which hides the seam between the two.
    const SpriteQuad& tile = out.back();
    EXPECT_EQ(tile.x, -16.0f);
    EXPECT_EQ(tile.w, 16.0f);
    EXPECT_EQ(tile.src_x0, 16.0f);
    EXPECT_EQ(tile.src_x1, 0.0f);
    EXPECT_EQ(tile.y, 100.0f);
    EXPECT_EQ(tile.h, 100.0f);
    EXPECT_EQ(tile.edge_left, 0.0f);
    EXPECT_EQ(tile.edge_right, 1.0f);

    // Period 4: the phase of top v 0 against 10 is 2, so every row shows 12..20 whole.
    rule.lines = {4, 0};
    out.clear();
    fill_edge(quad, 0, 0, rule, out, -81.0f);
    ASSERT_EQ(out.size(), 6u * 13u + 1u);
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(out[std::size_t(r)].src_y0, 12.0f) << r;
        EXPECT_EQ(out[std::size_t(r)].src_y1, 20.0f) << r;
        EXPECT_EQ(out[std::size_t(r)].h, 8.0f) << r;
    }
    EXPECT_EQ(out[12].h, 4.0f) << "the last row cut at the bottom";
    EXPECT_EQ(out[12].src_y1, 16.0f);
}

TEST(AnchorFills, ARotatedQuadIsLeftAlone)
{
    // Inset, split and rows are all set, to show that the angle is checked before any of them
    // takes effect.
    AnchorRule rule = fills_rule(kFillMirror);
    rule.inset = 8.0f;
    rule.split = 100.0f;
    rule.rows = {FillRow{}};
    SpriteQuad quad = fills_picture(0, 0, 640, 480);
    quad.angle = 0.25f;
    std::vector<SpriteQuad> out;
    fill_extend(quad, fills_view(80, 80), rule, out);
    EXPECT_EQ(out, std::vector<SpriteQuad>{quad});
}

TEST(AnchorFills, AtFourThreeOnlyTheFewPixelsBesideTheSafeAreaFill)
{
    // E = 0: the limits are 31 and 609; u equals x on these pictures.
    struct Case {
        float x, w;
        std::uint8_t mode;
        std::vector<FillBox> row;
    };
    // Left edges at 33 and 34 get a fill, 35 is already too far in and gets none; on the right 607
    // and 606 are filled and 605 isn't. A clamp fill is as wide as the gap, 2 or 3 pixels, while a
    // mirror tile keeps its 16 even for a gap of 2. A picture that ends on the limits, 31 and 609,
    // has no gap to fill.
    const Case cases[] = {
        {33, 574, kFillClamp, {{31, 2, 33.5f, 33.5f}, {607, 2, 606.5f, 606.5f}, {33, 574, 33, 607}}},
        {34, 572, kFillClamp, {{31, 3, 34.5f, 34.5f}, {606, 3, 605.5f, 605.5f}, {34, 572, 34, 606}}},
        {35, 570, kFillClamp, {{35, 570, 35, 605}}},
        {33, 574, kFillMirror, {{17, 16, 49, 33}, {607, 16, 607, 591}, {33, 574, 33, 607}}},
        {31, 578, kFillMirror, {{31, 578, 31, 609}}},
    };
    for (const Case& c : cases) {
        SpriteQuad quad = fills_picture(c.x, 0, c.w, 480);
        // Moves the texture range along with the picture, so that u equals x.
        quad.src_x0 = c.x;
        quad.src_x1 = c.x + c.w;
        std::vector<SpriteQuad> out;
        fill_extend(quad, fills_view(0, 0), fills_rule(c.mode), out);
        fills_expect_boxes(fills_boxes(out, 0, 480), c.row, "4:3");
        // The row was picked by its top and height, so equal counts mean that nothing was added
        // above or below it.
        EXPECT_EQ(out.size(), c.row.size()) << "no vertical fills";
        std::vector<SpriteQuad> blurred;
        AnchorRule blur;
        blur.kind = kAnchorBlur;
        fill_blur(quad, fills_view(0, 0), blur, blurred);
        EXPECT_EQ(blurred, std::vector<SpriteQuad>{quad});
    }
}

} // namespace
