/*
 * Decides which computer opponents can enter a story rumble and seats them. rumble_context_build
 * picks the tournament, stores it in story.lineup and sorts admitted opponents into tickets: queue
 * 0 for status 0, queue 1 for status 1, queue 2 for the reserve pool. rumble_fill_entrants then
 * draws tickets into the roster, and rumble_return_ticket puts them back and queues opponents
 * whose conditions have since been met. World::rumble and story.lineup share one index, so lineup
 * must be set before anything that looks up the tournament through it. Draws advance world.random,
 * so the order of calls affects the outcome.
 */
#include "world/flow/rumble_entries.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "world/data/battle_roster.h"
#include "world/data/battle_schedule.h"
#include "world/fixed/rand_draws.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/rumble_queue.h"
#include "world/game_state/ticket_kind.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kContexts = 4;
constexpr std::int32_t kEntrants = 6;
constexpr std::int32_t kPoolsPerTournament = 8;
constexpr std::int32_t kKindAlternate = 0;
constexpr std::int32_t kKindPrimary = 1;
// Distinct from kPlayerComputer, so an empty seat cannot be taken for a computer one.
constexpr std::int32_t kEntryNobody = -2;
constexpr std::int32_t kPlayerComputer = -1;
// A won last-area ranker closes its context.
constexpr std::int32_t kClosingTournament = 48;
constexpr std::int32_t kFixedRuleA = 22;
constexpr std::int32_t kFixedRuleB = 23;
constexpr std::int32_t kQueueChoiceHalf = 0x4000;
// Compared with >, so a number of 22938 or more picks queue 1 over a queue 0 that still has
// tickets.
constexpr std::int32_t kBeatenQueueChance = 22937;
constexpr std::int32_t kMaxLevel = 99;
// Same numbers as the kFixedRule pair but tested against another value: those are compared with a
// tournament row's rule, these with the result of tournament_id_at.
constexpr std::int32_t kSpecialRuleA = 22;
constexpr std::int32_t kSpecialRuleB = 23;
constexpr std::int32_t kNoSpecialColumn = 3;
// One char short of the array, which leaves room for the terminating zero.
constexpr std::size_t kNameChars = sizeof(BattleSlotEntry::name) - 1;

// An index out of range lands on the nearest context: -1 gives 0 and 9 gives 3. Lookups in
// story.lineup clamp the same way, so a context and its tournament stay paired.
RumbleContext& context_at(World& world, std::int32_t a)
{
    return world.rumble[std::clamp(a, 0, kContexts - 1)];
}

// Column 0 is the pool's primary and column c + 1 its alternate c. The -1 for a place outside the
// table equals neither 0 nor 1, so push_by_status queues nothing for it and the "still 0" tests
// count it as settled.
std::int32_t story_pool_byte(const StoryProgress& story, std::int32_t row, std::int32_t column)
{
    if (row < 0 || row >= StoryProgress::kPoolRows || column < 0 || column > kTicketAlternates) {
        return -1;
    }
    return story.pool_states[row][column];
}

std::int32_t story_won(const StoryProgress& story, std::int32_t tournament)
{
    if (tournament < 0 || tournament >= StoryProgress::kTournaments) {
        return 0;
    }
    return story.won_tournaments[tournament];
}

// Bytes 1..8 of a pool row: every alternate place is settled.
bool pool_alternates_settled(const StoryProgress& story, std::int32_t row)
{
    for (std::int32_t c = 1; c <= kTicketAlternates; ++c) {
        if (story_pool_byte(story, row, c) == 0) {
            return false;
        }
    }
    // A row outside the table also ends here, because its places read as -1 rather than 0.
    return true;
}

// Status 1 goes to queue 1, 0 to queue 0; false for any other status.
bool push_by_status(RumbleContext& ctx, const StoryProgress& story, const RumbleTicket& t)
{
    const std::int32_t status = ticket_status(story, t);
    if (status == 1) {
        rumble_queue_push(ctx.queues[1], t);
        return true;
    }
    if (status == 0) {
        rumble_queue_push(ctx.queues[0], t);
        return true;
    }
    return false;
}

