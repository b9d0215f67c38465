/*
 * Drives the front end one tick at a time and checks the order in which screens are entered,
 * updated and left, then how the next state is chosen, how talks are skipped and how the
 * pad-missing box takes input. Most tests build a Machine, whose screen table keeps the real rows
 * but has stub handlers; these log each call through a global pointer and can set an exit at a
 * chosen update. A test sets the pending state and the exit globals after building the Machine,
 * whose constructor resets those globals, and then runs ticks.
 */
#include "frontend/front_end.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frontend/screen_table.h"
#include "pc/pads/pad_state.h"
#include "pc/seats/seat_table.h"
#include "tables/schedule_tables.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// What the stub screens saw: (tick, state, step) per call, tagged by the operation.
struct Call {
    char op; // 'e' enter, 'u' update, 'l' leave
    std::int32_t tick;
    std::int32_t state;
    std::int32_t step;
    friend bool operator==(const Call&, const Call&) = default;
};

// Points at the calls of the Machine now alive and is null between tests. note() uses it without a
// check, so a stub handler may run only while a Machine exists.
std::vector<Call>* g_calls = nullptr;
// Per state: at which of its updates (1 = the first) it sets which exit; none when -1.
std::int32_t g_exit_at_update = -1;
// 0 is a real exit here, so it is g_exit_at_update = -1 that keeps the stub from setting one.
std::int32_t g_exit_index = 0;
// The menu pad's new presses as the last stub update saw them.
std::uint16_t g_seen_pressed = 0;

// Logs before the caller changes anything, so the step recorded is the number of updates already
// done on this record: 0 in the first update, 1 in the second.
void note(char op, FrontEnd& front_end)
{
    g_calls->push_back({op, front_end.update_count, front_end.state, screen_head(front_end.screen).step});
}

void stub_enter(FrontEnd& front_end, Ui&)
{
    note('e', front_end);
}

void stub_update(FrontEnd& front_end, Ui& ui)
{
    note('u', front_end);
    // Read inside the screen's update, after the pad watch has had its chance to take the press.
    // Machine doesn't reset this copy, so a test must run an update before reading it.
    g_seen_pressed = ui.pads[0].pressed;
    std::int32_t& step = screen_head(front_end.screen).step;
    ++step;
    // step has already gone up, so the match counts from 1: with g_exit_at_update = 2 the exit is
    // set in the call logged with step 1.
    if (g_exit_at_update > 0 && step == g_exit_at_update)
        front_end.exit_index = g_exit_index;
}

void stub_leave(FrontEnd& front_end, Ui&)
{
    note('l', front_end);
}

ScreenRecord stub_record()
{
    return FallbackScreen{};
}

std::array<ScreenRow, kStateIdCount> stub_table()
{
    // Starts from a copy of the real table, so whatever else a row holds stays real and only these
    // four members are replaced.
    std::array<ScreenRow, kStateIdCount> rows = screen_table();
    for (ScreenRow& row : rows) {
        row.enter = stub_enter;
        row.update = stub_update;
        row.leave = stub_leave;
        row.fresh_record = stub_record;
    }
    return rows;
}

// Lives for the whole run because each Machine's front end holds its address.
const std::array<ScreenRow, kStateIdCount> kStubTable = stub_table();

struct Machine {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<Call> calls;

    Machine()
    {
        // The globals outlive a test, so the exit settings are reset here too. g_calls holds the
        // address of a member, so a Machine has to stay where it was built.
        g_calls = &calls;
        g_exit_at_update = -1;
        g_exit_index = 0;
        front_end.screens = &kStubTable;
        front_end.world = world.get();
        front_end.slot_loaded = true;
        // Names are placed by row id and not by position in the table, since states is indexed by
        // state id; the boot test reads them in its log.
        for (const ScreenRow& row : screen_table())
            front_end.states[std::size_t(row.id)].name = row.name;
    }
    ~Machine() { g_calls = nullptr; }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            front_end_tick(front_end, ui);
    }
};

TEST(FrontEnd, ANewOneStartsAtNoneWithTheLogoPending)
{
    FrontEnd front_end;
    EXPECT_EQ(front_end.state, 159);
    EXPECT_EQ(front_end.previous_state, 159);
    EXPECT_EQ(front_end.pending_state, 158);
    EXPECT_EQ(front_end.exit_index, -1);
    EXPECT_EQ(front_end.update_count, 0);
    EXPECT_FALSE(front_end.entered);
    EXPECT_FALSE(front_end.update_held);
}

