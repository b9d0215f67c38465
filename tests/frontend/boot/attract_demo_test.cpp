/*
 * Steps the attract demo from its request for a fight to its exit, with the test itself playing
 * the part that takes the request. Each update runs the demo and then one fade step, because the
 * demo's steps wait for the fade to finish. The tournament and the following area come from layout
 * tables that a test fills before its first update.
 */
#include "frontend/boot/attract_demo.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "world/fixed/rand_draws.h"
#include "world/world.h"

namespace {

LayoutTable numbers_table(const char* name, std::vector<double> values)
{
    LayoutTable table;
    table.name = name;
    table.layout = "float";
    table.values = std::move(values);
    return table;
}

class AttractDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        front_end.world = world.get();
        front_end.screen = AttractScreen{};
        front_end.state = state_number(StateId::kAttractDemo);
        ui.cadence = 30;
        ui.fade_phase = 2;
    }

    void layout(std::size_t tournaments)
    {
        std::vector<double> ids;
        // The .75 shows that ids are cut and not rounded: 20.75 has to be read as 20.
        for (std::size_t i = 0; i < tournaments; ++i)
            ids.push_back(20.0 + double(i) + 0.75);
        // The second table is indexed by the current area, so area 0 is followed by 3.
        ui.layouts["attract"] = LayoutFile{numbers_table("attract_demo_tournaments", ids),
                                           numbers_table("attract_next_areas", {3, 2, 5, 4, 1, 0, 7, 6})};
    }

    std::int32_t step() { return screen_head(front_end.screen).step; }

    // The press is cleared at the end, so a button set by a test counts for one update only.
    void update()
    {
        attract_demo_update(front_end, ui);
        ui_fade_step(ui);
        ui.pads[0].pressed = 0;
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;
};

TEST_F(AttractDemo, SixNumbersGiveTheDrawnTournament)
{
    layout(6);
    world->random = 3;
    // The copy is advanced by the same single draw, which gives both the expected tournament and
    // the index the world must end on.
    std::int32_t index = world->random;
    const std::int32_t r = rand_table_next(world_rand_table(*world), index);
    update();
    EXPECT_EQ(world->random, index);
    EXPECT_EQ(front_end.demo_tournament, 20 + r % 6);
    EXPECT_EQ(front_end.fight_request.kind, FightKind::kShow);
    EXPECT_EQ(front_end.fight_request.demo_tournament, front_end.demo_tournament);
    EXPECT_EQ(front_end.attract_timer, 60 * 30);
    EXPECT_EQ(step(), 1);
}

TEST_F(AttractDemo, AnotherLengthGivesNone)
{
    layout(5);
    update();
    EXPECT_EQ(front_end.demo_tournament, -1);
}

TEST_F(AttractDemo, AreaSixFightsAreaZeroAndTheNextComesFromEntryZero)
{
    layout(6);
    front_end.vs.area = 6;
    update();
    EXPECT_EQ(front_end.vs.area, 0);
    EXPECT_EQ(front_end.fight_request.stage, 0);
    attract_demo_leave(front_end, ui);
    EXPECT_EQ(front_end.vs.area, 3);
    EXPECT_TRUE(front_end.fight_ended);
    EXPECT_EQ(front_end.demo_tournament, -1);
}

// The fight is asked for, taken, faded in; a button ends the demo with exit 1.
TEST_F(AttractDemo, RequestTakenThenAButtonLeaves)
{
    layout(6);
    update();
    update();
    EXPECT_EQ(step(), 1); // the request is still waiting
    // Clearing the request is the sign that the fight was taken; until then the demo stays in step
    // 1.
    front_end.fight_request.kind = FightKind::kNone;
    update();
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(ui.fade_phase, 3);
    // The guard ends the loop if the fade never finishes, so the test fails instead of hanging.
    int guard = 0;
    while (step() == 2 && guard++ < 100)
        update();
    EXPECT_EQ(step(), 3);
    ui.pads[0].pressed = 0x4; // a direction does nothing
    update();
    EXPECT_EQ(front_end.exit_index, -1);
    ui.pads[0].pressed = kPadA;
    update();
    EXPECT_EQ(front_end.exit_index, 1);
    EXPECT_EQ(step(), 5);
}

TEST_F(AttractDemo, TheMinuteRunsOutToBlack)
{
    layout(6);
    update();
    front_end.fight_request.kind = FightKind::kNone;
    int guard = 0;
    while (step() < 3 && guard++ < 100)
        update();
    // The minute is 60 x 30 = 1800 updates: after 1799 the demo is still in step 3, and the next
    // one moves it on.
    for (int i = 0; i < 60 * 30 - 1; ++i)
        update();
    EXPECT_EQ(step(), 3);
    update();
    EXPECT_EQ(step(), 4);
    guard = 0;
    while (front_end.exit_index < 0 && guard++ < 100)
        update();
    EXPECT_EQ(front_end.exit_index, 0);
}

} // namespace
