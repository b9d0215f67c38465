/*
 * Drives the result screen through its phases on a recording Ui and checks money, figures, grades,
 * menu and trophy stand. The rig enters the screen in its constructor, and tests fill in the fight
 * afterwards, before the first update reads it. Each rig update clears the recorded cues and draw
 * list first, so checks see the last update alone. Phases are plain numbers: the figures count in
 * 4, the menu answers in 5, a choice ends in 7 and a trophy is shown in 8.
 */
#include "frontend/result/result_screen.h"

#include "frontend/result/result_figures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/screen_record.h"
#include "frontend/state_id.h"
#include "pc/pads/pad_state.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/flow/fight_result.h"
#include "world/world.h"

namespace {

// Passed as the state the rig came from, it makes the screen show final figures at once and leave
// the money alone.
constexpr std::int32_t kReplayState = 5;

// The result screen on a recording Ui with a World holding a fight's result and a "result"
// layout with its two menu items at (100, 100) and (100, 200).
struct ResultRig {
    Ui ui;
    FrontEnd front_end;
    // Owned apart from the front end, which holds a plain pointer, so a test can move the World
    // into a second rig and must then set that pointer again.
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit ResultRig(std::int32_t came_from = 6, std::int32_t cadence = 60)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        LayoutFile result;
        LayoutTable items;
        items.name = "result_menu_sprites";
        items.sprites = {LayoutSprite{3500, 100, 100, 262, 0xFFFFFFFFu, 1, 0},
                         LayoutSprite{3501, 100, 200, 262, 0xFFFFFFFFu, 1, 0}, LayoutSprite{}};
        result.push_back(items);
        LayoutTable captions;
        captions.name = "result_trophy_captions";
        // The caption's sprite number is 3600 plus the trophy, so trophy 3 is recognised in the
        // draw list as 3603.
        for (int i = 0; i < 8; ++i)
            captions.sprites.push_back(LayoutSprite{3600 + i, 50, 60, 270, 0xFFFFFFFFu, 1, 0});
        result.push_back(captions);
        ui.layouts["result"] = result;
        front_end.world = world.get();
        front_end.state = state_number(StateId::kResult);
        // The cadence is stored with the current state's entry, so the state has to be set first.
        front_end.states[std::size_t(front_end.state)].cadence = cadence;
        front_end.previous_state = came_from;
        front_end.screen = ResultScreen{};
        result_enter(front_end, ui);
    }
    FightResult& fight() { return world->battle_state.result; }
    // std::get throws if the front end holds another screen, so this is for use only while the
    // result screen is up.
    ResultScreen& s() { return std::get<ResultScreen>(front_end.screen); }
    void update(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        result_update(front_end, ui);
        // The pad is cleared again so that a press lasts for one update.
        ui.pads[0] = SeatPad{};
    }
    // Runs to the phase, at most a few thousand updates; the fades end when asked.
    void run_to(std::int32_t phase)
    {
        // No update runs if the phase is already reached. Running out of updates is not reported
        // here, so a test sees it only through its own checks.
        for (int i = 0; i < 5000 && s().step != phase; ++i) {
            update();
            ui.fade_phase = 0;
        }
    }
};

void fill_fight(FightResult& r, std::uint8_t standing, std::int32_t prize, std::int32_t weapon,
                std::int32_t body, std::int32_t money)
{
    // Starting from a blank result also clears special_defeated, so a test that wants it set does
    // so after this call.
    r = FightResult{};
    r.standing = standing;
    r.prize = prize;
    r.weapon_repairs[1] = weapon;
    r.body_repair = body;
    // The total is kept equal to its parts, since the settlement is the prize less the total.
    r.total_repair = weapon + body;
    r.money = money;
    r.ko_count = 2;
    r.length = 3600;
}

struct MoneyCase {
    const char* name;
    std::uint8_t standing;
    std::int32_t prize;
    std::int32_t weapon;
    std::int32_t body;
    std::int32_t money;
    std::int32_t settlement;
    std::int32_t final_money;
};