void empty_entrant(BattleSlotEntry& e)
{
    e = BattleSlotEntry{};
    e.player = kEntryNobody;
    e.ticket.column = -1;
    e.ticket.tournament = -1;
}

void entrant_build_from(BattleSlotEntry& e, const BattleLoadoutRow& l)
{
    e.f_00 = l.f_00;
    e.body = {l.body.id, l.body.tune, 0};
    e.leg = {l.leg.id, l.leg.tune, 0};
    for (int k = 0; k < 4; ++k) {
        e.weapons[k] = {l.weapons[k].id, l.weapons[k].tune, 0};
    }
    e.chip = {l.chip.id, l.chip.tune, 0};
    e.color = l.color;
    e.sticker = l.sticker;
    for (int k = 0; k < 10; ++k) {
        e.options[k] = l.options[k];
    }
}

void entrant_pilot_from(BattleSlotEntry& e, const BattlePilotRow& p)
{
    e.pilot_identity = p.identity;
    e.pilot_gantrek_identity = p.gantrek_identity;
    e.pilot_team = p.team;
    e.pilot_f_06 = p.f_06;
    e.destruction_base = p.destruction_base;
    e.destruction_at_mid = p.destruction_at_mid;
    e.destruction_at_max = p.destruction_at_max;
    e.destruction_mid = p.destruction_mid;
    e.destruction_negative = p.destruction_negative;
    e.reaction = p.reaction;
    e.f_1a = p.f_1a;
}

// The sum is made in int and capped before narrowing, so it cannot wrap in eight bits: 97 raised
// by 5 gives 99.
std::int8_t raised_tune(std::int8_t tune, std::int32_t k)
{
    return static_cast<std::int8_t>(std::min<std::int32_t>(tune + k, kMaxLevel));
}

} // namespace

// Two neighbouring areas share a context: 4 and 5 both give 2. Anything outside 0 to 7 gives 0.
std::int32_t slot_pair_index(std::int32_t area_selected)
{
    return area_selected >= 0 && area_selected <= 7 ? area_selected / 2 : 0;
}

// Reads the current story state rather than anything kept in the ticket, so the answer can change
// while a ticket is queued or out.
std::int32_t ticket_status(const StoryProgress& story, const RumbleTicket& t)
{
    switch (t.kind) {
    case kKindPrimary:
        return story_pool_byte(story, t.pool_row, 0);
    case kKindAlternate:
        if (t.column < 0 || t.column >= kTicketAlternates) {
            return -1;
        }
        // Ticket columns count alternates from 0 while byte 0 of the row belongs to the primary,
        // so column 2 reads byte 3.
        return story_pool_byte(story, t.pool_row, t.column + 1);
    case kTicketFixed:
        if (t.tournament < 0 || t.tournament >= StoryProgress::kTournaments) {
            return -1;
        }
        return static_cast<std::int8_t>(story.won_tournaments[t.tournament]);
    default:
        return -1;
    }
}

// Checks just the fields that the ticket's kind relies on. The opponent is not looked at, so
// callers test it separately.
bool ticket_valid(const RumbleTicket& t)
{
    switch (t.kind) {
    case kTicketFixed:
        return t.tournament >= 0;
    case kKindPrimary:
        // Row 0 does not count for a primary, unlike for an alternate.
        return t.pool_row > 0;
    case kKindAlternate:
        return t.pool_row >= 0 && t.column >= 0;
    default:
        return false;
    }
}

