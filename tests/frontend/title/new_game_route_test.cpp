#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/title/title_screen.h"
#include "pc/pads/pad_state.h"
#include "save/game_options.h"
#include "support/test_support.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"

namespace {

// The real state machine from the title: a new game runs through the records check and the
// save-files pass into the opening movie, and backing out of the load screen lands in the
// title's small menu.
struct RouteRun {
    RouteRun()
    {
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 32.0f);
        ui.fade_phase = 2;
        front_end.game_options = &options;
        front_end.saves.folder = dir.path().string();
        front_end.pending_state = state_number(StateId::kTitle);
    }

    // Ticks until the state is reached, pressing A whenever the title's screen is at step.
    std::vector<std::int32_t> run_to(std::int32_t target, std::vector<std::int32_t> press_at_steps,
                                     int limit = 2000)
    {
        std::vector<std::int32_t> states;
        for (int i = 0; i < limit && front_end.state != target; ++i) {
            std::uint16_t pressed = 0;
            if (const auto* title = std::get_if<TitleScreen>(&front_end.screen);
                title != nullptr && front_end.state == state_number(StateId::kTitle) &&
                !press_at_steps.empty() && title->step == press_at_steps.front() && ui.fade_phase == 0) {
                pressed = kPadA;
                press_at_steps.erase(press_at_steps.begin());
            }
            ui.pads[0].pressed = pressed;
            ui.pads[0].repeat = pressed;
            ui.draw_list.clear();
            front_end_tick(front_end, ui);
            if (states.empty() || states.back() != front_end.state)
                states.push_back(front_end.state);
        }
        return states;
    }

    qt_test::TempDir dir;
    GameOptions options;
    FrontEnd front_end;
    Ui ui;
};

TEST(NewGameRoute, TitleThroughTheRecordsCheckIntoTheOpeningMovie)
{
    RouteRun run;
    run.options.vibration = 1;
    const auto states = run.run_to(state_number(StateId::kOpeningMovie), {2, 3});
    EXPECT_EQ(states, (std::vector<std::int32_t>{21, 28, 9, 46, 25}));
    EXPECT_EQ(run.options, GameOptions{});
}

TEST(NewGameRoute, LoadThenBackIntoTheSmallMenu)
{
    RouteRun run;
    run.run_to(state_number(StateId::kTitle), {});
    // Story, then down to load, then accept.
    run.run_to(-2, {2}, 80);
    ASSERT_EQ(std::get<TitleScreen>(run.front_end.screen).step, 3);
    run.ui.pads[0].pressed = kPadDown;
    run.ui.pads[0].repeat = kPadDown;
    front_end_tick(run.front_end, run.ui);
    const auto to_load = run.run_to(state_number(StateId::kSaveLoad), {3});
    EXPECT_EQ(to_load.back(), state_number(StateId::kSaveLoad));
    // No save: the notice; accepting it goes back to the title, straight into its small menu.
    for (int i = 0; i < 300 && run.front_end.state == state_number(StateId::kSaveLoad); ++i) {
        const bool ready = screen_head(run.front_end.screen).step == 3;
        run.ui.pads[0].pressed = ready ? kPadA : 0;
        front_end_tick(run.front_end, run.ui);
    }
    ASSERT_EQ(run.front_end.state, state_number(StateId::kTitle));
    run.run_to(-2, {}, 60);
    EXPECT_EQ(std::get<TitleScreen>(run.front_end.screen).step, 3);
}

} // namespace
