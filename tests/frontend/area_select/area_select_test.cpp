/*
 * Drives the area select screen one update at a time through a fake pad and checks its phases,
 * refusals and what it writes into the world. A small roster and schedule, built by the helpers,
 * give each rule a known outcome. The fixture owns the world, the front end and the Ui; tests
 * either walk through the phases or set the screen's step directly and press a button. Set-up
 * copies the story's line-up into the screen, so a tournament has to be in the line-up before
 * start(). The regulation and text rules are also tested without the screen, and the loadout bytes
 * are compared with the Python model.
 */
#include "frontend/area_select/area_select_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "area_select_model_run.h"
#include "frontend/area_select/area_select_draw.h"
#include "frontend/area_select/area_select_rules.h"
#include "frontend/area_select/job_map.h"
#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "tables/story_operations.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

// Tournaments of the test schedule and their rules.
constexpr std::int32_t kOpenTournament = 7;     // rule 0: own machine or rental
constexpr std::int32_t kRentalTournament = 8;   // rule 25: rentals only
constexpr std::int32_t kNoRentalTournament = 9; // rule 3, extra 0
// rule_row gives this fee to the rules it builds, so 499 is refused, 500 is enough, and 1000
// leaves 500 after entry.
constexpr std::int32_t kFee = 500;

RosterPartRow part_row(std::int32_t kind, float weight)
{
    RosterPartRow row;
    row.kind = kind;
    row.weight.base = weight;
    return row;
}

// A machine of body class 1 and leg kind 2 (leg class 3) weighing 16 at tune 0.
BattleLoadoutRow area_machine()
{
    BattleLoadoutRow l;
    l.body = {0, 0};
    l.leg = {0, 0};
    // Part number -1 marks an empty place. Only weapon 0 is filled, so clearing that one makes the
    // machine unarmed.
    for (BattleLoadoutRow::Part& w : l.weapons)
        w = {-1, 0};
    l.weapons[0] = {0, 0};
    l.chip = {-1, 0};
    for (std::int16_t& o : l.options)
        o = -1;
    return l;
}

// The body, leg and weapon lists have one entry, so part 0 is the valid choice in them. The
// weights 10 + 5 + 1 make up the machine's 16.
RosterTables area_roster()
{
    RosterTables roster;
    roster.bodies = {part_row(1, 10.0f)};
    roster.legs = {part_row(2, 5.0f)};
    roster.legs[0].capacity.base = 100.0f;
    roster.arm_weapons = {part_row(-1, 1.0f)};
    roster.back_weapons = {part_row(-1, 1.0f)};
    RosterPartRow plain;
    RosterPartRow camouflage;
    // This is what makes option 1 a camouflage; option 0 is left at its defaults and counts as
    // none.
    camouflage.camo_frames = 3;
    roster.options = {plain, camouflage};
    roster.pilots.resize(1);
    roster.pilots[0].identity = 42;
    roster.pilots[0].team = 3;
    // Rental machines come from rows 84 to 87. Their body numbers 100 to 103 differ, so a test can
    // tell from the fight's entry which row was drawn.
    roster.loadouts.resize(88);
    for (std::int16_t k = 0; k < 4; ++k)
        roster.loadouts[std::size_t(84 + k)].body.id = std::int16_t(100 + k);
    return roster;
}

// Body class 7 and a first leg class of 8 stand for no limit. An unused leg place is -1, and four
// of them admit no legs at all. The weight bounds keep their defaults.
BattleRuleRow rule_row(std::int32_t body_class, std::array<std::int32_t, 4> legs, std::int32_t extra)
{
    BattleRuleRow rule;
    rule.entry_fee = kFee;
    rule.body_class = body_class;
    for (std::size_t i = 0; i < 4; ++i)
        rule.leg_classes[i] = legs[i];
    rule.extra = extra;
    return rule;
}

