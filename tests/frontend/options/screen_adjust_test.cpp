/*
 * Drives the screen-adjust screen with a synthetic pad and checks the shift it writes into the
 * game options, the cues it posts and the sprites it draws. AdjustRun enters the screen once
 * through adjust_enter, and its update then runs one input update followed by one fade step. Tests
 * first run to step 2, where directions move the shift; A leads to the question in step 3, and an
 * answer leads through step 4 to step 5. The shift is live in the options during adjusting, so the
 * question decides between keeping it and putting back the values found on entry.
 */
#include "frontend/options/screen_adjust.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "save/game_options.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

// Six sprites 3500 + i at (10 i, 5 i), then the list's end; the question is block 0.
std::vector<LayoutTable> ad_test_layout()
{
    LayoutTable sprites;
    sprites.name = "adjust_sprites";
    for (int i = 0; i < 6; ++i)
        sprites.sprites.push_back(
            LayoutSprite{3500 + i, 10.0f * float(i), 5.0f * float(i), 257, 0xFFFFFFFFu, 1.0f, 0});
    // Sprite -1 ends the list; ShortListDrawsNoFixedSprites writes the same mark at an earlier
    // entry to cut the list short.
    sprites.sprites.push_back(LayoutSprite{-1, 0.0f, 0.0f, 0, 0, 0.0f, 0});
    LayoutTable boxes;
    boxes.name = "adjust_boxes";
    boxes.text_layers.resize(1);
    return {sprites, boxes};
}

// The front end holds the address of the options member, so a run must stay where it was built.
struct AdjustRun {
    explicit AdjustRun(std::int32_t x = 0, std::int32_t y = 0)
    {
        ui.cadence = 60;
        ui.fade_phase = 2;
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 32.0f);
        ui.layouts["adjust"] = ad_test_layout();
        // The options are filled before adjust_enter runs, because the shift found on entry is
        // what the restore answer brings back.
        options.screen_adjust_x = x;
        options.screen_adjust_y = y;
        front_end.game_options = &options;
        front_end.world = world.get();
        front_end.previous_state = 26;
        // The screen is a variant, and screen() reads it with std::get, which throws if another
        // alternative is in place.
        front_end.screen = AdjustScreen{};
        adjust_enter(front_end, ui);
    }

    AdjustScreen& screen() { return std::get<AdjustScreen>(front_end.screen); }

    void update(std::uint16_t pressed = 0, std::uint16_t held = 0)
    {
        // Draws and cues are dropped first, so after an update they hold only what that update
        // produced.
        ui.draw_list.clear();
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        // A held button counts as a repeat pulse in each update, without the pacing of a real
        // auto-repeat. That lets a test cover a long way in few updates.
        ui.pads[0].repeat = std::uint16_t(pressed | held);
        ui.pads[0].held = std::uint16_t(pressed | held);
        adjust_update(front_end, ui);
        ui_fade_step(ui);
    }

    // Gives up quietly after the limit, so the expectations that follow are what reports a step
    // that was never reached.
    void run_to(std::int32_t step, int limit = 200)
    {
        for (int i = 0; i < limit && screen().step != step; ++i)
            update();
    }

    // Up to the question's buttons being shown.
    void open_question()
    {
        // The press moves step 2 on to the question; the idle updates then let the box finish
        // opening.
        update(kPadA);
        for (int i = 0; i < 100 && !screen().question.done; ++i)
            update();
    }

    std::vector<std::int32_t> cue_ids() const
    {
        std::vector<std::int32_t> ids;
        for (const UiCue& cue : ui.cues)
            ids.push_back(cue.cue);
        return ids;
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    GameOptions options;
    FrontEnd front_end;
    Ui ui;
};

// The ends differ by direction: x runs from -32 to 30 and y from -16 to 14. Horizontal moves post
// cue 4 and vertical ones cue 3.
TEST(ScreenAdjust, HeldDirectionsStopAtTheRangeEnds)
{
    struct Case {
        std::uint16_t button;
        std::int32_t x;
        std::int32_t y;
        std::int32_t cue;
    };
    const Case cases[] = {
        {kPadRight, 30, 0, 4}, {kPadLeft, -32, 0, 4}, {kPadUp, 0, -16, 3}, {kPadDown, 0, 14, 3}};
    for (const Case& c : cases) {
        AdjustRun run;
        run.run_to(2);
        run.update(c.button);
        EXPECT_EQ(run.cue_ids(), (std::vector<std::int32_t>{c.cue})) << c.button;
        // With the first press this makes 81 pulses of one unit each, well over the 32 needed for
        // the longest way, so the shift rests on its end.
        for (int i = 0; i < 80; ++i)
            run.update(0, c.button);
        EXPECT_EQ(run.screen().x, c.x) << c.button;
        EXPECT_EQ(run.screen().y, c.y) << c.button;
        // One more pulse against the end must neither move the shift nor post a cue.
        run.update(0, c.button);
        EXPECT_TRUE(run.cue_ids().empty()) << "no wrapping at the end " << c.button;
        EXPECT_EQ(run.options.screen_adjust_x, c.x) << "the shift is live";
        EXPECT_EQ(run.options.screen_adjust_y, c.y) << "the shift is live";
    }
}