// An opponent must pass every test in turn: level, body class, leg class, weight and camo. Level
// and weight bounds are inclusive, body class 7 admits all bodies, and a weight bound of exactly
// -1 means no bound.
bool entry_rule_allows(const BattleSchedule& schedule, const BattleRoster& roster, std::int32_t id,
                       const BattleTournamentRow& t)
{
    if (id == -1) {
        return false;
    }
    const BattleOpponentRow& o = roster_opponent(roster, id);
    const BattleLoadoutRow& l = roster_loadout(roster, o.loadout);
    if (o.level < t.level_min || o.level > t.level_max) {
        return false;
    }
    const BattleRuleRow& rule = schedule_rule(schedule, t.rule);
    if (rule.body_class != 7 && rule.body_class != l.body_class) {
        return false;
    }
    // Leg entries of 8 or below 0 are wildcards that count for nothing by themselves. A list with
    // just those admits every leg class, but one specific entry makes the list binding: 2 beside
    // an 8 admits class 2 alone.
    const std::int32_t k = l.leg_class;
    bool any_specific = false;
    bool admitted = false;
    for (const std::int32_t c : rule.leg_classes) {
        if (c != 8 && c >= 0) {
            any_specific = true;
            admitted = admitted || c == k;
        }
    }
    if (any_specific && !admitted) {
        return false;
    }
    const float w = l.weight;
    if (rule.weight_min != -1.0f && w < rule.weight_min) {
        return false;
    }
    if (rule.weight_max != -1.0f && w > rule.weight_max) {
        return false;
    }
    if (rule.extra == 1 && l.camo_frames > 0) {
        return false;
    }
    return true;
}

// The tournament comes from story.lineup, not from an argument, so lineup has to be stored first.
// Pools below 0 are skipped, and a single 0 among a pool's primary and alternates keeps the fixed
// opponent locked.
bool rumble_fixed_unlocked(const World& world, const BattleSchedule& schedule, std::int32_t context)
{
    const std::int32_t tournament = world.story.lineup[std::clamp(context, 0, kContexts - 1)];
    const BattleTournamentRow& t = schedule_tournament(schedule, tournament);
    for (const std::int32_t row : t.pools) {
        if (row < 0) {
            continue;
        }
        for (std::int32_t c = 0; c <= kTicketAlternates; ++c) {
            if (story_pool_byte(world.story, row, c) == 0) {
                return false;
            }
        }
    }
    return true;
}

void reset_rumble_context(RumbleContext& ctx)
{
    ctx = RumbleContext{};
    for (RumbleContext::Queue& q : ctx.queues) {
        rumble_queue_clear(q);
    }
    // Value-initialising is not enough for the seats: player has to be kEntryNobody, since 0 is
    // what rumble_contexts_reset gives to seat 0.
    for (BattleSlotEntry& e : ctx.roster) {
        empty_entrant(e);
    }
}