// The cases vary the rule or the machine around one that is admitted. The extra value decides the
// last group: 0 refuses an own machine, 1 refuses camouflage, 2 allows it, and -1 sets no
// condition in the cases here.
TEST(AreaRegulation, DecisionTable)
{
    RosterTables roster = area_roster();
    const BattleLoadoutRow machine = area_machine();
    // The load cases are built from this computed weight, so they test the margin itself: a
    // capacity of 15.951 still carries 16, while 15.95 does not.
    const float weight = roster_build_weight(roster, machine);
    ASSERT_FLOAT_EQ(weight, 16.0f);
    struct Case {
        const char* what;
        BattleRuleRow rule;
        float capacity;
        bool no_weapons;
        std::int16_t option;
        bool no_body;
        bool admitted;
    };
    const std::array<std::int32_t, 4> any = {8, -1, -1, -1};
    const Case cases[] = {
        {"any body, any legs", rule_row(7, any, -1), 100.0f, false, -1, false, true},
        {"its body class", rule_row(1, any, -1), 100.0f, false, -1, false, true},
        {"another body class", rule_row(2, any, -1), 100.0f, false, -1, false, false},
        {"a body value past 2 admits all", rule_row(5, any, -1), 100.0f, false, -1, false, true},
        {"leg classes all -1", rule_row(7, {-1, -1, -1, -1}, -1), 100.0f, false, -1, false, false},
        {"its leg class", rule_row(7, {4, 3, -1, -1}, -1), 100.0f, false, -1, false, true},
        {"another leg class", rule_row(7, {4, 5, -1, -1}, -1), 100.0f, false, -1, false, false},
        {"no weapons", rule_row(7, any, -1), 100.0f, true, -1, false, false},
        {"0.049 over the load", rule_row(7, any, -1), weight - 0.049f, false, -1, false, true},
        {"0.05 over the load", rule_row(7, any, -1), weight - 0.05f, false, -1, false, false},
        {"rentals only", rule_row(7, any, 0), 100.0f, false, -1, false, false},
        {"no camouflage, without", rule_row(7, any, 1), 100.0f, false, 0, false, true},
        {"no camouflage, with", rule_row(7, any, 1), 100.0f, false, 1, false, false},
        {"camouflage allowed", rule_row(7, any, 2), 100.0f, false, 1, false, true},
        {"no body", rule_row(7, any, -1), 100.0f, false, -1, true, false},
    };
    for (const Case& c : cases) {
        // The capacity belongs to the roster's leg, not to the rule, and the roster is shared by
        // the cases. It is set anew each time so that a tight load does not carry over.
        roster.legs[0].capacity.base = c.capacity;
        BattleLoadoutRow m = machine;
        if (c.no_weapons)
            m.weapons[0].id = -1;
        m.options[0] = c.option;
        if (c.no_body)
            m.body.id = -1;
        BattleRuleRow rule = c.rule;
        // A minimum of 1000 with a maximum of 1 can be met by no weight, so a case that is still
        // admitted proves the bounds are ignored.
        rule.weight_min = 1000.0f; // the weight bounds take no part
        rule.weight_max = 1.0f;
        EXPECT_EQ(machine_meets_rule(roster, rule, m), c.admitted) << c.what;
    }
}

// The loop covers the 28 rule numbers and -1 for no rule. With -1 as the first argument even rule
// 0 is refused.
TEST(AreaRegulation, RentalsOnlyForRulesZeroFourAndTwentyFive)
{
    for (std::int32_t rule = -1; rule < 28; ++rule)
        EXPECT_EQ(rule_admits_rental(3, rule), rule == 0 || rule == 4 || rule == 25) << rule;
    EXPECT_FALSE(rule_admits_rental(-1, 0));
}