TEST(ScreenAdjust, XButtonRecentresAndTheShiftIsLive)
{
    AdjustRun run(5, -3);
    run.run_to(1);
    EXPECT_EQ(run.screen().came_from, 26);
    EXPECT_EQ(run.screen().x, 5);
    run.run_to(2);
    run.update(kPadRight);
    EXPECT_EQ(run.options.screen_adjust_x, 6);
    EXPECT_EQ(run.options.screen_adjust_y, -3);
    run.update(kPadX);
    EXPECT_EQ(run.screen().x, 0);
    EXPECT_EQ(run.screen().y, 0);
    EXPECT_EQ(run.options.screen_adjust_x, 0);
    // Down takes y from 0 to 1, so the next line has something to recentre.
    run.update(kPadDown);
    run.update(0, kPadX); // an auto-repeat pulse of X recentres too
    EXPECT_EQ(run.screen().y, 0);
    run.update(kPadBack);
    EXPECT_EQ(run.screen().step, 2) << "back does nothing while adjusting";
}

// Choice 1 is restore. The second A comes in the update right after the question opens, without
// waiting for question.done, and is still accepted: the live shift (5, 3) goes back to the entry
// values (4, 2).
TEST(ScreenAdjust, QuestionStartsOnRestore)
{
    AdjustRun run(4, 2);
    run.run_to(2);
    run.update(kPadRight);
    run.update(kPadDown);
    ASSERT_EQ(run.options.screen_adjust_x, 5);
    run.update(kPadA);
    EXPECT_EQ(run.screen().step, 3);
    EXPECT_EQ(run.screen().choice, 1);
    EXPECT_EQ(run.cue_ids(), (std::vector<std::int32_t>{5}));
    run.update(kPadA);
    EXPECT_EQ(run.screen().step, 4);
    EXPECT_EQ(run.options.screen_adjust_x, 4) << "an immediate accept restores";
    EXPECT_EQ(run.options.screen_adjust_y, 2);
    run.run_to(5);
    EXPECT_EQ(run.front_end.exit_index, 0);
}

TEST(ScreenAdjust, BackChoosesRestoreAndKeepChoiceKeeps)
{
    AdjustRun run;
    run.run_to(2);
    run.update(kPadLeft);
    run.open_question();
    run.update(kPadLeft); // restore wraps to keep
    EXPECT_EQ(run.screen().choice, 0);
    run.update(kPadB);
    // B moves the choice to restore with cue 3. A second B finds it there already and stays
    // silent.
    EXPECT_EQ(run.screen().choice, 1);
    EXPECT_EQ(run.cue_ids(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(run.screen().step, 3) << "back does not close the box";
    run.update(kPadB);
    EXPECT_TRUE(run.cue_ids().empty());
    run.update(kPadRight); // restore wraps to keep
    ASSERT_EQ(run.screen().choice, 0);
    run.update(kPadStart);
    EXPECT_EQ(run.screen().step, 4);
    EXPECT_EQ(run.options.screen_adjust_x, -1) << "keep holds the new shift";
}

TEST(ScreenAdjust, FixedSpritesStayOnTheDisplay)
{
    AdjustRun run;
    run.run_to(2);
    run.update(kPadRight);
    run.update(kPadRight);
    // The picture checked is that of this third press alone, and it already uses the shift this
    // press made.
    run.update(kPadUp);
    // Shift (2, -1): sprites 2, 3 and 4 drawn at their list places and again at the fixed
    // points less the shift; the others once.
    struct Case {
        std::int32_t texture;
        float x;
        float y;
    };
    // Adding the shift (2, -1) to a row gives its fixed point: 3502 belongs at (67, 384), 3503 at
    // (274, 404) and 3504 at (226, 54). Taking the shift off again keeps them in place on the
    // display.
    const Case cases[] = {{3502, 65.0f, 385.0f}, {3503, 272.0f, 405.0f}, {3504, 224.0f, 55.0f}};
    for (const Case& c : cases) {
        const auto seen = ui_test::seen_sprites_of(run.ui, c.texture);
        ASSERT_EQ(seen.size(), 2u) << c.texture;
        // Entry 0 is the draw at the list place and entry 1 the one at the fixed point, so the
        // draw order matters here.
        EXPECT_FLOAT_EQ(seen[1].x, c.x) << c.texture;
        EXPECT_FLOAT_EQ(seen[1].y, c.y) << c.texture;
    }
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3500).size(), 1u);
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3505).size(), 1u);
}

TEST(ScreenAdjust, ShortListDrawsNoFixedSprites)
{
    AdjustRun run;
    // The list now ends after sprites 0 to 2. Sprite 3502 still gets both draws, while 3503 and
    // 3504 get neither, not even at their fixed points.
    run.ui.layouts["adjust"][0].sprites[3].sprite = -1;
    run.run_to(2);
    run.update();
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3502).size(), 2u);
    EXPECT_TRUE(ui_test::seen_sprites_of(run.ui, 3503).empty());
    EXPECT_TRUE(ui_test::seen_sprites_of(run.ui, 3504).empty());
}

} // namespace