TEST(FrontEnd, AnExitSetAtTickTIsLeftAtTPlusOneAndTheNextStateUpdatedAtTPlusThree)
{
    Machine m;
    m.front_end.pending_state = 21;
    g_exit_at_update = 2; // the title's second update, at tick 3, chooses exit 1 (17)
    g_exit_index = 1;
    m.ticks(6); // 17 is entered at tick 5 (its entry only notes the title)
    // Tick 1 enters 21, 2 and 3 update it, 4 leaves it, 5 enters 17 without calling a stub and 6
    // updates 17. With the exit set at T = 3, the leave falls on 4 and the new update on 6.
    const std::vector<Call> expected = {
        {'e', 1, 21, 0}, {'u', 2, 21, 0}, {'u', 3, 21, 1}, {'l', 4, 21, 2}, {'u', 6, 17, 0},
    };
    EXPECT_EQ(m.calls, expected);
    EXPECT_EQ(m.front_end.previous_state, 21);
}

// The pad watch runs before the screen's update and its box after it: while the box is up
// the screen sees no press.
TEST(FrontEnd, ThePadMissingBoxSwallowsTheScreensInput)
{
    Machine m;
    SeatTable seats;
    seats.connected_pads = {4};
    m.front_end.seats = &seats;
    m.front_end.pad_watch.watched = 4;
    m.front_end.pending_state = 21;
    m.front_end.states[21].pad_pause = 1;
    m.ticks(2);
    m.ui.pads[0].pressed = kPadUp;
    m.ticks(1);
    // With the pad still connected the press gets through, which makes the zeros below a sign that
    // the box took it.
    EXPECT_EQ(g_seen_pressed, kPadUp);
    EXPECT_FALSE(m.front_end.pad_watch.active);

    seats.connected_pads.clear();
    m.ui.pads[0].pressed = kPadUp;
    m.ticks(1);
    ASSERT_TRUE(m.front_end.pad_watch.active);
    EXPECT_EQ(m.front_end.pad_watch.last_drawn, m.front_end.update_count) << "drawn after the update";
    m.ui.pads[0].pressed = kPadUp;
    m.ticks(1);
    EXPECT_EQ(g_seen_pressed, 0) << "swallowed";
    m.ui.pads[0].pressed = kPadStart;
    m.ticks(1);
    EXPECT_EQ(g_seen_pressed, 0) << "Start closes the box and goes no further";
    EXPECT_FALSE(m.front_end.pad_watch.active);
}

// The pad watch comes before the report overlay's update: while the pad-missing box is up,
// the open overlay sees none of the update's presses either.
TEST(FrontEnd, ThePadMissingBoxTakesTheInputBeforeTheReportOverlay)
{
    Machine m;
    SeatTable seats;
    seats.connected_pads = {4};
    m.front_end.seats = &seats;
    m.front_end.pad_watch.watched = 4;
    m.front_end.pending_state = 21;
    m.front_end.states[21].pad_pause = 1;
    m.ticks(2);
    seats.connected_pads.clear();
    m.ticks(1);
    ASSERT_TRUE(m.front_end.pad_watch.active);

    // The overlay is opened only once the box is up, so in the next tick both want the same Down.
    m.front_end.report.screen = kReportScreenNote;
    m.front_end.report.row = 0; // the note row
    m.ui.pads[0].pressed = kPadDown;
    m.ui.pads[0].repeat = kPadDown;
    m.ticks(1);
    EXPECT_TRUE(m.front_end.pad_watch.active);
    EXPECT_EQ(m.front_end.report.row, 0) << "the box swallowed Down before the overlay";
    EXPECT_EQ(m.front_end.report.screen, kReportScreenNote);
}

TEST(FrontEnd, NewGameQueuesTheRecordsCheckWithoutUpdateOrLeave)
{
    Machine m;
    m.front_end.pending_state = 28;
    m.ticks(3);
    // An entry takes a tick and the first update comes on the next, so 28 is entered at tick 1, 9
    // at tick 2, and 9 is updated at tick 3.
    const std::vector<Call> expected = {{'u', 3, 9, 0}};
    EXPECT_EQ(m.calls, expected) << "28 has no handler; 9 only notes where it came from";
    EXPECT_EQ(m.front_end.state, 9);
    EXPECT_EQ(m.front_end.previous_state, 28);
    EXPECT_EQ(screen_head(m.front_end.screen).return_state, 28);
}