// A negative b changes nothing, not even lineup. Otherwise the queues are rebuilt from the story
// state and the roster is left empty, so seats must be filled after this call.
void rumble_context_build(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                          std::int32_t a, std::int32_t b)
{
    if (b < 0) {
        return;
    }
    RumbleContext& ctx = context_at(world, a);
    const StoryProgress& story = world.story;
    // Once the story is beaten, the first ranker tournament is swapped for one of three others.
    // Only this path takes a random number here.
    if (b == schedule.first_ranker_tournament && story.beaten != 0) {
        std::int32_t pick = rand_table_scaled(world_rand_table(world), world.random, 3);
        if (pick < 0 || pick > 2) {
            pick = 0;
        }
        b = schedule.post_game_ranker_tournaments[pick];
    }
    std::int32_t& lineup = world.story.lineup[std::clamp(a, 0, kContexts - 1)];
    if (b == kClosingTournament && story_won(story, b) != 0) {
        // With lineup at -1 the context counts as closed. The queues are not touched on this path,
        // so callers check lineup before drawing.
        lineup = -1;
        return;
    }
    lineup = b;
    const BattleTournamentRow& t =
        schedule_tournament(schedule, b >= 0 && b < BattleSchedule::kTournaments ? b : 0);

    ctx.regular_quota = t.regular_quota;
    ctx.fixed_queued = 0;
    // Later the limit on tickets out at one time; a max_opponents of 3 gives 4, and 8 is cut to
    // the six seats.
    ctx.entrants = std::min(t.max_opponents + 1, kEntrants);
    for (std::uint8_t& q : ctx.pool_queued) {
        q = 0;
    }
    for (RumbleContext::Queue& q : ctx.queues) {
        rumble_queue_clear(q);
    }

    for (std::int32_t o = 0; o < kPoolsPerTournament; ++o) {
        const std::int32_t r = t.pools[o];
        if (r == -1) {
            continue;
        }
        const BattlePoolRow& pool = schedule_pool(schedule, r);
        // Alternates with a status other than 0 or 1 get no ticket at all.
        for (std::int32_t i = 0; i < kTicketAlternates; ++i) {
            const std::int32_t id = pool.alternates[i];
            if (entry_rule_allows(schedule, roster, id, t)) {
                push_by_status(ctx, story, RumbleTicket{id, kKindAlternate, r, i, -1});
            }
        }
        // The primary joins once no alternate is left at 0. pool_queued is indexed by the pool's
        // position in the tournament, not by its row, and stays 0 when nothing was pushed, which
        // lets rumble_return_ticket add the primary later.
        if (pool_alternates_settled(story, r) && entry_rule_allows(schedule, roster, pool.primary, t)) {
            if (pool.primary != -1 &&
                !push_by_status(ctx, story, RumbleTicket{pool.primary, kKindPrimary, r, -1, -1})) {
                continue;
            }
            ctx.pool_queued[o] = 1;
        }
    }

    // A tournament not yet won under another rule gets no fixed ticket here; rumble_queue_fixed
    // adds it once the pools are settled. lineup already holds b at this point, as
    // rumble_fixed_unlocked needs.
    if ((story_won(story, b) == 1 || t.rule == kFixedRuleA || t.rule == kFixedRuleB) &&
        rumble_fixed_unlocked(world, schedule, a) && t.fixed_opponent != -1) {
        push_by_status(ctx, story, RumbleTicket{t.fixed_opponent, kTicketFixed, -1, -1, b});
        ctx.fixed_queued = 1;
    }

    // Reserve alternates skip the status check, so beaten and unbeaten ones alike go to queue 2.
    // The reserve pool's primary is not queued.
    if (t.reserve_pool != -1) {
        const BattlePoolRow& pool = schedule_pool(schedule, t.reserve_pool);
        for (std::int32_t i = 0; i < kTicketAlternates; ++i) {
            const std::int32_t id = pool.alternates[i];
            if (entry_rule_allows(schedule, roster, id, t)) {
                rumble_queue_push(ctx.queues[2], RumbleTicket{id, kKindAlternate, t.reserve_pool, i, -1});
            }
        }
    }

    for (BattleSlotEntry& e : ctx.roster) {
        empty_entrant(e);
    }
}

// Picks a queue, then a ticket in it, and moves that ticket from ready to out. When nothing can be
// drawn the result is returned without being marked valid, and the queue's tickets stay where they
// are.
RumbleDraw rumble_draw_ticket(World& world, std::int32_t a)
{
    RumbleDraw draw;
    RumbleContext& ctx = context_at(world, a);
    // The result is dropped but the table still moves on one step, even if the context is full.
    // Without this call, later draws from world.random would shift.
    rand_table_next(world_rand_table(world), world.random);
    if (ctx.queues[0].out + ctx.queues[1].out + ctx.queues[2].out >= ctx.entrants) {
        return draw;
    }
    // drawable counts what is left of the current round and is refilled from ready when it runs
    // out. With 5 ready and 5 drawable, a draw leaves 4 and 4; putting the ticket back makes ready
    // 5 but drawable stays 4, so a returned ticket waits for the next round.
    for (RumbleContext::Queue& q : ctx.queues) {
        if (q.drawable <= 0) {
            q.drawable = q.ready;
        }
    }

    int chosen = -1;
    // When the quota of regular tickets is out, a number of 0x4000 or more commits to the reserve,
    // and an empty reserve then ends the draw with no fallback. A lower number continues with the
    // usual choice. Below the quota no number is taken for this test.
    if (ctx.queues[0].out + ctx.queues[1].out >= ctx.regular_quota &&
        rand_table_next(world_rand_table(world), world.random) >= kQueueChoiceHalf) {
        if (ctx.queues[2].drawable < 1) {
            return draw;
        }
        chosen = 2;
    } else if (ctx.queues[0].drawable < 1) {
        if (ctx.queues[1].drawable > 0) {
            chosen = 1;
        } else if (ctx.queues[2].drawable >= 1) {
            // The reserve also serves when both regular queues have run dry, whatever the quota
            // says.
            chosen = 2;
        } else {
            return draw;
        }
    } else {
        chosen = 0;
        if (ctx.queues[1].drawable > 0 &&
            rand_table_next(world_rand_table(world), world.random) > kBeatenQueueChance) {
            chosen = 1;
        }
    }

    RumbleContext::Queue& q = ctx.queues[chosen];
    if (q.ready <= 0) {
        return draw;
    }
    const std::int64_t r = rand_table_next(world_rand_table(world), world.random);
    // Scales r over the drawable part of the queue: 9 drawable and r at 16384 give 8 * 16384 >> 15
    // = 4, and a single drawable ticket gives 0.
    std::int32_t i = static_cast<std::int32_t>(std::max<std::int64_t>(0, ((q.drawable - 1) * r) >> 15));
    // Counters from a damaged save may point past the tickets.
    i = std::min(i, RumbleContext::Queue::kTickets - 1);
    // Taken as a copy, because the slot is about to be removed from the queue.
    const RumbleTicket t = q.tickets[i];
    if (t.opponent == -1 || !ticket_valid(t)) {
        return draw;
    }
    rumble_queue_remove(q, i);
    q.drawable -= 1;
    q.out += 1;
    q.ready = std::max(q.ready - 1, 0);
    draw.ticket = t;
    // Stored one higher than the index, so 0 can mean "from no queue" and rumble_return_ticket
    // expects 1 to 3.
    draw.queue = chosen + 1;
    draw.valid = true;
    return draw;
}

