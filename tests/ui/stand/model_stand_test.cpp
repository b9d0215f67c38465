/*
 * Drives a ModelStand through its updates and checks which machines, slots and single part it
 * shows, where they stand and how they turn. Loading happens between updates: an update asks for a
 * build, stand_settle lets the load finish, and a later update finds the machine, so the tests
 * loop over update and settle. StandFixture supplies the Ui, the stand, the loads and place rows
 * whose values follow from the place number. Functions that need no load run on a bare ModelStand,
 * with an empty SceneFighter passed by address where a machine is needed.
 */
#include "ui/stand/model_stand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ui/stand/model_stand_state.h"
#include "ui/stand/model_stand_update.h"
#include "ui/stand/stand_load.h"
#include "ui/stand/support/stand_fixture.h"

namespace {

using qt_test::stand_build;
using qt_test::StandFixture;

constexpr float kStandTestPi = std::numbers::pi_v<float>;

// The fixture's place rows: (p + 1, 2p, -(p + 3)), yaw 0.25 p, spin p / 2 degrees.
std::array<float, 3> stand_test_place_point(int p)
{
    return {float(p) + 1.0f, 2.0f * float(p), -(float(p) + 3.0f)};
}

float stand_test_spin_step(int p)
{
    // Half a degree per place number for each update: place 2 turns 1 degree, about 0.01745
    // radians, and place 0 does not turn.
    return kStandTestPi * (float(p) / 2.0f) / 180.0f;
}

// Updates until the main build's lookup is done (loads finish in between).
void stand_test_show_main(StandFixture& f)
{
    // The loop stops on the very update that clears build_changed, so a whole machine has spun
    // just once when the caller looks at it. The limit of 50 ends the wait if the build is never
    // found.
    for (int k = 0; k < 50 && f.stand.build_changed; ++k) {
        model_stand_update(f.ui, f.stand);
        ASSERT_TRUE(qt_test::stand_settle(f));
    }
    // A failed assert here leaves this helper but not the calling test, which goes on to its own
    // checks.
    ASSERT_FALSE(f.stand.build_changed);
}

struct StandMainCase {
    const char* what;
    unsigned place;
    ResolvedBuild build;
    bool as_parts;
    std::array<float, 3> pos;
    float yaw; // after the one update that found the machine
    // The parts that are there; index 0 is the body and index 1 the leg.
    std::array<bool, 6> mask;
};

TEST(ModelStandUpdate, TheMainMachineIsWholeOrSpreadByPlaceAndChip)
{
    const std::array<bool, 6> body_leg = {true, true, false, false, false, false};
    const std::array<bool, 6> body_only = {true, false, false, false, false, false};
    // In these rows a body with a leg stands whole if it has a chip, and without one at places 3
    // and 5, but is spread at places 0 and 1. A body alone is spread. A whole machine has one spin
    // step on top of the place's yaw, 0.75 plus 1.5 degrees at place 3, while a spread one keeps
    // the plain yaw, 1.0 at place 4.
    const std::vector<StandMainCase> cases = {
        {"no chip at the Ziro Zudedovi shop: whole", 3, stand_build(1, 2, -1), false,
         stand_test_place_point(3), 0.75f + stand_test_spin_step(3), body_leg},
        {"no chip at place 5: whole", 5, stand_build(1, 2, -1), false, stand_test_place_point(5),
         1.25f + stand_test_spin_step(5), body_leg},
        {"no chip at the used machines: spread at the place", 1, stand_build(1, 2, -1), true,
         stand_test_place_point(1), 0.25f, body_leg},
        {"no chip in the garage: spread at class point a of the leg class, yaw kept",
         0,
         stand_build(1, 2, -1),
         true,
         {1.2f, 0.7f, -6.0f},
         0.0f,
         body_leg},
        {"with chip in the garage: whole at the class point",
         0,
         stand_build(1, 2, 0),
         false,
         {1.2f, 0.7f, -6.0f},
         0.0f,
         body_leg},
        {"with chip at the dealer: whole at the place", 2, stand_build(1, 2, 0), false,
         stand_test_place_point(2), 0.5f + stand_test_spin_step(2), body_leg},
        {"body alone at the tuning shop: spread", 4, stand_build(3, -1, 0), true, stand_test_place_point(4),
         1.0f, body_only},
        {"body alone at the Ziro Zudedovi shop: spread at point c of the body class, no shift",
         3,
         stand_build(3, -1, 0),
         true,
         {3.3f, 0.4f, -3.09f},
         0.75f,
         body_only},
        {"body alone at place 5: spread", 5, stand_build(3, -1, -1), true, stand_test_place_point(5), 1.25f,
         body_only},
    };
    for (const StandMainCase& c : cases) {
        SCOPED_TRACE(c.what);
        StandFixture f;
        std::string error;
        ASSERT_TRUE(f.start(c.place, error)) << error;
        model_stand_set_build(f.stand, c.build);
        stand_test_show_main(f);
        ASSERT_NE(f.stand.machine, nullptr);
        EXPECT_EQ(f.stand.machine_as_parts, c.as_parts);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(f.stand.machine_pos[i], c.pos[i]) << i;
        EXPECT_FLOAT_EQ(f.stand.machine_yaw, c.yaw);
        EXPECT_EQ(f.stand.part_mask, c.mask);
    }
}

TEST(ModelStandUpdate, ABuildWithNoPartShowsNothingAndLoadsNothing)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(0, error)) << error;
    // Body and leg are both -1, so a single update settles the change without a machine.
    model_stand_set_build(f.stand, stand_build(-1, -1, 3));
    model_stand_update(f.ui, f.stand);
    EXPECT_FALSE(f.stand.build_changed);
    EXPECT_EQ(f.stand.machine, nullptr);
    EXPECT_TRUE(model_stand_idle(f.stand));
    EXPECT_TRUE(f.loads.planned().empty());
}