TEST(FrontEnd, TheBattleReEnteredFromItselfStartsAFreshRecord)
{
    Machine m;
    m.front_end.pending_state = 6;
    g_exit_at_update = 3;
    g_exit_index = 1; // the battle's exit 1 proposes the battle again
    m.ticks(8);
    // The second 'e' logs step 0 where the leave logged 3: the record was rebuilt although the
    // state number stayed the same.
    const std::vector<Call> expected = {
        {'e', 1, 6, 0}, {'u', 2, 6, 0}, {'u', 3, 6, 1}, {'u', 4, 6, 2},
        {'l', 5, 6, 3}, {'e', 6, 6, 0}, {'u', 7, 6, 0}, {'u', 8, 6, 1},
    };
    EXPECT_EQ(m.calls, expected);
    EXPECT_EQ(m.front_end.previous_state, 6);
}

TEST(FrontEnd, AnIgnoredExitStaysSetAndTheScreenRuns)
{
    Machine m;
    m.front_end.pending_state = 13;
    g_exit_at_update = 1;
    g_exit_index = 8; // the garage menu ignores exit 8
    m.ticks(4);
    EXPECT_EQ(m.front_end.state, 13);
    EXPECT_EQ(m.front_end.exit_index, 8);
    // The updates at ticks 2, 3 and 4 log steps 0, 1 and 2, so the ignored exit cost no tick and
    // caused no leave.
    EXPECT_EQ(m.calls.back(), (Call{'u', 4, 13, 2}));
}

TEST(FrontEnd, TheBootRunsTheLogosToTheTitleReturn)
{
    Machine m;
    g_exit_at_update = 1;
    g_exit_index = 0;
    testing::internal::CaptureStdout();
    // Each screen takes three ticks, an entry, one update and a leave, so the four before the
    // title return use 12 and the 13th enters it.
    m.ticks(4 * 3 + 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "state 0x9e vantorel_logo (update 1)\n"
                   "state 0x12 logo (update 4)\n"
                   "state 0x2d sound_logo (update 7)\n"
                   "state 0x2 attract_movie (update 10)\n"
                   "state 0x28 title_return (update 13)\n");
    EXPECT_EQ(m.front_end.previous_state, 2);
}

TEST(FrontEnd, NoStateToEnterGoesToTheTitleReturn)
{
    Machine m;
    m.front_end.pending_state = 60; // a talk state without triggers: its exit is itself
    g_exit_at_update = 1;
    g_exit_index = 159;
    testing::internal::CaptureStderr();
    // Entry, update and leave: the next state is looked for at tick 3, where 159 gives way to 40,
    // the title return.
    m.ticks(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "front end: no state 0x9f to enter\n");
    EXPECT_EQ(m.front_end.pending_state, 40);
}

// Three talks on the title's exit to the records screen, the middle one with music.
void three_talks(ScheduleTables& tables)
{
    // The other 107 rows keep their defaults. The three filled in share src and dst, so they form
    // one chain from 21 to 17 through 50, 51 and 52.
    tables.triggers.assign(110, TriggerRow{});
    for (int k = 0; k < 3; ++k) {
        TriggerRow& row = tables.triggers[std::size_t(k)];
        row.state = 50 + k;
        row.src = 21;
        row.dst = 17;
    }
    tables.triggers[0].music = 7;
    tables.triggers[1].music = 12;
    tables.triggers[1].volume = 50;
}

std::int32_t stub_talk_runs = 0;
std::int32_t stub_talk_steps(FrontEnd&, Ui&, std::int32_t state, std::string& error)
{
    // Goes up before the state is looked at, so a talk that fails is counted too.
    ++stub_talk_runs;
    if (state == 51) {
        error = "scripts/talk_33.sexp: no ops";
        return kTalkNotCompiled;
    }
    // Gives each talk its own frame count, 150 for state 50 and 40 for 52, so the log shows which
    // run a line came from.
    return state == 52 ? 40 : 100 + state;
}

std::int32_t stub_talk_endless(FrontEnd&, Ui&, std::int32_t state, std::string&)
{
    // State 50 ends after 10 frames and can be skipped; 51 reports no end, which stops the
    // skipping there.
    return state == 51 ? kTalkRunEndless : 10;
}