// A bad ticket or seat number leaves the seat as it was. The base data comes from the roster
// tables, and the bonus for finished cycles is applied last, so value and name do not depend on
// it.
void rumble_fill_entrant(World& world, const BattleRoster& roster, std::int32_t a, std::int32_t b,
                         const RumbleTicket& ticket, std::int32_t queue)
{
    if (ticket.opponent < 0 || !ticket_valid(ticket) || b < 0 || b >= kEntrants) {
        return;
    }
    BattleSlotEntry& e = context_at(world, a).roster[b];
    const BattleOpponentRow& o = roster_opponent(roster, ticket.opponent);
    entrant_build_from(e, roster_loadout(roster, o.loadout));
    entrant_pilot_from(e, roster_pilot(roster, o.pilot));
    e.ai_profile = static_cast<std::int16_t>(o.ai_profile);
    e.player = kPlayerComputer;
    e.level = static_cast<std::int16_t>(o.level);
    e.ticket = ticket;
    e.queue = queue;

    std::int32_t value = o.value;
    // Uses the level before the cycle bonus: level 32 multiplies by 1.5, so 1000 becomes 1500. The
    // fraction is cut off.
    if (e.level > 0) {
        value = static_cast<std::int32_t>((static_cast<float>(e.level) / 64.0f + 1.0f) *
                                          static_cast<float>(value));
    }
    e.value = value;

    // The whole array is zeroed first, so a shorter name leaves no trace of the previous one and a
    // long one, cut to kNameChars, still ends in zero.
    std::memset(e.name, 0, sizeof e.name);
    const std::string& name = roster_loadout(roster, o.loadout).name;
    std::memcpy(e.name, name.data(), std::min(name.size(), kNameChars));

    if (world.story.beaten != 0) {
        const std::int32_t k = world.story.cycles;
        e.level = static_cast<std::int16_t>(std::min<std::int32_t>(e.level + k, kMaxLevel));
        e.body.tune = raised_tune(e.body.tune, k);
        e.leg.tune = raised_tune(e.leg.tune, k);
        e.chip.tune = raised_tune(e.chip.tune, k);
        for (BattleSlotEntry::Part& w : e.weapons) {
            w.tune = raised_tune(w.tune, k);
        }
    }
}

// Starting at 1 keeps seat 0 as it is, and a negative start is treated as 0.
void rumble_fill_entrants(World& world, const BattleRoster& roster, std::int32_t a, std::int32_t b)
{
    for (std::int32_t i = std::max(b, 0); i < kEntrants; ++i) {
        const RumbleDraw draw = rumble_draw_ticket(world, a);
        if (draw.valid) {
            rumble_fill_entrant(world, roster, a, i, draw.ticket, draw.queue);
        } else {
            // Only player changes here; the other fields keep their old contents, so test player
            // before reading the seat.
            context_at(world, a).roster[i].player = kEntryNobody;
        }
    }
}