// Shared by the screen tests. It holds the state the screen works on and the helpers that move it
// forward; what a press does depends on screen().step, which tests may overwrite.
class AreaSelect : public ::testing::Test {
protected:
    // Table-driven tests call this again for each case, so the values they depend on are assigned
    // here rather than taken from a fresh object.
    void SetUp() override
    {
        // A fixed formula fills the random table with values from 0 to 32767, so the draws for
        // gates and rentals do not change from run to run.
        auto data = std::make_shared<BattleData>();
        for (int i = 0; i < kRandTableSize; ++i)
            data->rand_table.values[std::size_t(i)] = (i * 4099 + 7) % 32768;
        world->battle_data = data;
        front_end.world = world.get();
        front_end.roster = area_roster();
        ScheduleTables& s = front_end.schedule;
        s.tournaments.resize(56);
        s.rules.resize(28);
        // The rules start out with no limit on body or legs. Rule 3 then gets extra 0, which shuts
        // out own machines, and as it is not a rental rule either, its tournament can be entered
        // neither way.
        for (std::size_t r = 0; r < s.rules.size(); ++r)
            s.rules[r] = rule_row(7, {8, -1, -1, -1}, -1);
        s.rules[3].extra = 0;
        s.tournaments[kOpenTournament].rule = 0;
        s.tournaments[kRentalTournament].rule = 25;
        s.tournaments[kNoRentalTournament].rule = 3;
        world->story.money = 1000;
        // -1 stands for no tournament in a slot and, just below, for no garage chosen. Tests that
        // need either set it themselves.
        for (std::int32_t& t : world->story.lineup)
            t = -1;
        world->garages.selected = -1;
        for (RumbleContext& c : world->rumble) {
            // -2 marks an empty place in the roster; the entrant panel steps over such places.
            for (BattleSlotEntry& e : c.roster)
                e.player = -2;
        }
        ui.cadence = 60;
        // The screen is a variant, and screen() throws unless it holds an AreaSelectScreen.
        // Putting one in here lets tests use the accessor before the enter call.
        front_end.screen = AreaSelectScreen{};
    }

    // A reference into the front end, so what a test writes through it is what the next update
    // sees.
    AreaSelectScreen& screen() { return std::get<AreaSelectScreen>(front_end.screen); }
    AreaPhase phase() { return AreaPhase(screen().step); }

    // A garage 0 holding the test machine.
    void own_garage()
    {
        Garages& g = world->garages;
        // Empties the owned places first, so that only the three filled below can be used.
        for (OwnedPart& p : g.owned)
            p = empty_owned_part();
        g.owned[0] = OwnedPart{0, 0, 0, 0, {}};
        g.owned[1] = OwnedPart{0, 0, 1, 0, {}};
        g.owned[2] = OwnedPart{0, 0, 2, 0, {}};
        // A build names places in the owned list, not part numbers: body, leg and first arm point
        // to places 0, 1 and 2. The other places stay empty.
        GarageBuild b = empty_garage_build();
        b.body = 0;
        b.leg = 1;
        b.arm[0] = 2;
        g.builds[0] = b;
        g.selected = 0;
    }

    // Entering only resets the record, and the first update then runs set-up, so the screen is
    // past that phase on return. Previous state 14 means coming back from the hangar.
    void start(std::int32_t previous_state = 13)
    {
        front_end.previous_state = previous_state;
        area_select_enter(front_end, ui);
        update(); // set-up
    }

    // One frame. The buttons count for this update only, so a press cannot carry into the next
    // phase. The fade steps after the screen, which lets a fade it has just started move on, and
    // the tick advances last.
    void update(std::uint16_t press = 0)
    {
        ui.pads[0].pressed = press;
        ui.pads[0].repeat = press;
        area_select_update(front_end, ui);
        ui_fade_step(ui);
        ui.pads[0].pressed = 0;
        ui.pads[0].repeat = 0;
        ++ui.tick;
    }

    // Straight onto the job menu of a slot, as phase 3 leaves it.
    void job_menu(std::int32_t slot, std::int32_t tournament)
    {
        // The line-up is filled before start() because set-up takes its copy then; a later change
        // would not reach the screen.
        world->story.lineup[slot] = tournament;
        start();
        // job_menu_open works on the chosen slot, so both slot fields are set before it is called,
        // and the step is forced only afterwards.
        screen().slot = slot;
        screen().shown_slot = slot;
        job_menu_open(front_end, ui, screen());
        screen().step = std::int32_t(AreaPhase::kJobMenu);
    }

    // Declared before the front end, which keeps a plain pointer to it: members are destroyed in
    // reverse order, so the world outlives that pointer.
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;
};

