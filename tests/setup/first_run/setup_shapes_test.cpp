/*
 * Compares the geometry behind the setup's drawing with tables of expected values, without a
 * renderer. The tables come from an include inside the unnamed namespace, which keeps their names
 * local to this program unit. Curved and slanted shapes are compared within 1e-3; the dashes and
 * the zero-length line must match exactly.
 */
#include "setup/first_run/setup_shapes.h"

#include <gtest/gtest.h>

#include <vector>

#include "setup/first_run/setup_screen_layout.h"
#include "setup/first_run/setup_widgets.h"

namespace {

#include "setup/first_run/setup_shapes_expected.inc"

// The size check is an ASSERT, so a wrong count leaves this helper before an index runs past the
// shorter list. It leaves only the helper: the calling test goes on.
void expect_points(const std::vector<SDL_FPoint>& seen, const std::vector<SDL_FPoint>& expected)
{
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].x, expected[i].x, 1e-3) << "point " << i;
        EXPECT_NEAR(seen[i].y, expected[i].y, 1e-3) << "point " << i;
    }
}

} // namespace

TEST(SetupShapes, OutlinesMatchTheModel)
{
    std::vector<SDL_FPoint> points = {{1.0f, 2.0f}}; // emptied first
    round_rect_outline(points, 184.0f, 236.0f, 912.0f, 390.0f, 18.0f);
    expect_points(points, kExpectedPanelOutline);
    // The top of the top-right corner, then clockwise.
    EXPECT_NEAR(points[0].x, 1096.0f - 18.0f, 1e-3);
    EXPECT_NEAR(points[0].y, 236.0f, 1e-3);

    // Radius 8 on a 12-high rectangle is drawn with 6; a 66-high button keeps 14.
    round_rect_outline(points, 40.0f, 100.0f, 200.0f, 12.0f, 8.0f);
    expect_points(points, kExpectedLowOutline);
    // Points 0 and 6 are the two ends of the first corner's arc, so their distance along one axis
    // is the radius really used: half of 12, not 8.
    EXPECT_NEAR(points[6].y - points[0].y, 6.0f, 1e-3);
    round_rect_outline(points, 216.0f, 664.0f, 260.0f, 66.0f, 14.0f);
    expect_points(points, kExpectedButtonOutline);
    EXPECT_NEAR(points[6].x - points[0].x, 14.0f, 1e-3);
}

TEST(SetupShapes, RoundRectFanHasCentreAndClosingPoint)
{
    const std::vector<SDL_FPoint> fan = round_rect_fan(232.0f, 430.0f, 816.0f, 50.0f, 8.0f);
    // 30 is the centre, four corners of 7 points each and the first outline point again.
    ASSERT_EQ(fan.size(), 30u);
    expect_points(fan, kExpectedBarFan);
    EXPECT_EQ(fan[1].x, fan[29].x);
    EXPECT_EQ(fan[1].y, fan[29].y);
}

TEST(SetupShapes, ThickLineQuads)
{
    // The line is 3 by 4, so its length is exactly 5.
    expect_points(thick_line_quad({10.0f, 20.0f}, {13.0f, 24.0f}), kExpectedLineQuad);
    // No length: a degenerate quad with no NaN in it.
    const std::vector<SDL_FPoint> dot = thick_line_quad({5.0f, 5.0f}, {5.0f, 5.0f});
    expect_points(dot, kExpectedDotQuad);
    // A NaN would fail here too, as it equals nothing.
    for (const SDL_FPoint& p : dot) {
        EXPECT_EQ(p.x, 5.0f);
        EXPECT_EQ(p.y, 5.0f);
    }
}

TEST(SetupShapes, ProgressFillWidth)
{
    for (const ExpectedFill& fill : kExpectedFills)
        EXPECT_NEAR(progress_fill_width(fill.progress, 816.0f), fill.width, 1e-3) << fill.progress;
}

TEST(SetupShapes, DropZoneDashes)
{
    const std::vector<SDL_FRect> dashes = drop_zone_dashes();
    ASSERT_EQ(dashes.size(), kExpectedDashes.size());
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        EXPECT_EQ(dashes[i].x, kExpectedDashes[i].x) << i;
        EXPECT_EQ(dashes[i].y, kExpectedDashes[i].y) << i;
        EXPECT_EQ(dashes[i].w, kExpectedDashes[i].w) << i;
        EXPECT_EQ(dashes[i].h, kExpectedDashes[i].h) << i;
    }
    // 32 pairs across, the last ending on the frame's right edge; no dash below 612.
    EXPECT_EQ(dashes[62].x + dashes[62].w, 1082.0f);
    for (const SDL_FRect& dash : dashes)
        EXPECT_LE(dash.y + dash.h, 612.0f);
}