// Adds the fixed opponent at most once per build, guarded by fixed_queued, and not after the
// tournament has been won. The -1 test comes first so that a closed context is not looked up in
// the schedule.
void rumble_queue_fixed(World& world, const BattleSchedule& schedule, std::int32_t a)
{
    RumbleContext& ctx = context_at(world, a);
    const std::int32_t t = world.story.lineup[std::clamp(a, 0, kContexts - 1)];
    if (t == -1 || ctx.fixed_queued != 0 || !rumble_fixed_unlocked(world, schedule, a) ||
        story_won(world.story, t) != 0) {
        return;
    }
    const BattleTournamentRow& row = schedule_tournament(schedule, t);
    rumble_queue_insert_ready(ctx.queues[0], RumbleTicket{row.fixed_opponent, kTicketFixed, -1, -1, t});
    ctx.fixed_queued = 1;
}

namespace {

// A drawn ticket back at the ready position of its queue.
void put_back(RumbleContext::Queue& q, const RumbleTicket& t)
{
    // ready is the index just past the ready tickets, so the ticket goes there. An index outside
    // the array skips the write, but the counters below still move.
    if (q.ready >= 0 && q.ready < RumbleContext::Queue::kTickets) {
        q.tickets[q.ready] = t;
    }
    q.out -= 1;
    q.ready = std::min(q.count, q.ready + 1);
}

} // namespace

// Call this once per filled seat: the seat keeps its ticket, so a repeat would return it twice.
// Record the fight's outcome in world.story beforehand, because the pool checks below read it.
// beaten matters only to tickets from queue 0.
void rumble_return_ticket(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                          std::int32_t a, std::int32_t entrant, bool beaten, bool also_fixed)
{
    RumbleContext& ctx = context_at(world, a);
    const BattleSlotEntry& e = ctx.roster[std::clamp(entrant, 0, kEntrants - 1)];
    const RumbleTicket t = e.ticket;
    if (t.opponent != -1) {
        if (e.queue == 2) {
            put_back(ctx.queues[1], t);
        } else if (e.queue == 3) {
            put_back(ctx.queues[2], t);
        } else if (e.queue == 1) {
            RumbleContext::Queue& q0 = ctx.queues[0];
            // A beaten opponent changes queue, so it leaves the count of queue 0 and joins that of
            // queue 1. If queue 1 has count 5 and ready 3, the ticket goes to index 3, count
            // becomes 6 and ready 4; both stop at 72.
            if (beaten) {
                RumbleContext::Queue& q1 = ctx.queues[1];
                q0.out -= 1;
                q0.count = std::max(q0.count - 1, 0);
                if (q1.ready >= 0 && q1.ready < RumbleContext::Queue::kTickets) {
                    q1.tickets[q1.ready] = t;
                }
                const std::int32_t old_count = q1.count;
                q1.count = std::min(q1.count + 1, RumbleContext::Queue::kTickets);
                q1.ready = std::min(std::min(old_count, q1.ready) + 1, RumbleContext::Queue::kTickets);
            } else {
                put_back(q0, t);
            }
        }
    }

    const std::int32_t tournament = world.story.lineup[std::clamp(a, 0, kContexts - 1)];
    const BattleTournamentRow& row = schedule_tournament(schedule, tournament);
    for (std::int32_t o = 0; o < kPoolsPerTournament; ++o) {
        const std::int32_t r = row.pools[o];
        // Settling the last alternate opens the pool's primary here. pool_queued and the status
        // test keep out one already queued or already beaten.
        if (r < 0 || !pool_alternates_settled(world.story, r)) {
            continue;
        }
        const BattlePoolRow& pool = schedule_pool(schedule, r);
        const RumbleTicket primary{pool.primary, kKindPrimary, r, -1, -1};
        if (entry_rule_allows(schedule, roster, pool.primary, row) && ctx.pool_queued[o] == 0 &&
            ticket_status(world.story, primary) == 0) {
            rumble_queue_insert_ready(ctx.queues[0], primary);
            ctx.pool_queued[o] = 1;
        }
    }
    if (also_fixed) {
        rumble_queue_fixed(world, schedule, a);
    }
}