TEST(ModelStandUpdate, SlotsGlideToTheirPointsTheHighlightedOneUnshiftedAtTheDealer)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(2, error)) << error;
    // Leg class 1 at the dealer: point b[1] = (2.3, 0.2, -4.5).
    const ResolvedBuild builds[] = {stand_build(1, 1, 0), stand_build(4, -1, 0), stand_build(1, 1, 0, 0)};
    model_stand_set_slot_builds(f.stand, builds, 3);
    // Both whole slots load during these rounds. With -1 none is highlighted, and a machine that
    // has arrived stays unshown.
    for (int k = 0; k < 10; ++k) {
        model_stand_highlight_slot(f.ui, f.stand, -1);
        ASSERT_TRUE(qt_test::stand_settle(f));
    }
    EXPECT_NE(f.stand.slots[0].machine, nullptr);
    EXPECT_FALSE(f.stand.slots[1].present) << "a slot build that is not whole is dropped";
    EXPECT_NE(f.stand.slots[2].machine, nullptr);
    EXPECT_FALSE(f.stand.slots[0].shown);
    // The shift is 8 along x: 2.3 + 8 = 10.3.
    EXPECT_FLOAT_EQ(f.stand.slots[0].pos[0], 10.3f) << "placed shifted";
    EXPECT_FLOAT_EQ(f.stand.slots[0].yaw, 0.5f);

    // Both slots end up shown, but the last call decides the targets: slot 0 heads for the
    // unshifted point and slot 2 keeps the shifted one.
    model_stand_highlight_slot(f.ui, f.stand, 2);
    model_stand_highlight_slot(f.ui, f.stand, 0);
    EXPECT_EQ(f.stand.highlighted, 0);
    EXPECT_TRUE(f.stand.slots[0].shown);
    EXPECT_TRUE(f.stand.slots[2].shown) << "a slot once shown stays";
    // Each update covers a twentieth of the remaining way: 10.3 to 9.9 to 9.52, and after seven
    // updates 2.3 + 8 * 0.95^7, about 7.8867.
    for (int k = 0; k < 7; ++k)
        model_stand_update(f.ui, f.stand);
    // numpy.float32: seven steps of x * 0.95 + 2.3 * (1 - 0.95) from 10.3; 0.05 typed in
    // gives 7.886696815... instead.
    EXPECT_EQ(f.stand.slots[0].pos[0], 7.886697292327881f);
    EXPECT_NEAR(f.stand.slots[2].pos[0], 10.3f, 1e-5f) << "the others stay shifted";
    // Seven steps for seven updates: the highlight calls before them did not turn the slot.
    EXPECT_FLOAT_EQ(f.stand.slots[0].yaw, 0.5f + 7.0f * stand_test_spin_step(2));
}

