/*
 * Checks that a click on a menu row is tested where the anchors draw the row, not where the layout
 * puts it. The test computes the placed rectangle with anchor_shift_rect and then clicks around
 * its edges through ui_accept_pressed.
 */
#include "ui/pointer/ui_menu_presses.h"

#include <gtest/gtest.h>

#include "render/renderer.h"
#include "render/renderer_views.h"
#include "ui/anchors/anchor_placement.h"
#include "ui/anchors/anchor_rule.h"
#include "ui/anchors/anchor_screen.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/ui.h"

namespace {

// A click accepts a row where the anchors draw it, as hovering it selects it there.
TEST(UiAcceptPressed, AClickIsTestedAgainstTheRectangleWhereTheAnchorsPlaceIt)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    AnchorScreen screen;
    AnchorRule rule;
    // The area encloses the whole row, 40 to 120 by 100 to 130, so the rule applies to it.
    rule.has_area = true;
    rule.area_x0 = 0;
    rule.area_y0 = 0;
    rule.area_x1 = 160;
    rule.area_y1 = 480;
    rule.kind = kAnchorLeft;
    screen.rules = {rule};
    Ui ui;
    ui.pointer.present = true;
    ui.pointer.clicked = true;
    ui.pointer.anchor_screen = &screen;
    ui.pointer.view = renderer_view_params(renderer, -1);
    const SpriteRect row{40, 100, 120, 130, 3};
    SpriteRect placed;
    anchor_shift_rect(placed, &screen, ui.pointer.view, row);
    ASSERT_LT(placed.x1, 40.0f) << "a 16:9 window moves a left-anchored row left of x 40";
    struct Case {
        float x;
        bool accepted;
    };
    // 50 is inside the row as laid out but right of the placed one, so it must fail. The placed
    // right edge itself is already outside.
    const Case cases[] = {{50, false}, {placed.x0, true}, {placed.x1 - 0.01f, true}, {placed.x1, false}};
    for (const Case& c : cases) {
        ui.pointer.x = c.x;
        ui.pointer.y = 110;
        EXPECT_EQ(ui_accept_pressed(ui, &row), c.accepted) << c.x;
        EXPECT_TRUE(ui_accept_pressed(ui, nullptr)) << "no rectangle: a click anywhere";
    }
    // The same point was accepted above, so only the presence decides here.
    ui.pointer.x = placed.x0;
    ui.pointer.present = false;
    EXPECT_FALSE(ui_accept_pressed(ui, &row)) << "a pointer out of use is inside nothing";
}

} // namespace
