/*
 * Checks a wheel of eight sprites: how it is drawn at rest and in a turn, which sprite lies under
 * the pointer, and how a click or the mouse wheel moves the selection. The sprites share one
 * rectangle and one rotation centre, the hub, and differ only in angle, pi/4 from one to the next.
 * The pointer tests use the same geometry in reverse: dial_point_at turns a point about the hub to
 * land on a chosen position.
 */
#include "ui/widgets/ui_dial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ui/ui.h"

namespace {

constexpr float kDialTestPi = std::numbers::pi_v<float>;

// Textures 0..9 of 100 x 60: the wheel sprite's rectangle at (262, 139) is 262..362 x 139..199.
Ui dial_ui()
{
    Ui ui;
    SheetImage image;
    image.rect = {0.0f, 0.0f, 100.0f, 60.0f};
    // Ten equal images cover the indices the tests use as items, and the equal size gives each
    // position the same hit area.
    ui.sheets.images.assign(10, image);
    return ui;
}

// The point (dx, dy) from the front sprite's centre turned by k quarter turns around the hub
// (312, 169) + (159.5, 80.5).
void dial_point_at(Ui& ui, float k, double dx = 0.0, double dy = 0.0)
{
    // The front sprite's centre is (262 + 50, 139 + 30) = (312, 169), so the hub lies at (471.5,
    // 249.5).
    const double hx = 312.0 + 159.5;
    const double hy = 169.0 + 80.5;
    const double vx = -159.5 + dx;
    const double vy = -80.5 + dy;
    // One unit of k is pi/4, so eight units go once round the wheel. With y pointing down, a
    // positive k turns clockwise on the screen: k = 1 moves the centre from (312, 169) to about
    // (415.6, 79.8).
    const double a = double(k) * std::numbers::pi / 4.0;
    ui.pointer.present = true;
    ui.pointer.x = float(hx + vx * std::cos(a) - vy * std::sin(a));
    ui.pointer.y = float(hy + vx * std::sin(a) + vy * std::cos(a));
}

TEST(UiDial, AtRest)
{
    Ui ui = dial_ui();
    const std::vector<std::int32_t> items = {5, 6, 7, 8, 9};
    ui_draw_dial(ui, items, 0, 0, 0);
    ASSERT_EQ(ui.draw_list.size(), 8u);
    // Sprite k shows item (k - 1) mod 5, so index 1 is the front one at angle 0, and index 0 shows
    // the entry before it. Five items on eight places repeat: the last three show 4, 0 and 1
    // again.
    const std::int32_t shown[] = {4, 0, 1, 2, 3, 4, 0, 1};
    for (std::size_t k = 0; k < 8; ++k) {
        const SpriteQuad& q = ui.draw_list[k];
        EXPECT_EQ(q.key, 0x10000 + items[std::size_t(shown[k])]) << k;
        EXPECT_FLOAT_EQ(q.angle, (float(k) - 1.0f) * kDialTestPi / 4.0f) << k;
        EXPECT_EQ(q.x, 262.0f);
        EXPECT_EQ(q.y, 139.0f);
        // The rotation centre lies (159.5, 80.5) from the sprite's centre.
        EXPECT_EQ(q.centre_x, 159.5f + 50.0f);
        EXPECT_EQ(q.centre_y, 80.5f + 30.0f);
        EXPECT_EQ(q.blend, 3);
    }
}

// A turn takes 8 ticks, and each step turns the wheel by pi/4, forward being negative. From 0 to 1
// at t = 4 the angle is -pi/4 x 4/8 = -pi/8; from 3 to 2 at t = 2 it is pi/4 x 2/8 = pi/16.
TEST(UiDial, Turns)
{
    struct Case {
        std::int32_t n, base, target, t;
        float front_angle; // of wheel position 1
        // The entry before base, wrapped: base 0 of 5 gives 4. It follows base and not target,
        // because a turn changes the angles and leaves the items in place.
        std::int32_t first_item;
    } const cases[] = {
        {5, 0, 1, 4, -kDialTestPi / 8.0f, 4}, // one step forward, half way
        {5, 1, 3, 8, -kDialTestPi / 2.0f, 0}, // two steps, done
        {5, 4, 0, 8, -kDialTestPi / 4.0f, 3}, // across the end: one step, not four back
        {5, 0, 4, 8, kDialTestPi / 4.0f, 4},  // back across the start
        {2, 1, 0, 8, -kDialTestPi / 4.0f, 0}, // two items: the end rule
        {1, 0, 0, 8, kDialTestPi / 4.0f, 0},  // one item turns forward
        {5, 3, 2, 2, kDialTestPi / 16.0f, 2},
    };
    for (const Case& c : cases) {
        Ui ui = dial_ui();
        std::vector<std::int32_t> items;
        for (std::int32_t i = 0; i < c.n; ++i)
            items.push_back(i);
        ui_draw_dial(ui, items, c.base, c.target, c.t);
        ASSERT_EQ(ui.draw_list.size(), 8u);
        EXPECT_FLOAT_EQ(ui.draw_list[1].angle, c.front_angle) << c.base << " to " << c.target;
        // Neighbours stay pi/4 apart during the turn, so the wheel moves as one piece.
        EXPECT_FLOAT_EQ(ui.draw_list[0].angle - ui.draw_list[1].angle, -kDialTestPi / 4.0f);
        EXPECT_EQ(ui.draw_list[0].key, 0x10000 + c.first_item);
    }
}

// A hit is tested in the sprite's own turned frame, within 50 across and 30 down of its centre,
// and only at y 304 or above. The centre of -1 lies at about y 305.4 and so is missed, while 25
// higher in that frame gives about 287.7 and a hit. The value -99 means no sprite.
TEST(UiDial, PointerPositions)
{
    struct Case {
        const char* name;
        float k;
        double dx, dy; // from the sprite's centre
        bool present;
        std::int32_t position;
    } const cases[] = {
        {"front", 0.0f, 0.0, 0.0, true, 0},
        {"front, a corner", 0.0f, -49.0, -29.0, true, 0},
        {"front, past its edge", 0.0f, 51.0, 0.0, true, -99},
        {"+1", 1.0f, 0.0, 0.0, true, 1},
        {"+1 off centre", 1.0f, 40.0, 20.0, true, 1},
        {"+2", 2.0f, 0.0, 0.0, true, 2},
        {"+3", 3.0f, 0.0, 0.0, true, 3},
        {"-1, its upper half", -1.0f, 0.0, -25.0, true, -1},
        {"-1, its centre below y 304", -1.0f, 0.0, 0.0, true, -99},
        {"-2 lies below y 304", -2.0f, 0.0, 0.0, true, -99},
        {"between two sprites", 0.5f, 0.0, 0.0, true, -99},
        {"no pointer", 0.0f, 0.0, 0.0, false, -99},
    };
    for (const Case& c : cases) {
        Ui ui = dial_ui();
        dial_point_at(ui, c.k, c.dx, c.dy);
        // Has to come after dial_point_at, which sets present to true.
        ui.pointer.present = c.present;
        EXPECT_EQ(ui_pointer_on_wheel(ui, 0), c.position) << c.name;
    }
    // The hub itself lies on no sprite.
    Ui ui = dial_ui();
    ui.pointer.present = true;
    ui.pointer.x = 312.0f + 159.5f;
    ui.pointer.y = 169.0f + 80.5f;
    EXPECT_EQ(ui_pointer_on_wheel(ui, 0), -99);
    // Position 4 drawn above the line is found (y 304 and above).
    ui.pointer.x = 471.5f + 159.5f;
    ui.pointer.y = 304.0f;
    EXPECT_EQ(ui_pointer_on_wheel(ui, 0), 4);
    ui.pointer.y = 304.5f;
    EXPECT_EQ(ui_pointer_on_wheel(ui, 0), -99);
}

// A call moves the selection by one entry at most, however far round the click lies or the wheel
// has turned, and wraps at both ends: 4 + 1 gives 0 and 0 - 1 gives 4. A positive wheel value
// steps back.
TEST(UiDial, Steps)
{
    struct Case {
        const char* name;
        bool click;
        float k;
        std::int32_t wheel;
        std::int32_t n, sel;
        std::int32_t step, sel_after;
        // A click is used up when the call makes a step, even if the wheel caused it. A click that
        // leads to no step stays set for whoever reads it next.
        bool click_taken;
    } const cases[] = {
        {"click on the front", true, 0.0f, 0, 5, 2, 0, 2, false},
        {"click on +1", true, 1.0f, 0, 5, 2, 1, 3, true},
        {"click on +2 steps once", true, 2.0f, 0, 5, 2, 1, 3, true},
        {"click on -1", true, -1.0f, 0, 5, 2, -1, 1, true},
        {"click past the end wraps", true, 1.0f, 0, 5, 4, 1, 0, true},
        {"click below y 304", true, -2.0f, 0, 5, 2, 0, 2, false},
        {"click beats the wheel", true, 1.0f, 3, 5, 2, 1, 3, true},
        {"front click, then the wheel", true, 0.0f, 1, 5, 2, -1, 1, true},
        {"wheel up: the previous entry", false, 0.0f, 1, 5, 0, -1, 4, false},
        {"wheel down: the next entry", false, 0.0f, -2, 5, 4, 1, 0, false},
        {"one entry", true, 1.0f, 0, 1, 0, 0, 0, false},
        {"nothing", false, 0.0f, 0, 5, 3, 0, 3, false},
    };
    for (const Case& c : cases) {
        Ui ui = dial_ui();
        // Any value but 0 would do; it tells a pulse_base set by a step from its untouched 0.
        ui.tick = 77;
        // Lifts the point for -1 above y 304. For -2 the same shift runs sideways on the screen,
        // so that point stays at y 409 and is still refused.
        dial_point_at(ui, c.k, 0.0, c.k < 0.0f ? -25.0 : 0.0);
        ui.pointer.clicked = c.click;
        ui.pointer.wheel = c.wheel;
        // The step writes the new selection through its argument, so it gets a copy and the case
        // stays unchanged.
        std::int32_t sel = c.sel;
        EXPECT_EQ(ui_pointer_step(ui, sel, c.n, 0), c.step) << c.name;
        EXPECT_EQ(sel, c.sel_after) << c.name;
        EXPECT_EQ(ui.pointer.clicked, c.click && !c.click_taken) << c.name;
        EXPECT_EQ(ui.pulse_base, c.step != 0 ? 77 : 0) << c.name;
    }
}

} // namespace