TEST(FrontEnd, SkippedTalksAreRunSilentlyAndTheNextStateStartsBlack)
{
    Machine m;
    three_talks(m.front_end.schedule);
    m.front_end.conversations_skipped = true;
    m.front_end.talk_skip_run = stub_talk_steps;
    m.front_end.state = 21;
    m.front_end.update_count = 30;
    stub_talk_runs = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    front_end_enter_next(m.front_end, m.ui, 17);
    // The failed talk 51 leaves no skipped line, only its error on stderr, and the chain still
    // goes on to 52.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "state 0x32 talk_32 skipped (150 frames unseen, update 30)\n"
              "state 0x34 talk_34 skipped (40 frames unseen, update 30)\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "talk: scripts/talk_33.sexp: no ops\n");
    EXPECT_EQ(stub_talk_runs, 3);
    EXPECT_EQ(m.front_end.pending_state, 17);
    EXPECT_EQ(m.front_end.state, 52) << "the entry's previous state is the last skipped talk";
    EXPECT_EQ(m.ui.fade_phase, 2);
    EXPECT_EQ(m.ui.fade_time, 0.0f);
    EXPECT_FALSE(m.front_end.skip_talk_chain);
}

TEST(FrontEnd, ATalkAtTheStepLimitIsEnteredNormally)
{
    Machine m;
    three_talks(m.front_end.schedule);
    m.front_end.skip_talk_chain = true;
    m.front_end.talk_skip_run = stub_talk_endless;
    m.front_end.state = 21;
    testing::internal::CaptureStdout();
    front_end_enter_next(m.front_end, m.ui, 17);
    // Drops the line about the skipped 50. The call also ends the capture, which must happen
    // before another test starts one.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m.front_end.pending_state, 51);
    EXPECT_FALSE(m.front_end.skip_talk_chain) << "every entry clears the chain skip";
}

TEST(FrontEnd, WithoutSkippingTheFirstTalkIsEnteredAndAChainEndsAtItsDestination)
{
    Machine m;
    three_talks(m.front_end.schedule);
    m.front_end.state = 21;
    front_end_enter_next(m.front_end, m.ui, 17);
    EXPECT_EQ(m.front_end.pending_state, 50);
    m.front_end.state = 52;
    // Bits 0 to 2 stand for trigger rows 0 to 2, so 7 marks states 50, 51 and 52 as done.
    m.world->story.events_done[0] = 7; // the three talks played
    m.world->story.talk_src = 21;
    m.world->story.talk_dst = 17;
    EXPECT_FALSE(talk_state_would_follow(m.front_end)) << "every talk of the chain is done";
    front_end_enter_next(m.front_end, m.ui, 159);
    EXPECT_EQ(m.front_end.pending_state, 17) << "a talk's 159 ends the chain at its destination";
}

TEST(FrontEnd, WouldATalkFollowChangesNothing)
{
    Machine m;
    three_talks(m.front_end.schedule);
    m.front_end.state = 50;
    m.world->story.talk_src = 21;
    m.world->story.talk_dst = 17;
    m.world->story.events_done[0] = 1; // the first talk played
    const StoryProgress before = m.world->story;
    EXPECT_TRUE(talk_state_would_follow(m.front_end));
    // Comparing bytes covers the whole story progress, including fields this test doesn't name.
    EXPECT_EQ(std::memcmp(&before, &m.world->story, sizeof before), 0);
    // Row 0 is already played, so turning off rows 1 and 2 leaves no talk that could follow.
    m.front_end.schedule.triggers[1].enabled = 0;
    m.front_end.schedule.triggers[2].enabled = 0;
    EXPECT_FALSE(talk_state_would_follow(m.front_end));
}

TEST(FrontEnd, TheTitleLogsTheBootTimeOnce)
{
    Machine m;
    enter_front_end_state(m.front_end, m.ui, 21);
    EXPECT_TRUE(m.front_end.title_seen);
    // Cleared by hand to show that the title sets the flag and that entering 40 does not.
    m.front_end.title_seen = false;
    enter_front_end_state(m.front_end, m.ui, 40);
    EXPECT_FALSE(m.front_end.title_seen);
}

TEST(FrontEnd, TheFadeIsActiveInEveryPhaseButNone)
{
    Ui ui;
    for (int phase = 0; phase < 4; ++phase) {
        ui.fade_phase = phase;
        EXPECT_EQ(ui_fade_active(ui), phase != 0) << phase;
    }
}

} // namespace