TEST(ModelStandUpdate, SlotsGlideUnshiftedAtOtherPlaces)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(1, error)) << error;
    const ResolvedBuild builds[] = {stand_build(1, 1, 0), stand_build(2, 2, 0)};
    model_stand_set_slot_builds(f.stand, builds, 2);
    // The highlight alternates so that both slots get shown. At the end one of them is not
    // highlighted, and at place 1 that one is not shifted either.
    for (int k = 0; k < 6; ++k) {
        model_stand_highlight_slot(f.ui, f.stand, k % 2);
        ASSERT_TRUE(qt_test::stand_settle(f));
    }
    ASSERT_TRUE(f.stand.slots[0].shown && f.stand.slots[1].shown);
    EXPECT_FLOAT_EQ(f.stand.slots[0].pos[0], 2.0f) << "place 1's own point, no shift";
    EXPECT_FLOAT_EQ(f.stand.slots[1].pos[0], 2.0f);
}

TEST(ModelStandUpdate, SlotsLoadBackwardsAtTheZiroZudedoviShopAndThreeToFiveOnlyWhenHighlighted)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(3, error)) << error;
    std::vector<ResolvedBuild> builds;
    // Slot k gets body k, so a planned build tells which slot asked for it.
    for (int k = 0; k < 6; ++k)
        builds.push_back(stand_build(k, k, -1));
    model_stand_set_slot_builds(f.stand, builds.data(), 6);
    model_stand_highlight_slot(f.ui, f.stand, -1);
    const std::vector<FighterBuild> first = f.loads.wait_for_plans(1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().body, 2) << "slot 2 first at place 3";
    // However many rounds pass, slots 3 to 5 ask for nothing without a highlight, so the plans
    // stay at three.
    for (int k = 0; k < 10; ++k) {
        model_stand_highlight_slot(f.ui, f.stand, -1);
        ASSERT_TRUE(qt_test::stand_settle(f));
    }
    EXPECT_EQ(f.loads.planned().size(), 3u);
    EXPECT_EQ(f.stand.slots[4].machine, nullptr);
    // Highlighting a slot with nothing loaded takes three calls: the first asks for the load, the
    // second finds the machine, and the third makes the slot highlighted and shown.
    model_stand_highlight_slot(f.ui, f.stand, 4);
    ASSERT_TRUE(qt_test::stand_settle(f));
    model_stand_highlight_slot(f.ui, f.stand, 4);
    EXPECT_NE(f.stand.slots[4].machine, nullptr);
    EXPECT_EQ(f.stand.highlighted, -1) << "highlighted only once it has its machine";
    model_stand_highlight_slot(f.ui, f.stand, 4);
    EXPECT_EQ(f.stand.highlighted, 4);
    EXPECT_TRUE(f.stand.slots[4].shown);
}

TEST(ModelStandState, SlotBuildsFillAtMostSixAndNoneEmptiesAll)
{
    ModelStand stand;
    std::vector<ResolvedBuild> seven(7, stand_build(1, 1, 0));
    // Set beforehand so that the reset to -1 can be seen: new slot builds end a highlight.
    stand.highlighted = 3;
    model_stand_set_slot_builds(stand, seven.data(), 7);
    EXPECT_EQ(stand.highlighted, -1);
    for (const StandSlot& slot : stand.slots) {
        EXPECT_TRUE(slot.present);
        EXPECT_EQ(slot.build.body, 1);
    }
    // A count of 0 still rewrites the slots, each with an empty build of body -1 and sticker 205.
    model_stand_set_slot_builds(stand, seven.data(), 0);
    for (const StandSlot& slot : stand.slots) {
        EXPECT_FALSE(slot.present);
        EXPECT_EQ(slot.build.body, -1);
        EXPECT_EQ(slot.build.sticker, 205);
    }
}

