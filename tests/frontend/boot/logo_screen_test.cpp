#include "frontend/boot/logo_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"

namespace {

// The logo screen entered on a black screen, one update and one fade step at a time.
struct LogoRun {
    explicit LogoRun(std::int32_t cadence)
    {
        ui.cadence = cadence;
        ui.fade_phase = 2;
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 32.0f);
        front_end.screen = LogoScreen{};
        logo_enter(front_end, ui);
    }

    std::int32_t step() { return std::get<LogoScreen>(front_end.screen).step; }

    void update(bool accept = false)
    {
        ++updates;
        ui.draw_list.clear();
        ui.pads[0].pressed = accept ? kPadA : 0;
        const std::int32_t before = step();
        logo_update(front_end, ui);
        if (step() != before)
            changes[step()] = updates;
        ui_fade_step(ui);
    }

    // Updates until an exit or the limit.
    void run_out(int limit = 1000)
    {
        while (front_end.exit_index < 0 && updates < limit)
            update();
    }

    FrontEnd front_end;
    Ui ui;
    int updates = 0;
    std::map<std::int32_t, int> changes; // step -> the update it began in
};

// Each fade is half a second of 60 Hz ticks; both logos hold for two seconds.
TEST(LogoScreen, StepsAtCadencesSixtyAndThirty)
{
    struct Case {
        std::int32_t cadence;
        std::map<std::int32_t, int> changes;
    };
    const Case cases[] = {
        // At 60 the step-2 timer runs out one update before the fade-in is over.
        {60, {{1, 1}, {2, 2}, {3, 33}, {4, 153}, {5, 184}, {6, 214}, {7, 334}, {8, 365}}},
        {30, {{1, 1}, {2, 2}, {3, 17}, {4, 77}, {5, 93}, {6, 108}, {7, 168}, {8, 184}}},
    };
    for (const Case& c : cases) {
        LogoRun run(c.cadence);
        run.run_out();
        EXPECT_EQ(run.changes, c.changes) << c.cadence;
        EXPECT_EQ(run.front_end.exit_index, 0) << c.cadence;
        EXPECT_TRUE(run.front_end.logos_seen);
    }
}

TEST(LogoScreen, DrawsLogoAThenLogoBCentred)
{
    LogoRun run(60);
    run.update();
    run.update();
    run.update();
    const auto a = ui_test::seen_sprites_of(run.ui, 1522);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].x, 320.0f);
    EXPECT_EQ(a[0].y, 240.0f);
    EXPECT_EQ(a[0].blend, 257);
    EXPECT_NE(a[0].flags & 0x8u, 0u);
    while (run.step() < 5)
        run.update();
    run.update();
    EXPECT_TRUE(ui_test::seen_sprites_of(run.ui, 1522).empty());
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 1523).size(), 1u);
}

TEST(LogoScreen, AcceptEndsLogoAAtOnce)
{
    LogoRun run(60);
    while (run.step() < 3)
        run.update();
    run.update();
    run.update(true);
    EXPECT_EQ(run.step(), 4);
    EXPECT_EQ(run.ui.fade_phase, 2); // a fade of length 0 covers within the update
    run.update();
    EXPECT_EQ(run.step(), 5);
}

// The first of logo B's two seconds ignores accept (while the timer is at K or above:
// 2K down to K, one update more than a second); the second ends it.
TEST(LogoScreen, AcceptInLogoBOnlyInItsSecondSecond)
{
    LogoRun run(60);
    while (run.step() < 6)
        run.update();
    const int start = run.updates;
    while (run.updates - start < 61) {
        run.update(true);
        EXPECT_EQ(run.step(), 6) << run.updates - start;
    }
    run.update(true);
    EXPECT_EQ(run.step(), 7);
    run.update();
    run.update();
    EXPECT_EQ(run.front_end.exit_index, 0);
}

TEST(LogoScreen, ALaterLogoScreenShowsLogoAOnly)
{
    LogoRun run(60);
    run.front_end.logos_seen = true;
    run.run_out();
    EXPECT_EQ(run.front_end.exit_index, 1);
    EXPECT_EQ(run.step(), 4);
    EXPECT_EQ(run.changes.count(5), 0u);
}

} // namespace
