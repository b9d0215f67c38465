/*
 * Checks the pop-in animation and the sliding row by setting ui.tick by hand and reading the quads
 * that a draw call queues. A PopTimer is initialised with a texture and two end times, then
 * started at the current tick; each later draw works from the ticks since then, first widening a
 * thin strip and then opening its height. The curve functions give two-stage scales of the same
 * kind without drawing. A SlideRow stores an x for each item, and its draw call is also what moves
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/ui.h"
#include "ui/widgets/ui_pop_in.h"

namespace {

Ui pop_ui(std::size_t n, float w, float h)
{
    Ui ui;
    SheetImage image;
    image.rect = {0.0f, 0.0f, w, h};
    // Every texture id below n gets the same size, so the expected quad sizes follow from w and h
    // alone.
    ui.sheets.images.assign(n, image);
    return ui;
}

TEST(UiPopIn, GrowsThenOpens)
{
    Ui ui = pop_ui(4, 100.0f, 40.0f);
    PopTimer timer;
    ui_timer_init(timer, 2, 5, 10);
    EXPECT_EQ(timer.start, -1);
    ui.tick = 50;
    ui_timer_start(ui, timer, false, 0, 0, 1.0f, 1.0f);
    struct Case {
        std::int32_t t;
        float w, h;
        bool running;
    };
    // The width grows to full over ticks 0 to 5 at 0.05 of the height: t = 3 gives 3/5 of 100 and
    // 0.05 x 40 = 2. The height then opens until tick 10: at t = 7 it is 0.05 + 0.95 x 2/5 = 0.43
    // of 40.
    const Case cases[] = {
        {0, 0.0f, 0.0f, true},      {3, 60.0f, 2.0f, true},     {7, 100.0f, 40.0f * 0.43f, true},
        {10, 100.0f, 40.0f, false}, {25, 100.0f, 40.0f, false},
    };
    for (const Case& c : cases) {
        ui.draw_list.clear();
        ui.tick = 50 + c.t;
        // The result turns false at tick 10, yet the full-size quad is still queued on that draw
        // and on later ones.
        EXPECT_EQ(ui_draw_pop_in(ui, timer, 320, 240, 300), c.running) << c.t;
        ASSERT_EQ(ui.draw_list.size(), 1u);
        const SpriteQuad& q = ui.draw_list[0];
        EXPECT_NEAR(q.w, c.w, 1e-4f) << c.t;
        EXPECT_NEAR(q.h, c.h, 1e-4f) << c.t;
        EXPECT_NEAR(q.x, 320.0f - c.w / 2.0f, 1e-4f) << "centred, " << c.t;
        EXPECT_EQ(q.blend, 300);
    }
    PopTimer none;
    ui_timer_init(none, -1, 5, 10);
    ui.draw_list.clear();
    EXPECT_FALSE(ui_draw_pop_in(ui, none, 0, 0, 1));
    EXPECT_TRUE(ui.draw_list.empty());
}

TEST(UiPopIn, AMovingPopInTravelsWhileItOpens)
{
    Ui ui = pop_ui(4, 10.0f, 10.0f);
    PopTimer timer;
    ui_timer_init(timer, 1, 4, 8);
    ui_timer_start(ui, timer, true, 100, 50, 2.0f, 2.0f);
    struct Case {
        std::int32_t t;
        float cx, cy;
    };
    // The centre waits at the start point until tick 4, then travels to the draw position by tick
    // 8. At t = 6 it is halfway: x (100 + 200) / 2 = 150, y (50 + 200) / 2 = 125.
    for (const Case c :
         {Case{2, 100, 50}, Case{4, 100, 50}, Case{6, 150, 125}, Case{8, 200, 200}, Case{12, 200, 200}}) {
        ui.draw_list.clear();
        ui.tick = c.t;
        ui_draw_pop_in(ui, timer, 200, 200, 1);
        const SpriteQuad& q = ui.draw_list[0];
        EXPECT_FLOAT_EQ(q.x + q.w / 2.0f, c.cx) << c.t;
        EXPECT_FLOAT_EQ(q.y + q.h / 2.0f, c.cy) << c.t;
    }
    EXPECT_FLOAT_EQ(ui.draw_list[0].w, 20.0f) << "the full-size scale";
}

TEST(UiPopIn, Curves)
{
    struct Case {
        std::int32_t t;
        PopScale curve;
        PopScale vec;
    };
    // Both curves overshoot at tick 8 and settle at 1 by tick 16. At t = 12 they are halfway: the
    // fixed curve has h (1.2 + 1) / 2 = 1.1 and v (0.05 + 1) / 2 = 0.525, while the other settles
    // from the given 2.0 and 0.5 to 1.5 and 0.75.
    const Case cases[] = {
        {-1, {0, 0}, {0, 0}},
        {0, {0, 0}, {0, 0}},
        {4, {0.6f, 0.05f}, {1.0f, 0.5f}},
        {8, {1.2f, 0.05f}, {2.0f, 0.5f}},
        {12, {1.1f, 0.525f}, {1.5f, 0.75f}},
        {16, {1.0f, 1.0f}, {1.0f, 1.0f}},
        {30, {1.0f, 1.0f}, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        PopScale curve;
        ui_pop_in_curve(curve, 8, 16, c.t);
        EXPECT_NEAR(curve.h, c.curve.h, 1e-6f) << c.t;
        EXPECT_NEAR(curve.v, c.curve.v, 1e-6f) << c.t;
        PopScale vec;
        ui_pop_in_vec(vec, 8, 16, c.t, 2.0f, 0.5f);
        EXPECT_NEAR(vec.h, c.vec.h, 1e-6f) << c.t;
        EXPECT_NEAR(vec.v, c.vec.v, 1e-6f) << c.t;
    }
}

TEST(UiSlideRow, ItemsGlideToTheirTargets)
{
    Ui ui = pop_ui(4, 10.0f, 10.0f);
    SlideRow row;
    const std::int32_t start[] = {300, 400, 120};
    slide_row_init(row, 3, start);
    const std::int32_t targets[] = {200, 100, 100};
    const std::int32_t textures[] = {1, -1, 2};
    ui.tick = 7;
    ui_draw_slide_row(ui, row, 3, 10, 5, 40, targets, textures);
    EXPECT_TRUE(ui.draw_list.empty()) << "not started";
    // The row moves only once its start is set; the current tick makes the first draw below d = 0.
    row.start = 7;
    std::vector<std::int32_t> firsts;
    for (std::int32_t d = 0; d <= 12; ++d) {
        ui.tick = 7 + d;
        ui.draw_list.clear();
        ui_draw_slide_row(ui, row, 3, 10, 5, 40, targets, textures);
        firsts.push_back(row.x[0]);
        ASSERT_EQ(ui.draw_list.size(), 2u) << "the item without a texture moves unseen";
        EXPECT_FLOAT_EQ(ui.draw_list[0].x, float(row.x[0]));
        EXPECT_FLOAT_EQ(ui.draw_list[0].y, 40.0f);
    }
    // Step 10 every tick from d = 0 (100 / 10): in place after ten steps, from d = 10 on.
    const std::vector<std::int32_t> want = {290, 280, 270, 260, 250, 240, 230, 220, 210, 200, 200, 200, 200};
    EXPECT_EQ(firsts, want);
    // All items share the step of 10 and its ten moves, so this one covers 100 of its 300.
    EXPECT_EQ(row.x[1], 400 - 10 * 10) << "further away: stops short";
    EXPECT_EQ(row.x[2], 100) << "limited by its own target";
}

// A row is still exactly when drawing it moves nothing and plays nothing, whatever the clock.
TEST(UiSlideRow, AStillRowIsOneThatDrawingLeavesAlone)
{
    const std::int32_t targets[] = {200, 100, 100};
    const std::int32_t textures[] = {1, -1, 2};
    struct Case {
        std::int32_t first; // the first item's place at the start
        std::int32_t count;
        const std::int32_t* targets;
    };
    // Besides a full glide, the rows cover a distance shorter than the ten ticks, an item already
    // in place, one left of its target, an empty row and null targets.
    const Case cases[] = {{300, 3, targets}, {207, 3, targets}, {200, 3, targets},
                          {150, 3, targets}, {300, 0, targets}, {300, 3, nullptr}};
    std::int32_t still_seen = 0, moving_seen = 0;
    for (const Case& c : cases) {
        Ui ui = pop_ui(4, 10.0f, 10.0f);
        SlideRow row;
        const std::int32_t start[] = {c.first, 400, 120};
        slide_row_init(row, 3, start);
        ui.tick = 3;
        EXPECT_TRUE(ui_slide_row_still(ui, row, c.count, 10, c.targets)) << "not started";
        row.start = 5;
        // The ticks begin one before the start at 5 and run well past the glide, so waiting,
        // moving and finished rows are all seen.
        for (std::int32_t tick = 4; tick < 40; ++tick) {
            ui.tick = tick;
            // The question is asked before the draw, because drawing changes the row it is about.
            const bool still = ui_slide_row_still(ui, row, c.count, 10, c.targets);
            const SlideRow before = row;
            ui.cues.clear();
            ui_draw_slide_row(ui, row, c.count, 10, 5, 40, c.targets, textures);
            EXPECT_EQ(still, row.x == before.x && ui.cues.empty()) << c.first << " at " << tick;
            (still ? still_seen : moving_seen) += 1;
        }
    }
    // Both outcomes must have occurred, or the comparison above would have tested only one of
    // them.
    EXPECT_GT(still_seen, 0);
    EXPECT_GT(moving_seen, 0);
}

} // namespace