TEST(ModelStandState, ShowPartWithKindFourOrANegativeIndexRemovesTheSinglePart)
{
    struct Case {
        std::int32_t kind;
        std::int32_t index;
        bool kept;
    };
    // Kinds 0 to 3 with an index of 0 or more are taken; kind 4, kind -1 or index -1 removes the
    // part. A request that is taken changes kind and index at once but leaves the old machine in
    // place.
    const Case cases[] = {{0, 3, true}, {3, 0, true}, {4, 1, false}, {1, -1, false}, {-1, 2, false}};
    SceneFighter machine;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.index));
        Ui ui;
        ModelStand stand;
        stand.single_machine = &machine;
        stand.single_kind = 2;
        model_stand_show_part(ui, stand, c.kind, c.index);
        EXPECT_EQ(stand.single_kind, c.kept ? c.kind : -1);
        EXPECT_EQ(stand.single_machine, c.kept ? &machine : nullptr);
        if (c.kept) {
            EXPECT_EQ(stand.single_index, c.index);
        }
    }
}

TEST(ModelStandUpdate, TheSinglePartGrowsOneAnUpdateToFifteenAndHidesNothingElse)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(4, error)) << error;
    model_stand_show_part(f.ui, f.stand, 0, 2);
    // single_kind is the pending request: the update that resolves it sets it back to -1, whether
    // or not there is something to show. The loop therefore ends right then, when single_grow has
    // counted one update.
    for (int k = 0; k < 20 && f.stand.single_kind >= 0; ++k) {
        model_stand_update(f.ui, f.stand);
        ASSERT_TRUE(qt_test::stand_settle(f));
    }
    ASSERT_NE(f.stand.single_machine, nullptr);
    EXPECT_EQ(f.stand.single_fit_row, 2) << "fit_body of body class 2";
    EXPECT_EQ(f.stand.single_grow, 1) << "the update that found it grows it once";
    EXPECT_FLOAT_EQ(f.stand.single_yaw, 1.0f);
    // From 1, fourteen updates reach 15, and the last two of the sixteen stay there.
    std::vector<std::int32_t> grow;
    for (int k = 0; k < 16; ++k) {
        model_stand_update(f.ui, f.stand);
        grow.push_back(f.stand.single_grow);
    }
    EXPECT_EQ(grow, (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15}));
}

TEST(ModelStandUpdate, ASinglePartWhoseClassHasNoFitRowShowsNothing)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(4, error)) << error;
    model_stand_show_part(f.ui, f.stand, 0, 12); // body class 12: beyond the nine fit_body values
    // The loop ends the same way as for a part that fits, so the null machine below means refused
    // and not still loading.
    for (int k = 0; k < 20 && f.stand.single_kind >= 0; ++k) {
        model_stand_update(f.ui, f.stand);
        ASSERT_TRUE(qt_test::stand_settle(f));
    }
    EXPECT_EQ(f.stand.single_kind, -1);
    EXPECT_EQ(f.stand.single_machine, nullptr);
    EXPECT_EQ(f.stand.single_fit_row, -1);
}

struct StandDragCase {
    const char* what;
    int place;
    bool machine;
    std::int32_t highlighted;
    float press_x; // -1: no press
    float held_x;  // pointer x on the next update, still held
    std::uint32_t bits;
    bool dragging;
    bool press_left; // the press stays for the screen
    float turn;      // of the second update
    bool by_hand;
};