TEST(ResultScreen, TheMoneySettles)
{
    // A plain win settles 5000 - 300 = 4700 onto 1000. A loss is cut to the money there is: 3000
    // owed against 1200 settles -1200. At the top it differs: the settlement stays whole and only
    // the final money is held to 99999999.
    const std::vector<MoneyCase> cases = {
        {"a plain win", 1, 5000, 300, 0, 1000, 4700, 5700},
        {"repairs above the prize", 1, 100, 400, 0, 1000, -300, 700},
        {"a loss beyond the money ends at 0", 0, 0, 500, 2500, 1200, -1200, 0},
        {"a loss of exactly the money", 0, 0, 0, 1200, 1200, -1200, 0},
        {"the money holds at its top", 1, 99999999, 0, 0, 99999990, 99999999, 99999999},
    };
    for (const MoneyCase& c : cases) {
        ResultRig r;
        fill_fight(r.fight(), c.standing, c.prize, c.weapon, c.body, c.money);
        // The money stands both in the fight's result and in the story, and both start from the
        // same amount.
        r.world->story.money = c.money;
        r.run_to(5);
        EXPECT_EQ(r.s().settlement, c.settlement) << c.name;
        EXPECT_EQ(r.world->story.money, c.final_money) << c.name;
        EXPECT_EQ(r.s().shown_prize, c.prize) << c.name;
        EXPECT_EQ(r.s().shown_repairs_total, c.weapon + c.body) << c.name;
    }
}

TEST(ResultScreen, TheMoneyMovesByHalfASecondsShare)
{
    struct Case {
        std::int32_t settlement;
        std::int32_t cadence;
        std::int32_t step;
    };
    // Half a second is 30 updates at cadence 60, so 3000 moves 100 at a time, and 200 at cadence
    // 30. Settlements up to 30 land in one step; 31 is the first to be divided, giving 1.
    const std::vector<Case> cases = {{20, 60, 20}, {3000, 60, 100},   {30, 60, 30},
                                     {31, 60, 1},  {-3000, 60, -100}, {3000, 30, 200}};
    for (const Case& c : cases) {
        const std::int32_t target = 10000 + c.settlement;
        EXPECT_EQ(result_money_step(10000, c.settlement, target, c.cadence), 10000 + c.step)
            << c.settlement << " at cadence " << c.cadence;
    }
    EXPECT_EQ(result_money_step(9990, 3000, 10000, 60), 10000) << "never past the target";
    EXPECT_EQ(result_money_step(10, -3000, 0, 60), 0) << "nor past it from above";
    EXPECT_EQ(result_money_step(500, 0, 700, 60), 700) << "a step of 0 lands at once";
}