TEST_F(AreaSelect, EnterResetsTheRecord)
{
    front_end.previous_state = 8;
    front_end.screen = AreaSelectScreen{};
    // A slot other than 0 is planted so that the check for 0 proves the reset. No update follows,
    // which is why the phase is still set-up.
    screen().slot = 2;
    area_select_enter(front_end, ui);
    EXPECT_EQ(screen().slot, 0);
    EXPECT_EQ(screen().previous_state, 8);
    EXPECT_EQ(screen().entrant_cursor, 1);
    EXPECT_EQ(screen().refusal_box, -1);
    EXPECT_EQ(screen().banner_stamp, std::uint32_t(-1));
    EXPECT_EQ(screen().walkers[3].route, -1);
    EXPECT_EQ(phase(), AreaPhase::kSetUp);
}

TEST_F(AreaSelect, SetUpCopiesTheLineUpAndDrawsTheBlockedGates)
{
    world->story.lineup[0] = kOpenTournament;
    world->story.lineup[1] = kRentalTournament;
    world->story.money = 400;
    start();
    EXPECT_EQ(phase(), AreaPhase::kSlideIn);
    EXPECT_EQ(screen().lineup[0], kOpenTournament);
    EXPECT_FALSE(screen().affordable[0]); // 400 is below the fee
    EXPECT_FALSE(screen().affordable[2]); // no tournament
    EXPECT_EQ(screen().countdown, 34);    // half the cadence plus 4
    // The blocked gates are drawn from the random table, so only their range is checked, from 0 to
    // one below the area's gate count.
    for (std::int32_t area = 0; area < 3; ++area) {
        EXPECT_GE(screen().blocked_gate[std::size_t(area)], 0);
        EXPECT_LT(screen().blocked_gate[std::size_t(area)], area_gate_count(area));
    }
    // The slide-in ends on the slot list.
    for (int u = 0; u < 80 && phase() == AreaPhase::kSlideIn; ++u)
        update();
    // The loop above gives up after 80 updates, so a slide-in that never ends fails here instead
    // of hanging the test.
    EXPECT_EQ(phase(), AreaPhase::kSlotList);
}

// Slot 3 is the club and leaves by exit 1. The ranker cases have money 1000, twice the fee, so
// boxes 5 and 6 cannot be the money refusal. A slot without a tournament ignores the press.
TEST_F(AreaSelect, SlotStatusesAndTheirRefusalBoxes)
{
    struct Case {
        const char* what;
        std::int32_t slot;
        std::int32_t tournament;
        std::int32_t money;
        std::int32_t box; // -1 none
        AreaPhase next;
    };
    const Case cases[] = {
        {"the club", 3, -1, 1000, -1, AreaPhase::kLeaving},
        {"no tournament", 1, -1, 1000, -1, AreaPhase::kSlotList},
        {"no money", 1, kOpenTournament, 499, 0, AreaPhase::kRefusal},
        {"the area ranker too soon", 0, 14, 1000, 5, AreaPhase::kRefusal},
        {"the first ranker too soon", 0, 49, 1000, 6, AreaPhase::kRefusal},
        {"open", 1, kOpenTournament, 500, -1, AreaPhase::kPanelIn},
    };
    for (const Case& c : cases) {
        SetUp();
        world->story.lineup[std::size_t(c.slot)] = c.tournament;
        world->story.money = c.money;
        start();
        // Skips the slide-in, so the single press below is judged by the slot list.
        screen().step = std::int32_t(AreaPhase::kSlotList);
        screen().slot = c.slot;
        update(kPadA);
        EXPECT_EQ(phase(), c.next) << c.what;
        EXPECT_EQ(screen().refusal_box, c.box) << c.what;
        if (c.box >= 0) {
            // Closing a box goes back to the phase that raised it: the slot list here, the job
            // menu in the next test.
            EXPECT_EQ(screen().refusal_return, std::int32_t(AreaPhase::kSlotList)) << c.what;
        }
        if (c.slot == 3) {
            EXPECT_EQ(screen().exit, 1) << c.what;
        }
    }
}