TEST(ModelStandDrag, PressesBitsAndTurn)
{
    const float step = 0.05235988f;
    // A drag turns by the pointer's movement since the last update times 0.015, with the sign
    // reversed: 400 to 410 gives -0.15 and 400 to 390 gives 0.15. A turn bit gives a fixed
    // 0.05235988 radians, 3 degrees, one way or the other. A press needs a machine or a
    // highlighted slot to start a drag, except at place 6.
    const std::vector<StandDragCase> cases = {
        {"press inside with a machine drags", 0, true, -1, 400.0f, 410.0f, 0, true, false, -10.0f * 0.015f,
         true},
        {"press outside is left for the screen", 0, true, -1, 100.0f, 110.0f, 0, false, true, 0.0f, false},
        {"press inside with nothing to turn is left", 0, false, -1, 400.0f, 410.0f, 0, false, true, 0.0f,
         false},
        {"press inside at the hangar always drags", 6, false, -1, 400.0f, 390.0f, 0, true, false,
         10.0f * 0.015f, true},
        {"a highlighted slot is something to turn", 2, false, 1, 400.0f, 400.0f, 0, true, false, 0.0f, true},
        {"turn bit 0", 0, true, -1, -1.0f, 0.0f, 1, false, false, step, true},
        {"turn bit 1", 0, true, -1, -1.0f, 0.0f, 2, false, false, -step, true},
        {"both bits cancel but still stop the spin", 0, true, -1, -1.0f, 0.0f, 3, false, false, 0.0f, true},
    };
    SceneFighter machine;
    for (const StandDragCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ui ui;
        ModelStand stand;
        stand.place = c.place;
        stand.machine = c.machine ? &machine : nullptr;
        stand.highlighted = c.highlighted;
        ui.extra_buttons = c.bits;
        if (c.press_x >= 0.0f) {
            ui.pointer.present = true;
            ui.pointer.clicked = true;
            ui.pointer.held = true;
            ui.pointer.x = c.press_x;
            ui.pointer.y = 200.0f;
        }
        // The first call handles the press: one that starts a drag is used up by clearing clicked,
        // and one that does not is left set.
        model_stand_drag(ui, stand);
        EXPECT_EQ(stand.dragging, c.dragging);
        EXPECT_EQ(ui.pointer.clicked, c.press_left && c.press_x >= 0.0f);
        // Otherwise a press left for the screen would reach the second call as a new press.
        ui.pointer.clicked = false;
        ui.pointer.moved = true;
        ui.pointer.x = c.held_x;
        model_stand_drag(ui, stand);
        EXPECT_FLOAT_EQ(stand.turn, c.turn);
        EXPECT_EQ(stand.turning_by_hand, c.by_hand);
        if (c.dragging) {
            EXPECT_FALSE(ui.pointer.moved);
        }
        ui.pointer.held = false;
        model_stand_drag(ui, stand);
        EXPECT_FALSE(stand.dragging) << "a release ends the drag";
    }
}

TEST(ModelStandUpdate, BothTurnBitsStopTheSpinOfAWholeMachine)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(5, error)) << error;
    model_stand_set_build(f.stand, stand_build(1, 2, -1));
    stand_test_show_main(f);
    const float yaw = f.stand.machine_yaw;
    // Both bits together add up to no turn, yet they count as turning by hand and so hold back the
    // spin of 2.5 degrees. One bit alone replaces the spin and is not added to it; with no bits
    // the spin is back at the next update.
    f.ui.extra_buttons = 3;
    model_stand_update(f.ui, f.stand);
    EXPECT_FLOAT_EQ(f.stand.machine_yaw, yaw);
    f.ui.extra_buttons = 1;
    model_stand_update(f.ui, f.stand);
    EXPECT_FLOAT_EQ(f.stand.machine_yaw, yaw + 0.05235988f);
    f.ui.extra_buttons = 0;
    model_stand_update(f.ui, f.stand);
    EXPECT_FLOAT_EQ(f.stand.machine_yaw, yaw + 0.05235988f + stand_test_spin_step(5));
}