// Sets up contexts 0 to 2 and leaves the fourth alone. Where the day has no tournament, lineup
// becomes -1 but the old context remains, so check lineup before using it.
void rumble_contexts_for_day(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                             std::int32_t day)
{
    for (std::int32_t i = 0; i < 3; ++i) {
        const std::int32_t b = day_tournament_slot(world.story, schedule, day, i);
        if (b < 0) {
            world.story.lineup[i] = -1;
            continue;
        }
        // Needed because the build can return early for the closing tournament without clearing
        // anything.
        reset_rumble_context(world.rumble[i]);
        rumble_context_build(world, schedule, roster, i, b);
        if (world.story.lineup[i] >= 0) {
            // Seat 0 is left empty by starting at 1.
            rumble_fill_entrants(world, roster, i, 1);
        }
    }
}

// Puts all four contexts on tournament 0 and seats roster opponents 0 to 5 directly, without
// drawing. Seats are written after the build, which empties them.
void rumble_contexts_reset(World& world, const BattleSchedule& schedule, const BattleRoster& roster)
{
    world.story.area_selected = 0;
    for (std::int32_t i = 0; i < kContexts; ++i) {
        reset_rumble_context(world.rumble[i]);
        rumble_context_build(world, schedule, roster, i, 0);
        for (std::int32_t j = 0; j < kEntrants; ++j) {
            BattleSlotEntry& e = world.rumble[i].roster[j];
            const BattleOpponentRow& o = roster_opponent(roster, j);
            entrant_build_from(e, roster_loadout(roster, o.loadout));
            entrant_pilot_from(e, roster_pilot(roster, o.pilot));
            e.ai_profile = static_cast<std::int16_t>(o.ai_profile);
            e.level = static_cast<std::int16_t>(o.level);
            e.value = 0;
            // With opponent -1 and queue 0, rumble_return_ticket has nothing to put back for these
            // seats.
            e.ticket = RumbleTicket{-1, 0, 0, -1, -1};
            e.queue = 0;
            e.player = static_cast<std::int16_t>(j == 0 ? 0 : kPlayerComputer);
        }
    }
}

void equip_slot_loadouts(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                         std::int32_t day)
{
    rumble_contexts_for_day(world, schedule, roster, day);
}

// Without a loadout nothing changes. Otherwise seat 0 of the selected area's context is replaced,
// using pilot 0 and no ticket, and the last fight result is cleared.
void dev_force_entry(World& world, const BattleRoster& roster, std::optional<std::int32_t> loadout)
{
    if (!loadout) {
        return;
    }
    BattleSlotEntry& e = world.rumble[slot_pair_index(world.story.area_selected)].roster[0];
    empty_entrant(e);
    entrant_build_from(e, roster_loadout(roster, *loadout));
    entrant_pilot_from(e, roster_pilot(roster, 0));
    e.level = 0;
    e.ai_profile = 0;
    e.player = 0;
    e.value = 0;
    e.ticket = RumbleTicket{-1, -1, 0, -1, -1};
    e.queue = 0;
    world.battle_state.result = FightResult{};
}

// The battle state's question about the schedule lives here, beside the other table
// reads of the simulation.
bool world_entry_is_special(const World& world)
{
    const std::int32_t a = world.story.area_selected;
    // Area -1 is let through and, as integer division drops the fraction, -1 / 2 gives column 0.
    // Areas 6 and 7 give column 3, which has no tournament of the day.
    if (world.schedule == nullptr || a < -1 || a > 7) {
        return false;
    }
    const std::int32_t column = a / 2;
    if (column == kNoSpecialColumn) {
        return false;
    }
    const std::int32_t t = day_tournament_slot(world.story, *world.schedule, world.story.day, column);
    const std::int32_t kind = tournament_id_at(*world.schedule, t);
    return kind == kSpecialRuleA || kind == kSpecialRuleB;
}

std::int32_t rumble_opponent_loadout(const BattleRoster& roster, std::int32_t opponent)
{
    return roster_opponent(roster, opponent).loadout;
}