// Item 0 enters with the own machine, item 1 with a rental. The first case also fixes the order of
// the checks: with no garage at all, a rentals-only rule still gives box 3 and not box 1.
TEST_F(AreaSelect, JobMenuRefusals)
{
    struct Case {
        const char* what;
        std::int32_t tournament;
        bool garage;
        bool armed;
        std::int32_t item;
        std::int32_t box;
        bool rental;
    };
    const Case cases[] = {
        {"rule 25 before the garage", kRentalTournament, false, true, 0, 3, false},
        {"no garage", kOpenTournament, false, true, 0, 1, false},
        {"fails the regulation", kOpenTournament, true, false, 0, 2, false},
        {"rentals only by extra 0", kNoRentalTournament, true, true, 0, 3, false},
        {"own machine admitted", kOpenTournament, true, true, 0, -1, false},
        {"no rental for rule 3", kNoRentalTournament, true, true, 1, 4, false},
        {"a rental for rule 25", kRentalTournament, false, true, 1, -1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.garage)
            own_garage();
        // Clears the only weapon, which is enough to fail the regulation although the rule sets no
        // limits. It has to come after own_garage(), which rewrites the build.
        if (!c.armed)
            world->garages.builds[0].arm[0] = -1;
        job_menu(1, c.tournament);
        screen().job_cursor = c.item;
        update(kPadA);
        EXPECT_EQ(screen().refusal_box, c.box) << c.what;
        if (c.box >= 0) {
            EXPECT_EQ(phase(), AreaPhase::kRefusal) << c.what;
            EXPECT_EQ(screen().refusal_return, std::int32_t(AreaPhase::kJobMenu)) << c.what;
        } else {
            EXPECT_EQ(phase(), AreaPhase::kGateChoice) << c.what;
            EXPECT_EQ(screen().rental, c.rental) << c.what;
        }
    }
}

// Walks the whole way from the slot list to the battle's exit without setting the phase by hand
// after the first press, so the steps have to hand over to each other correctly.
TEST_F(AreaSelect, EnteringWithARentalWritesTheFightIntoTheWorld)
{
    world->story.lineup[1] = kOpenTournament;
    world->rumble[1].entrants = 3;
    // A leftover from an earlier fight; entering has to clear it, as the last checks show.
    world->battle_state.result.ko_count = 9;
    start();
    screen().step = std::int32_t(AreaPhase::kSlotList);
    screen().slot = 1;
    update(kPadA);
    ASSERT_EQ(phase(), AreaPhase::kPanelIn);
    EXPECT_EQ(world->story.area_selected, 2); // the slot's stage selector
    for (int u = 0; u < 12 && phase() != AreaPhase::kJobMenu; ++u)
        update();
    ASSERT_EQ(phase(), AreaPhase::kJobMenu);
    screen().job_cursor = 1;
    update(kPadA);
    ASSERT_EQ(phase(), AreaPhase::kGateChoice);
    // Walker 2 stands for roster place 2. Its target becomes a start position in 1/65536 units:
    // 1.5 gives 98304, -0.5 of a unit gives -1 and not 0, and a tiny positive value gives 0.
    MapWalker& w = screen().walkers[2];
    w.placed = true;
    w.target_x = 1.5f;
    w.target_y = -0.5f / 65536.0f;
    w.target_z = 0x1p-34f;
    // Capturing starts just before the confirming press, so the text compared holds the output of
    // that one update.
    testing::internal::CaptureStdout();
    update(kPadA);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "area select: tournament 7 area 1 gate 0 rental\n");
    EXPECT_EQ(phase(), AreaPhase::kLeaving);
    EXPECT_EQ(screen().exit, 2);
    EXPECT_EQ(world->story.money, 500);
    EXPECT_EQ(world->battle_state.start_points[0], 0);
    const BattleSlotEntry& player = world->rumble[1].roster[0];
    // Which rental is drawn is left open within rows 84 to 87. The body number then ties the entry
    // to that row: row 85 must give 101.
    ASSERT_GE(front_end.rental_loadout, 84);
    ASSERT_LE(front_end.rental_loadout, 87);
    EXPECT_EQ(player.body.id, 100 + front_end.rental_loadout - 84);
    EXPECT_EQ(player.pilot_identity, 42);
    EXPECT_EQ(player.pilot_team, 3);
    EXPECT_EQ(player.queue, -1);
    EXPECT_EQ(player.ticket.opponent, -1);
    EXPECT_EQ(player.ticket.tournament, -1);
    // The player starts from the chosen gate in start_points, so the entry has no position of its
    // own; only the placed walker's entry is flagged.
    EXPECT_EQ(player.start_flag, 0);
    const BattleSlotEntry& walker = world->rumble[1].roster[2];
    EXPECT_EQ(walker.start_flag, 1);
    EXPECT_EQ(walker.start[0], 98304);
    EXPECT_EQ(walker.start[1], -1);
    EXPECT_EQ(walker.start[2], 0);
    // Set for a rental; the tests that enter with an own machine expect 0.
    EXPECT_EQ(world->battle_state.result.half_prize, 1);
    EXPECT_EQ(world->battle_state.result.ko_count, 0u);
    // The fade to black ends on the battle's exit.
    for (int u = 0; u < 120 && phase() == AreaPhase::kLeaving; ++u)
        update();
    // The loop needs the fade to advance, which update() does. The exit chosen when leaving began
    // is passed to the front end only when the fade is over.
    EXPECT_EQ(phase(), AreaPhase::kDone);
    EXPECT_EQ(front_end.exit_index, 2);
}