TEST(ModelStandState, ResetKeepsBuildsPlaceAndCache)
{
    StandFixture f;
    std::string error;
    ASSERT_TRUE(f.start(2, error)) << error;
    const ResolvedBuild builds[] = {stand_build(1, 1, 0)};
    model_stand_set_slot_builds(f.stand, builds, 1);
    // Several rounds are needed because the slot has to load, be found and then be shown.
    for (int k = 0; k < 4; ++k) {
        model_stand_highlight_slot(f.ui, f.stand, 0);
        ASSERT_TRUE(qt_test::stand_settle(f));
    }
    ASSERT_TRUE(f.stand.slots[0].shown);
    // This change is still pending at the reset, which drops the lookup but keeps the build. No
    // load is made for it, so the cache below holds slot 0's machine alone.
    model_stand_set_build(f.stand, stand_build(2, 2, 0));
    model_stand_reset(f.stand);
    EXPECT_FALSE(f.stand.build_changed);
    EXPECT_FALSE(f.stand.slots[0].shown);
    EXPECT_NE(f.stand.slots[0].machine, nullptr);
    EXPECT_TRUE(f.stand.slots[0].present);
    EXPECT_EQ(f.stand.highlighted, -1);
    EXPECT_EQ(f.stand.place, 2);
    EXPECT_EQ(f.stand.build.body, 2);
    EXPECT_EQ(f.stand.loaded.size(), 1u);
}

TEST(ModelStandState, FitRowsAndSlotPoints)
{
    ModelStand stand;
    stand.fit_body = {4, 5};
    stand.fit_leg = {6};
    stand.fit_arm = {-1, 7};
    stand.fit_back = {8};
    SceneFighter machine;
    // Each kind takes one class from this list and uses it as the index into its own fit list:
    // body class 1 gives fit_body[1] = 5. Position 3 holds -1, so kind 3 does not get its class
    // there. Kind 4 has no list and gives -1.
    machine.classes = {1, 0, 1, -1, 0, -1};
    EXPECT_EQ(model_stand_fit_row(stand, 0, machine), 5);
    EXPECT_EQ(model_stand_fit_row(stand, 1, machine), 6);
    EXPECT_EQ(model_stand_fit_row(stand, 2, machine), 7);
    EXPECT_EQ(model_stand_fit_row(stand, 3, machine), 8);
    EXPECT_EQ(model_stand_fit_row(stand, 4, machine), -1);
    machine.classes[0] = 2;
    EXPECT_EQ(model_stand_fit_row(stand, 0, machine), -1) << "beyond the list";
    machine.classes[0] = -1;
    EXPECT_EQ(model_stand_fit_row(stand, 0, machine), -1);

    stand.place = 3;
    stand.class_point_sets[3] = 3;
    // The leg class decides the point when there is a leg: going from 17 to 21 with the body class
    // still 5 changes the result to the origin. The shift adds 8 to x, so 3 becomes 11.
    machine.classes = {5, 17, -1, -1, -1, -1};
    EXPECT_EQ(model_stand_slot_point(stand, machine, false), (std::array<float, 3>{3.0f, 1.1f, -2.3f}));
    EXPECT_EQ(model_stand_slot_point(stand, machine, true), (std::array<float, 3>{11.0f, 1.1f, -2.3f}));
    machine.classes = {5, 21, -1, -1, -1, -1};
    EXPECT_EQ(model_stand_slot_point(stand, machine, false), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    machine.classes = {20, -1, -1, -1, -1, -1};
    EXPECT_EQ(model_stand_slot_point(stand, machine, false), (std::array<float, 3>{3.1f, 1.0f, -3.0f}))
        << "the body class without a leg";
    stand.place = 4;
    // Place 4 has been given no point set here, so its own point is used, without the shift even
    // though it is asked for.
    stand.places[4] = {1.0f, 2.0f, 3.0f, 0.0f, 0.0f};
    EXPECT_EQ(model_stand_slot_point(stand, machine, true), (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
}

} // namespace