TEST(ResultScreen, FiguresCountInAboutHalfASecond)
{
    struct Case {
        std::int32_t shown;
        std::int32_t target;
        std::int32_t cadence;
        std::int32_t next;
    };
    // Unlike the money, a small figure does not jump: 10 / 30 comes to 0 and is raised to 1, so it
    // counts up by ones. 2950 + 100 would pass 3000 and is held there.
    const std::vector<Case> cases = {{0, 3000, 60, 100}, {2950, 3000, 60, 3000}, {0, 10, 60, 1},
                                     {0, 1, 60, 1},      {0, 3000, 30, 200},     {5, 5, 60, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(result_count_step(c.shown, c.target, c.cadence), c.next) << c.shown << " to " << c.target;
}

TEST(ResultScreen, Grades)
{
    struct Case {
        std::uint8_t standing;
        std::uint8_t fixed_beaten;
        std::uint32_t kills;
        std::int32_t grade;
    };
    // The cases sit on both sides of each bound. With special_defeated set the bounds are 40 and
    // 20 kills, without it 20, 5 and 1, and a win with neither gives -1. A standing of 0 gives
    // grade 0 even with 50 kills.
    const std::vector<Case> cases = {{0, 1, 50, 0}, {1, 1, 40, 6}, {1, 1, 39, 5}, {1, 1, 20, 5},
                                     {1, 1, 19, 4}, {1, 1, 0, 4},  {1, 0, 20, 3}, {1, 0, 19, 2},
                                     {1, 0, 5, 2},  {1, 0, 4, 1},  {1, 0, 1, 1},  {1, 0, 0, -1}};
    for (const Case& c : cases) {
        FightResult r{};
        r.standing = c.standing;
        r.special_defeated = c.fixed_beaten;
        r.ko_count = c.kills;
        EXPECT_EQ(result_grade(r), c.grade)
            << int(c.standing) << " " << int(c.fixed_beaten) << " " << c.kills;
    }
}

TEST(ResultScreen, SkippingWithAcceptOrBackLandsOnOneMoney)
{
    const std::vector<std::pair<std::uint16_t, int>> keys = {{kPadA, 5}, {kPadB, 8}};
    for (const auto& [key, cue] : keys) {
        ResultRig r;
        fill_fight(r.fight(), 1, 90000, 1000, 0, 5000);
        r.world->story.money = 5000;
        r.run_to(4);
        // A plain update comes first, so the skip is not taken on the phase's first update. Either
        // key must end on 5000 + 90000 - 1000 = 94000, with the settlement applied once.
        r.update();
        r.update(key);
        EXPECT_EQ(r.s().step, 5) << cue;
        EXPECT_EQ(r.ui.cues, (std::vector<UiCue>{{0, cue}}));
        EXPECT_EQ(r.world->story.money, 94000) << cue;
        EXPECT_EQ(r.s().shown_prize, 90000) << cue;
        EXPECT_EQ(r.s().sheet_timer, 3600.0f) << cue;
    }
}

// An update draws the sheet before it counts, and the menu before it takes accept or back:
// a prize of 3000 at cadence 60 counts 100 a step, and the sheet drawn in that update still
// shows 0; back on "watch again" lights "go on" from the next update on.
TEST(ResultScreen, TheSheetIsDrawnBeforeTheUpdatesCountAndAnswer)
{
    ResultRig r;
    LayoutTable lit;
    lit.name = "result_menu_sprites_2";
    // The lit items lie on the plain ones but have their own numbers, so the draw list tells which
    // item was lit.
    lit.sprites = {LayoutSprite{3510, 100, 100, 263, 0xFFFFFFFFu, 1, 0},
                   LayoutSprite{3511, 100, 200, 263, 0xFFFFFFFFu, 1, 0}};
    r.ui.layouts["result"].push_back(lit);
    fill_fight(r.fight(), 1, 3000, 0, 0, 5000);
    r.world->story.money = 5000;
    r.run_to(4);
    // Puts the sheet at a time when the prize counts, so the very next update takes its first
    // step.
    r.s().sheet_timer = 140.0f;
    r.update();
    EXPECT_EQ(r.s().shown_prize, 100);
    EXPECT_EQ(r.s().sheet_values[2], 0) << "drawn before the step";

    r.run_to(5);
    r.update(kPadB);
    EXPECT_EQ(r.s().menu_cursor, 1);
    EXPECT_EQ(ui_test::seen_sprites_of(r.ui, 3510).size(), 1u) << "drawn before the back";
    EXPECT_EQ(ui_test::seen_sprites_of(r.ui, 3511).size(), 0u);
    r.update();
    EXPECT_EQ(ui_test::seen_sprites_of(r.ui, 3511).size(), 1u);
}

TEST(ResultScreen, ZeroFiguresAreWhiteAndCostsOfZeroHaveNoSign)
{
    LayoutTable rows;
    rows.name = "result_header_sprites";
    for (int i = 0; i < 11; ++i)
        rows.sprites.push_back(LayoutSprite{3000 + i, 20, float(100 + 20 * i), 259, 0xFFFFFFFFu, 1, 0});
    struct Case {
        std::int32_t prize;
        std::int32_t weapon;
        std::uint32_t plus_colour;
        std::size_t minus_signs;
    };
    // A weapon cost of 70 puts a minus on its own row and on the total, while the body cost of 0
    // gets none, hence 2.
    const std::vector<Case> cases = {
        {0, 0, 0xFFFFFFFFu, 0}, {500, 0, 0xFF84FF00u, 0}, {500, 70, 0xFF84FF00u, 2}};
    for (const Case& c : cases) {
        ResultRig r;
        r.ui.layouts["result"].push_back(rows);
        fill_fight(r.fight(), 1, c.prize, c.weapon, 0, 100);
        r.world->story.money = 100;
        r.run_to(5);
        // The sheet is drawn before the count, so one more update is needed to see the final
        // figures drawn.
        r.update();
        const auto plus = ui_test::seen_sprites_of(r.ui, 3749);
        ASSERT_EQ(plus.size(), 1u) << c.prize;
        EXPECT_EQ(plus[0].color, c.plus_colour) << c.prize;
        // The weapon's row and the total's row.
        EXPECT_EQ(ui_test::seen_sprites_of(r.ui, 3748).size(), c.minus_signs) << c.weapon;
    }
}

TEST(ResultScreen, TheDeveloperTrophyShowsAfterAnyFight)
{
    struct Case {
        const char* value;
        std::int32_t trophy;
        std::int32_t first_phase_after_fade;
    };
    // 9 is kept as the trophy but has no show: phase 3 is followed by 4, just as with no trophy at
    // all.
    const std::vector<Case> cases = {{"3", 3, 8}, {"9", 9, 4}, {nullptr, -1, 4}};
    for (const Case& c : cases) {
        if (c.value != nullptr)
            setenv("GRAVELSTORM_DEV_TROPHY", c.value, 1);
        ResultRig r;
        fill_fight(r.fight(), 1, 10, 0, 0, 0);
        r.run_to(3);
        // The trophy has been picked by phase 3, so the variable can go before the checks and does
        // not reach the next case.
        unsetenv("GRAVELSTORM_DEV_TROPHY");
        EXPECT_EQ(r.s().trophy, c.trophy) << (c.value ? c.value : "unset");
        // Steps by single updates to catch whichever phase comes next, which running to a given
        // phase would not show.
        while (r.s().step == 3)
            r.update();
        EXPECT_EQ(r.s().step, c.first_phase_after_fade) << (c.value ? c.value : "unset");
        r.update();
        EXPECT_EQ(ui_test::seen_sprites_of(r.ui, 3603).size(), c.trophy == 3 ? 1u : 0u);
    }
}

// What the trophy stand was asked to show.
struct TrophyShown {
    int model;
    std::array<float, 6> view;
    int layer;
    float angle;
};

// The developer trophy 3 on the stand: model battle_trophy_models[3] on layer 13, seen from
// the small trophies' first camera values until the timer runs out, then blending while it
// turns 0.02 an update; entering and leaving reset the stand; a missing model table shows
// no model.
TEST(ResultScreen, TheTrophyModelTurnsOnItsStand)
{
    for (const bool with_models : {true, false}) {
        setenv("GRAVELSTORM_DEV_TROPHY", "3", 1);
        ResultRig r;
        std::vector<TrophyShown> shown;
        int resets = 0;
        // The hook gets bare pointers, so the numbers are copied out, position then rotation, in
        // the order trophy_camera returns them.
        r.ui.trophies.draw = [&](Ui&, int model, const float position[3], const float rotation[3], int layer,
                                 float angle) {
            shown.push_back({model,
                             {position[0], position[1], position[2], rotation[0], rotation[1], rotation[2]},
                             layer,
                             angle});
        };
        r.ui.trophies.reset = [&](Ui&) { ++resets; };
        if (with_models) {
            LayoutTable models;
            models.name = "battle_trophy_models";
            models.values = {40, 41, 42, 43, 44, 45, 46, 47};
            r.ui.layouts["result"].push_back(models);
        }
        // The constructor entered the screen before the hooks and the model table were in place.
        // Entering again runs with both, and the hook counts this one reset.
        result_enter(r.front_end, r.ui);
        EXPECT_EQ(resets, 1);
        fill_fight(r.fight(), 1, 10, 0, 0, 0);
        r.run_to(8);
        unsetenv("GRAVELSTORM_DEV_TROPHY");
        ASSERT_EQ(r.s().step, 8);
        // Without the table the draw hook must not have been called at all, and nothing is left to
        // check.
        if (!with_models) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_FALSE(shown.empty());
        const std::array<float, 6> first = {0.0f, -2.0f, -3.0f, -0.39f, 0.0f, 0.0f};
        for (const TrophyShown& t : shown) {
            EXPECT_EQ(t.model, 43);
            EXPECT_EQ(t.layer, 13);
            EXPECT_EQ(t.angle, 0.0f);
            for (std::size_t i = 0; i < 6; ++i)
                EXPECT_FLOAT_EQ(t.view[i], first[i]) << i;
        }
        shown.clear();
        // Stops on the first update that takes the timer below 0, by which time the turn has
        // already begun.
        while (r.s().trophy_timer >= 0.0f)
            r.update();
        const float turned = r.s().trophy_turn;
        EXPECT_GT(turned, 0.0f);
        r.update();
        ASSERT_FALSE(shown.empty());
        // The angle drawn already includes this update's 0.02, and the view below matches the
        // timer as the update left it. So the stand is drawn after timer and turn have moved,
        // unlike the sheet, which is drawn before its count.
        EXPECT_FLOAT_EQ(shown.back().angle, turned + 0.02f);
        const std::array<float, 6> view = trophy_camera(3, r.s().trophy_timer);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(shown.back().view[i], view[i]) << i;
        EXPECT_NE(shown.back().view[0], 0.0f) << "the camera blends once the timer is below 0";
        result_leave(r.front_end, r.ui);
        EXPECT_EQ(resets, 2);
    }
}

TEST(ResultScreen, AMissingTrophiesFileGivesNoTrophy)
{
    ResultRig r;
    fill_fight(r.fight(), 1, 10, 0, 0, 0);
    // This makes the screen look for a trophy, and the lookup then has to fail with a hint on
    // stderr and not stop the screen.
    r.fight().special_defeated = 1;
    testing::internal::CaptureStderr();
    r.run_to(3);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.s().trophy, -1);
    EXPECT_NE(err.find("(gs_extract --only scenes)"), std::string::npos) << err;
}

TEST(ResultScreen, WatchingTheReplayThenGoingOnAddsTheFightOnce)
{
    ResultRig first;
    fill_fight(first.fight(), 1, 800, 0, 0, 200);
    first.world->story.money = 200;
    first.run_to(5);
    first.update(kPadA); // watch again
    first.run_to(7);
    EXPECT_EQ(first.front_end.exit_index, 0);
    // Leaving with exit 0 keeps the fight open: no battle is recorded, the result stays in the
    // World and fight_ended stays set for the return.
    result_leave(first.front_end, first.ui);
    EXPECT_EQ(first.world->profile.battles, 0) << "the replay adds nothing";
    EXPECT_TRUE(first.front_end.fight_ended);
    EXPECT_EQ(first.world->story.money, 1000);

    // Back from the replay: the same World, figures final at once, the money untouched.
    ResultRig back(kReplayState);
    back.world = std::move(first.world);
    // The move frees the rig's own World, which the front end still pointed at, so the pointer
    // must be set before the next update.
    back.front_end.world = back.world.get();
    back.world->story.money = 1000;
    back.run_to(5);
    EXPECT_EQ(back.s().shown_prize, 800);
    EXPECT_EQ(back.s().sheet_timer, 3600.0f);
    EXPECT_EQ(back.world->story.money, 1000) << "not settled twice";
    back.update(kPadB); // to "go on"
    EXPECT_EQ(back.s().menu_cursor, 1);
    back.update(kPadA);
    back.run_to(7);
    // The exit is the menu's cursor: 0 led to the replay, 1 goes on. Only leaving by 1 writes the
    // records, so the two visits add one battle and 800 earned.
    EXPECT_EQ(back.front_end.exit_index, 1);
    result_leave(back.front_end, back.ui);
    EXPECT_EQ(back.world->profile.battles, 1);
    EXPECT_EQ(back.world->profile.total_earned, 800);
    EXPECT_EQ(back.world->battle_state.result.prize, 0) << "the records clear the result";
}

TEST(ResultScreen, TheShowFightIsAskedForWhileSettling)
{
    ResultRig r;
    fill_fight(r.fight(), 1, 10, 0, 0, 0);
    testing::internal::CaptureStdout();
    r.run_to(2);
    const std::string out = testing::internal::GetCapturedStdout();
    // The request is already made by phase 2, long before the menu offers a choice.
    EXPECT_EQ(r.front_end.fight_request.kind, FightKind::kShow);
    // The whole output is compared, so this must be the only line printed up to phase 2. The money
    // in it is the amount before the settlement of 10 - 0 = 10.
    EXPECT_EQ(out, "result: returned prize 10 repairs 0 settlement 10 money 0\n");
}

} // namespace