// The chosen gate's number and map mark pulse with the same flag as the screen's other
// highlights (0x2000: between 0.3 and full), the others stay grey.
TEST_F(AreaSelect, TheChosenGatePulsesLikeTheOtherHighlights)
{
    ui_test::seed_texture_sizes(ui, 4000, 20.0f, 20.0f);
    // The drawing reads slot and gate straight from the record, so this test neither enters the
    // screen nor runs an update.
    screen().slot = 0;
    screen().gate = 1;
    job_gates_draw(ui, screen());
    const auto numbers = ui_test::seen_sprites_of(ui, 894);
    ASSERT_EQ(numbers.size(), 2u);
    // The mask covers two bits: a pulsing sprite must have 0x2000 set and 0x20 clear, and this one
    // must have neither.
    EXPECT_EQ(numbers[0].flags & 0x2020u, 0u);
    EXPECT_EQ(numbers[1].blend, 262);
    EXPECT_EQ(numbers[1].color, 0xFFFFD300u);
    EXPECT_EQ(numbers[1].flags & 0x2020u, 0x2000u);
    const auto marks = ui_test::seen_sprites_of(ui, 896);
    ASSERT_EQ(marks.size(), 4u); // three gates and the chosen one's pulsing copy
    EXPECT_EQ(marks[2].blend, 258);
    EXPECT_EQ(marks[2].flags & 0x2020u, 0x2000u);
}

// Tournament 14 has a fixed opponent who holds one gate. The cursor must not rest on it and has to
// wrap at the end: 0 to 2, then back to 0.
TEST_F(AreaSelect, RankerSlotsSkipTheFixedOpponentsGate)
{
    own_garage();
    job_menu(0, 14);
    // Overwrites the gate drawn in set-up, so the skipped one is known to be gate 1.
    screen().blocked_gate[0] = 1;
    screen().step = std::int32_t(AreaPhase::kGateChoice);
    screen().gate = 0;
    update(kPadRight);
    EXPECT_EQ(screen().gate, 2); // onto gate 1, which is taken: on to 2
    update(kPadRight);
    EXPECT_EQ(screen().gate, 0);
    testing::internal::CaptureStdout();
    update(kPadA);
    // Ends the capture and drops the text; it only keeps the log line out of the test's output.
    testing::internal::GetCapturedStdout();
    // The fixed opponent starts at the blocked gate, the player at the chosen gate 0.
    EXPECT_EQ(world->battle_state.special_start_point, 1);
    EXPECT_EQ(world->battle_state.start_points[0], 0);
    EXPECT_EQ(world->battle_state.result.half_prize, 0);
}

