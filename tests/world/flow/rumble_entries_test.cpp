/*
 * Checks how tickets for opponents move from a schedule into three queues and on to the entrants
 * of a rumble. rumble_context_build sorts the opponents of a tournament's pools into queues by
 * their status in the story, rumble_draw_ticket takes a ticket out, rumble_fill_entrant turns it
 * into a roster entry, and rumble_return_ticket gives it back. The random table returns the index
 * as its value unless a test overrides a place, so the exact order and number of draws is part of
 * what is checked. A context must be built, or its counters set by hand, before a draw.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "world/data/battle_data.h"
#include "world/data/battle_roster.h"
#include "world/data/battle_schedule.h"
#include "world/flow/rumble_entries.h"
#include "world/flow/rumble_queue.h"
#include "world/support/index_rand_table.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kTournament = 5;
constexpr std::int32_t kPool = 3;

// Opponents 0..29 with their own loadout and pilot, level = id.
BattleRoster small_roster()
{
    BattleRoster r;
    for (int i = 0; i < 30; ++i) {
        // Loadout, pilot and level all equal the opponent id, so a wrong lookup shows up in the
        // numbers: opponent 12 must get body 112 and level 12.
        r.opponents.push_back(BattleOpponentRow{i, i, 7, i, 0});
        BattleLoadoutRow l;
        l.body = {static_cast<std::int16_t>(100 + i), 5};
        // A tune of 98 lies one below the limit of 99, which lets a later raise run into it.
        l.leg = {static_cast<std::int16_t>(200 + i), 98};
        l.chip = {-1, 0};
        l.name = "loadout " + std::to_string(i);
        r.loadouts.push_back(l);
        BattlePilotRow p;
        p.identity = static_cast<std::int16_t>(i);
        p.team = static_cast<std::int16_t>(i % 3);
        r.pilots.push_back(p);
    }
    r.loadout_count = 30;
    return r;
}

BattleSchedule small_schedule()
{
    BattleSchedule s;
    // The tables get their full size because rows are reached by index; apart from one tournament
    // and one pool they keep their default values.
    s.tournaments.resize(BattleSchedule::kTournaments);
    s.pools.resize(StoryProgress::kPoolRows);
    BattleTournamentRow& t = s.tournaments[kTournament];
    t.level_min = 0;
    t.level_max = 99;
    t.regular_quota = 100;
    // More than a rumble has room for, so that the cap of 6 entrants is put to work.
    t.max_opponents = 9;
    t.pools[0] = kPool;
    BattlePoolRow& pool = s.pools[kPool];
    pool.primary = 20;
    pool.alternates[0] = 10;
    pool.alternates[1] = 11;
    pool.alternates[2] = 12;
    return s;
}

struct RumbleFixture : ::testing::Test {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    BattleRoster roster = small_roster();
    BattleSchedule schedule = small_schedule();
    std::unique_ptr<World> world = std::make_unique<World>();

    void SetUp() override
    {
        fill_index_rand_table(data->rand_table);
        world->battle_data = data;
        // Row 3: alternate 0 beaten, 1 and 2 not yet fought, the other places empty.
        std::int8_t* row = world->story.pool_states[kPool];
        // Alternate c has its status in row[c + 1]: 1 is beaten, 0 not yet fought and -1 an empty
        // place. Ticket columns count from the alternate itself, so opponent 11 has column 1 but
        // its status is in row[2].
        row[0] = 0;
        row[1] = 1;
        row[2] = 0;
        row[3] = 0;
        for (int c = 4; c <= 8; ++c) {
            row[c] = -1;
        }
    }
};

TEST_F(RumbleFixture, BuildSortsAlternatesByStatusAndCapsEntrants)
{
    rumble_context_build(*world, schedule, roster, 1, kTournament);
    const RumbleContext& ctx = world->rumble[1];
    EXPECT_EQ(world->story.lineup[1], kTournament);
    EXPECT_EQ(ctx.entrants, 6); // max_opponents 9
    EXPECT_EQ(ctx.regular_quota, 100);
    // Alternates still to be fought go to queue 0 and beaten ones to queue 1. Here that gives 11
    // and 12 in the first and 10 in the second, in pool order.
    ASSERT_EQ(ctx.queues[0].count, 2);
    EXPECT_EQ(ctx.queues[0].tickets[0].opponent, 11);
    EXPECT_EQ(ctx.queues[0].tickets[0].column, 1);
    EXPECT_EQ(ctx.queues[0].tickets[1].opponent, 12);
    ASSERT_EQ(ctx.queues[1].count, 1);
    EXPECT_EQ(ctx.queues[1].tickets[0].opponent, 10);
    EXPECT_EQ(ctx.pool_queued[0], 0); // two alternates not yet fought: no primary
    // Building a context also empties its roster. A player of -2 marks a place with nobody in it,
    // as opposed to -1 for a computer entrant.
    for (const BattleSlotEntry& e : ctx.roster) {
        EXPECT_EQ(e.player, -2);
        EXPECT_EQ(e.ticket.opponent, 0);
        EXPECT_EQ(e.ticket.column, -1);
        EXPECT_EQ(e.ticket.tournament, -1);
    }
    EXPECT_EQ(world->random, 0); // no draw without the beaten story
}

TEST_F(RumbleFixture, PrimaryQueuedOnceEveryAlternateIsSettled)
{
    // With these two set, all three alternates are beaten. They move to queue 1 and the primary, a
    // ticket of kind 1, stands alone in queue 0. pool_queued records that it has been queued.
    world->story.pool_states[kPool][2] = 1;
    world->story.pool_states[kPool][3] = 1;
    rumble_context_build(*world, schedule, roster, 0, kTournament);
    const RumbleContext& ctx = world->rumble[0];
    ASSERT_EQ(ctx.queues[0].count, 1);
    EXPECT_EQ(ctx.queues[0].tickets[0].opponent, 20);
    EXPECT_EQ(ctx.queues[0].tickets[0].kind, 1);
    EXPECT_EQ(ctx.queues[1].count, 3);
    EXPECT_EQ(ctx.pool_queued[0], 1);
}

TEST_F(RumbleFixture, OpponentAbove1186IsNeverQueued)
{
    // The roster is made long enough to hold both ids, so 1187 is refused for its number and not
    // for want of a row, while 1186 still passes.
    roster.opponents.resize(1200, BattleOpponentRow{0, 0, 0, 1, 0});
    schedule.pools[kPool].alternates[1] = 1187;
    schedule.pools[kPool].alternates[2] = 1186;
    rumble_context_build(*world, schedule, roster, 0, kTournament);
    ASSERT_EQ(world->rumble[0].queues[0].count, 1);
    EXPECT_EQ(world->rumble[0].queues[0].tickets[0].opponent, 1186);
}

TEST_F(RumbleFixture, WonLastRankerLeavesNoTournament)
{
    world->story.won_tournaments[48] = 1;
    // An earlier value is put in the lineup so the test can see it replaced by -1 and not just
    // left unset.
    world->story.lineup[2] = 7;
    rumble_context_build(*world, schedule, roster, 2, 48);
    EXPECT_EQ(world->story.lineup[2], -1);
}

TEST_F(RumbleFixture, DrawsAdvanceTheIndexInOrder)
{
    rumble_context_build(*world, schedule, roster, 0, kTournament);
    RumbleContext& ctx = world->rumble[0];
    world->random = 100;
    // Queue 1 has a ticket, so a queue choice is drawn: 101 discarded, 102 the choice
    // (not above 22937: queue 0), 103 the index (0).
    RumbleDraw d = rumble_draw_ticket(*world, 0);
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(world->random, 103);
    // A draw reports its queue counted from 1, so 1 here means queues[0]. The same numbering is
    // kept in the roster entry and used again when the ticket is returned.
    EXPECT_EQ(d.queue, 1);
    EXPECT_EQ(d.ticket.opponent, 11);
    EXPECT_EQ(ctx.queues[0].out, 1);
    EXPECT_EQ(ctx.queues[0].ready, 1);
    EXPECT_EQ(ctx.queues[0].drawable, 1);
    // The remaining tickets close up after a draw, so 12 moves to the front.
    EXPECT_EQ(ctx.queues[0].tickets[0].opponent, 12);

    // Steer the choice into queue 1.
    rand_table_set_after(data->rand_table, 104, 30000);
    d = rumble_draw_ticket(*world, 0);
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(world->random, 106);
    EXPECT_EQ(d.queue, 2);
    EXPECT_EQ(d.ticket.opponent, 10);

    // Queue 1 spent: no choice drawn, only the discard and the index.
    d = rumble_draw_ticket(*world, 0);
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(world->random, 108);
    EXPECT_EQ(d.ticket.opponent, 12);

    // Nothing present anywhere: the discard alone, and no queue changes.
    const RumbleContext before = ctx;
    d = rumble_draw_ticket(*world, 0);
    EXPECT_FALSE(d.valid);
    EXPECT_EQ(world->random, 109);
    EXPECT_EQ(std::memcmp(&before, &ctx, sizeof ctx), 0);
}

TEST_F(RumbleFixture, ReturnedTicketIsDrawnAgainAfterRefill)
{
    rumble_context_build(*world, schedule, roster, 0, kTournament);
    RumbleContext& ctx = world->rumble[0];
    // Queue 1 is emptied so that both draws must come from queue 0 and use it up.
    ctx.queues[1] = RumbleContext::Queue{};
    rumble_queue_clear(ctx.queues[1]);
    const RumbleDraw a = rumble_draw_ticket(*world, 0);
    ASSERT_TRUE(a.valid);
    // A return names a place in the roster, not a ticket, so ticket and queue have to be stored
    // there first.
    ctx.roster[2].ticket = a.ticket;
    ctx.roster[2].queue = a.queue;
    const RumbleDraw b = rumble_draw_ticket(*world, 0);
    ASSERT_TRUE(b.valid);
    EXPECT_EQ(ctx.queues[0].drawable, 0);
    EXPECT_EQ(ctx.queues[0].ready, 0);

    rumble_return_ticket(*world, schedule, roster, 0, 2, false, false);
    // One ticket is ready again and the other is still out. drawable was 0 before the return, so
    // the next draw has to refill it from the ready tickets, and just the returned opponent can
    // come back.
    EXPECT_EQ(ctx.queues[0].ready, 1);
    EXPECT_EQ(ctx.queues[0].out, 1);
    const RumbleDraw c = rumble_draw_ticket(*world, 0);
    ASSERT_TRUE(c.valid);
    EXPECT_EQ(c.ticket.opponent, a.ticket.opponent);
}

TEST_F(RumbleFixture, BeatenRegularMovesToTheBeatenQueue)
{
    rumble_context_build(*world, schedule, roster, 0, kTournament);
    RumbleContext& ctx = world->rumble[0];
    // A draw is imitated by hand: the entrant holds the ticket, its queue number is 1 for
    // queues[0], and one ticket counts as out. Once beaten, the opponent leaves that queue for
    // good, taking count from 2 to 1, and joins queue 1 ready to be drawn.
    ctx.roster[1].ticket = ctx.queues[0].tickets[0];
    ctx.roster[1].queue = 1;
    ctx.queues[0].out = 1;
    rumble_return_ticket(*world, schedule, roster, 0, 1, true, false);
    EXPECT_EQ(ctx.queues[0].count, 1);
    EXPECT_EQ(ctx.queues[0].out, 0);
    EXPECT_EQ(ctx.queues[1].count, 2);
    EXPECT_EQ(ctx.queues[1].ready, 2);
    EXPECT_EQ(ctx.queues[1].tickets[1].opponent, 11);
}

TEST_F(RumbleFixture, FillCopiesTheRosterAndRaisesAfterTheStory)
{
    // Longer than the name field, which must cut it to 39 characters and still end it with a zero.
    roster.loadouts[12].name = std::string(60, 'n');
    roster.opponents[12].value = 640;
    const RumbleTicket t{12, 0, kPool, 2, -1};
    rumble_fill_entrant(*world, roster, 0, 4, t, 1);
    const BattleSlotEntry& e = world->rumble[0].roster[4];
    EXPECT_EQ(e.player, -1);
    EXPECT_EQ(e.body.id, 112);
    EXPECT_EQ(e.leg.tune, 98);
    EXPECT_EQ(e.level, 12);
    EXPECT_EQ(e.ai_profile, 7);
    EXPECT_EQ(e.pilot_team, 0);
    EXPECT_EQ(e.queue, 1);
    EXPECT_EQ(std::strlen(e.name), 39u);
    EXPECT_EQ(e.value, 760); // 640 x (12 / 64 + 1)

    // With the story beaten, three cycles add 3 to the level, 12 to 15, and to the tunes, 5 to 8.
    // The leg would reach 101 from 98 and is held at 99.
    world->story.beaten = 1;
    world->story.cycles = 3;
    rumble_fill_entrant(*world, roster, 0, 5, t, 1);
    const BattleSlotEntry& raised = world->rumble[0].roster[5];
    EXPECT_EQ(raised.level, 15);
    EXPECT_EQ(raised.body.tune, 8);
    EXPECT_EQ(raised.leg.tune, 99);

    // An invalid ticket leaves the entrant alone.
    rumble_fill_entrant(*world, roster, 0, 3, RumbleTicket{12, 1, 0, -1, -1}, 1);
    EXPECT_EQ(world->rumble[0].roster[3].body.id, 0);
}

TEST(TicketValid, KeepsTheRowZeroRuleOfPrimaries)
{
    struct Case {
        RumbleTicket ticket;
        bool valid;
    };
    // The fields are opponent, kind, pool row, column and tournament. Kind 0 needs a pool row and
    // a column of at least 0, kind 1 needs a pool row above 0, kind 2 needs a tournament, and kind
    // 3 is refused whatever its fields hold.
    const Case cases[] = {
        {{5, 1, 0, -1, -1}, false},  {{5, 1, 1, -1, -1}, true},  {{5, 0, 0, 0, -1}, true},
        {{5, 0, 0, -1, -1}, false},  {{5, 0, -1, 0, -1}, false}, {{5, 2, -1, -1, 0}, true},
        {{5, 2, -1, -1, -1}, false}, {{5, 3, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ticket_valid(c.ticket), c.valid) << c.ticket.kind << " " << c.ticket.pool_row;
    }
}

TEST(RumbleQueue, CountersStopAt72)
{
    auto data = std::make_shared<BattleData>();
    fill_index_rand_table(data->rand_table);
    RumbleContext::Queue q{};
    rumble_queue_clear(q);
    // Eight more than the queue can hold. The extra ones are dropped and do not overwrite the
    // tail, as opponent 71 in the last place shows.
    for (int i = 0; i < 80; ++i) {
        rumble_queue_insert_ready(q, RumbleTicket{i, 0, 1, 0, -1});
    }
    EXPECT_EQ(q.count, 72);
    EXPECT_EQ(q.ready, 72);
    EXPECT_EQ(q.tickets[71].opponent, 71);
    rumble_queue_push(q, RumbleTicket{5, 0, 1, 0, -1});
    EXPECT_EQ(q.count, 72);

    // A draw from the full queue with the largest table value stays inside it.
    auto world = std::make_unique<World>();
    world->battle_data = data;
    world->rumble[0].queues[0] = q;
    // No context is built here, so the counters a draw depends on are set by hand.
    world->rumble[0].queues[0].drawable = 72;
    world->rumble[0].entrants = 6;
    world->rumble[0].regular_quota = 100;
    rumble_queue_clear(world->rumble[0].queues[1]);
    rumble_queue_clear(world->rumble[0].queues[2]);
    // The random index starts at 0. The other queues are empty, so no queue choice is drawn: place
    // 1 is discarded and place 2, set here to the largest value, gives the index. It picks 70,
    // inside the range 0 to 71.
    rand_table_set_after(data->rand_table, 1, 32767);
    const RumbleDraw d = rumble_draw_ticket(*world, 0);
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.ticket.opponent, 70);
}

TEST(RumbleQueue, ValidateBringsSavedCountersIntoRange)
{
    RumbleContext::Queue q{};
    rumble_queue_clear(q);
    EXPECT_TRUE(rumble_queue_validate(q));
    // Counters outside 0 to 72 are pulled to the nearer end, and the return value of false tells
    // the caller that something had to be changed.
    q.count = 500;
    q.ready = 400;
    q.out = -3;
    q.drawable = 900;
    EXPECT_FALSE(rumble_queue_validate(q));
    EXPECT_EQ(q.count, 72);
    EXPECT_EQ(q.ready, 72);
    EXPECT_EQ(q.out, 0);
    EXPECT_EQ(q.drawable, 72);
}

TEST_F(RumbleFixture, DevEntryTakesTheLoadoutForSeatZero)
{
    world->story.area_selected = 5;
    // A mark in the result: it must survive a call without a loadout, and be cleared by one that
    // forces an entry.
    world->battle_state.result.money = 9;
    dev_force_entry(*world, roster, std::nullopt);
    EXPECT_EQ(world->battle_state.result.money, 9);
    dev_force_entry(*world, roster, 7);
    const BattleSlotEntry& e = world->rumble[2].roster[0];
    EXPECT_EQ(e.body.id, 107);
    EXPECT_EQ(e.player, 0);
    // The forced entry belongs to a player, so it carries no opponent, no kind and no name.
    EXPECT_EQ(e.ticket.opponent, -1);
    EXPECT_EQ(e.ticket.kind, -1);
    EXPECT_EQ(e.name[0], 0);
    EXPECT_EQ(world->battle_state.result.money, 0);
}

TEST_F(RumbleFixture, DayBuildsThreeContextsAndDrawsTheirEntrants)
{
    schedule.days.resize(BattleSchedule::kDays);
    schedule.days[0].tournaments[0] = kTournament;
    // A tournament of -1 leaves that context without one, and the lineup records the same value.
    schedule.days[0].tournaments[1] = -1;
    schedule.days[0].tournaments[2] = -1;
    // The day has three tournaments, so the fourth lineup place must keep what it held.
    world->story.lineup[3] = 9;
    equip_slot_loadouts(*world, schedule, roster, 0);
    EXPECT_EQ(world->story.lineup[0], kTournament);
    EXPECT_EQ(world->story.lineup[1], -1);
    EXPECT_EQ(world->story.lineup[3], 9);
    const RumbleContext& ctx = world->rumble[0];
    // Three tickets for entrants 1..5: three drawn, then nobody.
    int drawn = 0;
    // Place 0 is left out, since the drawn entrants start at 1. Places are filled in order, so the
    // empty ones come last.
    for (int i = 1; i < 6; ++i) {
        drawn += ctx.roster[i].player == -1 ? 1 : 0;
    }
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(ctx.roster[4].player, -2);
    EXPECT_EQ(ctx.roster[5].player, -2);
}

} // namespace