TEST_F(AreaSelect, BackFromTheHangarOpensTheJobMenuOnItemTwo)
{
    world->story.lineup[2] = kOpenTournament;
    // Names the slot to come back to. Together with previous state 14 it makes set-up open the job
    // menu at once, before the slide-in has run.
    front_end.job_return_area = 2;
    start(14);
    EXPECT_EQ(screen().slot, 2);
    EXPECT_EQ(screen().previous_slot, 2);
    EXPECT_EQ(screen().job_cursor, 2);
    EXPECT_EQ(screen().job_menu_shown, 1u);
    // The stage selector is 4 for slot 2, where slot 1 gave 2.
    EXPECT_EQ(world->story.area_selected, 4);
    for (int u = 0; u < 80 && phase() == AreaPhase::kSlideIn; ++u)
        update();
    // The same slide-in ends on the slot list after a normal entry; here the menu is already open,
    // so it leads there.
    EXPECT_EQ(phase(), AreaPhase::kJobMenu);
    // To the hangar again: the area is kept for the way back.
    front_end.job_return_area = 0;
    update(kPadA);
    EXPECT_EQ(phase(), AreaPhase::kLeaving);
    // The value was zeroed before the press, so finding 2 again proves that leaving wrote it.
    EXPECT_EQ(front_end.job_return_area, 2);
    EXPECT_EQ(screen().exit, 0);
}

TEST_F(AreaSelect, TheEntrantPanelStepsOnlyWithTwoEntrantsOrMore)
{
    for (const std::int32_t entrants : {0, 1, 2, 4}) {
        SetUp();
        job_menu(1, kOpenTournament);
        // Place 3 is empty and the other places from 1 to 5 are taken. With 2 entrants the cursor
        // still ends on 1; of the counts tried, only 4 moves it to 2.
        world->rumble[1].entrants = entrants;
        for (std::int32_t i = 1; i < 6; ++i)
            world->rumble[1].roster[i].player = i == 3 ? -2 : -1;
        screen().step = std::int32_t(AreaPhase::kEntrantPanel);
        screen().panel = 1;
        screen().entrant_cursor = 1;
        update(kPadRight);
        // Below two entrants there is nothing to step over.
        EXPECT_EQ(screen().entrant_cursor, entrants < 4 ? 1 : 2) << entrants;
        // Button B works whatever the number of entrants, and it must also clear the panel flag so
        // that the menu is not drawn with the panel open.
        update(kPadB);
        EXPECT_EQ(phase(), AreaPhase::kJobMenu) << entrants;
        EXPECT_EQ(screen().panel, 0u) << entrants;
    }
}

TEST_F(AreaSelect, TheEntrantPanelSkipsEmptyPlaces)
{
    job_menu(1, kOpenTournament);
    // With 6 entrants places 1 to 5 are in range. Right from 2 passes the empty 3 and 4 to reach
    // 5, and left goes back over the same gap.
    world->rumble[1].entrants = 6;
    for (std::int32_t i = 1; i < 6; ++i)
        world->rumble[1].roster[i].player = i == 3 || i == 4 ? -2 : -1;
    screen().step = std::int32_t(AreaPhase::kEntrantPanel);
    screen().entrant_cursor = 2;
    update(kPadRight);
    EXPECT_EQ(screen().entrant_cursor, 5);
    update(kPadLeft);
    EXPECT_EQ(screen().entrant_cursor, 2);
}

TEST_F(AreaSelect, RuleLines)
{
    // The same text for the 28 subtitles, so the test shows which of the three lines are filled
    // but not which subtitle was picked.
    front_end.roster.rule_subtitles.assign(28, "L");
    struct Case {
        std::int32_t body_class;
        std::array<std::int32_t, 4> legs;
        std::int32_t extra;
        std::array<const char*, 3> lines;
    };
    // The lines stand for body, legs and extra, in that order. Body class 7, a lone leg class 8,
    // four leg places of -1 and extra 2 leave theirs blank. An 8 followed by another class does
    // not: {8, 3} fills the leg line.
    const Case cases[] = {
        {7, {8, -1, -1, -1}, 2, {"", "", ""}},    {1, {8, -1, -1, -1}, 2, {"L", "", ""}},
        {7, {8, 3, -1, -1}, 2, {"", "L", ""}},    {7, {-1, -1, -1, -1}, 1, {"", "", "L"}},
        {0, {2, -1, -1, -1}, 0, {"L", "L", "L"}},
    };
    for (const Case& c : cases) {
        // Rule 0 is the one the open tournament points to, so replacing it changes what the call
        // reads.
        front_end.schedule.rules[0] = rule_row(c.body_class, c.legs, c.extra);
        const std::vector<std::string> lines = tournament_rule_lines(front_end, ui, kOpenTournament);
        ASSERT_EQ(lines.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(lines[i], c.lines[i]) << c.body_class << " line " << i;
    }
    // No tournament gives an empty list, not three blank lines.
    EXPECT_TRUE(tournament_rule_lines(front_end, ui, -1).empty());
}

TEST_F(AreaSelect, TheOwnMachineEntersAsItsLoadoutRow)
{
    own_garage();
    Garages& g = world->garages;
    // Owned parts by slot (part, tune): the build names some of them, an empty slot and
    // slots past 254.
    const std::int16_t parts[][2] = {{0, 0}, {0, 3}, {0, 7}, {5, 1}, {9, 0}, {12, 2}, {4, 0}};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        // Only part and tune change; the rest of each place stays as own_garage() left it. Body,
        // leg and arm then share part 0 and differ in tune: 0, 3 and 7.
        g.owned[i].part = parts[i][0];
        g.owned[i].tune = std::int8_t(parts[i][1]);
    }
    GarageBuild& b = g.builds[0];
    // Place 3 holds part 5 with tune 1, while 300 lies past the last place. The options mix used
    // places, -1 and 255 in the same way, so the model decides what such numbers turn into.
    b.back = {3, 300};
    b.chip = 5;
    b.option = {4, -1, 6, 255, -1, -1, -1, -1, -1, 1};
    b.color = 17;
    b.sticker = 99;
    job_menu(1, kOpenTournament);
    screen().job_cursor = 0;
    update(kPadA);
    ASSERT_EQ(phase(), AreaPhase::kGateChoice);
    testing::internal::CaptureStdout();
    update(kPadA);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "area select: tournament 7 area 1 gate 0 entry\n");

    std::ostringstream line;
    // The question lists part and tune of the seven owned places, then after the semicolon the
    // build's seven part places, its options, colour and sticker. The model must get them in the
    // order written here.
    line << "loadout";
    for (const auto& p : parts)
        line << ' ' << p[0] << ' ' << p[1];
    line << " ;";
    for (const std::int16_t slot : {b.body, b.leg, b.arm[0], b.arm[1], b.back[0], b.back[1], b.chip})
        line << ' ' << slot;
    for (const std::int16_t slot : b.option)
        line << ' ' << slot;
    // The casts make colour and sticker print as numbers even where the fields are
    // character-sized.
    line << ' ' << int(b.color) << ' ' << int(b.sticker);
    const std::vector<std::string> model = frontend_test::area_select_model({line.str()});
    ASSERT_EQ(model.size(), 1u);
    // The entry's build is the row's 54 bytes (tunes 0 and above, one byte and a spare).
    const BattleSlotEntry& player = world->rumble[1].roster[0];
    // Reading an object through unsigned char is allowed for any type, so the entry can be
    // compared byte by byte as it lies in memory.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&player);
    std::string hex;
    for (std::size_t i = 0; i < 54; ++i) {
        // Two hex digits and the closing zero that snprintf writes. The 54 bytes give 108
        // lowercase digits in memory order, so a moved field or a dirty spare byte shows up as a
        // difference.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        hex += pair;
    }
    EXPECT_EQ(hex, model[0]);
    EXPECT_EQ(world->battle_state.result.half_prize, 0);
}

TEST(AreaSelectTexts, CodesAreCutToTwenty)
{
    Ui ui;
    const std::vector<std::int16_t> codes = ui_text_codes_max20(ui, std::string(30, 'a'));
    // Twenty codes and the closing -1. The end mark does not count toward the limit, and an empty
    // text still has it, hence size 1.
    ASSERT_EQ(codes.size(), 21u);
    EXPECT_EQ(codes.back(), -1);
    EXPECT_EQ(ui_text_codes_max20(ui, "").size(), 1u);
}

} // namespace
