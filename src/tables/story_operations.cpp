/*
 * Keeps the rules by which a story moves on: the day, money, tournament wins, finished events and
 * the next front-end state. enter_day fills the lineup, select_entry_slot packs the chosen slot
 * and its night into area_selected, and pay_entry_fee takes the fee and notes the win counts that
 * trigger predicates later compare with. next_event_for_state picks the first trigger row that
 * passes, marks its event done and remembers where the talk came from and leads to. The schedule
 * tables are only read here; changes go into StoryProgress.
 */
#include "tables/story_operations.h"

#include <algorithm>
#include <cstring>
#include <limits>

// The progress record sizes its arrays with its own constants, while the code below indexes them
// with the table ids. These checks keep the two in step.
static_assert(StoryProgress::kPoolRows == kPoolRows);
static_assert(StoryProgress::kTournaments == kTournamentRows);
static_assert(StoryProgress::kEventWords * 32 >= kTriggerRows);

namespace {

constexpr int kEventBits = StoryProgress::kEventWords * 32;
// Only the value 1 counts as won, so this still reads as not won while marking a tournament
// without a fixed opponent.
constexpr uint8_t kNotWonNoFixedOpponent = 255;
constexpr int kLineupSlots = 4;

int trigger_count(const ScheduleTables& tables)
{
    return std::min(int(tables.triggers.size()), kTriggerRows);
}

// Events are numbered by trigger row, so moving a row in the data changes which event a stored bit
// stands for.
void set_event_done(StoryProgress& story, int event, bool done)
{
    if (event < 0 || event >= kEventBits) {
        return;
    }
    // Event 37 is bit 5 of word 1. The shifted one is unsigned so that bit 31 is usable too.
    const uint32_t bit = uint32_t(1) << (event % 32);
    if (done) {
        story.events_done[event / 32] |= bit;
    } else {
        story.events_done[event / 32] &= ~bit;
    }
}

int32_t entry_slot(const StoryProgress& story)
{
    // area_selected holds slot * 2 + night: 5 means slot 2, night 1.
    return story.area_selected / 2;
}

int32_t entry_night(const StoryProgress& story)
{
    return story.area_selected % 2;
}

// The entry fee of a tournament's rule.
int32_t entry_fee(const ScheduleTables& tables, int32_t tournament)
{
    return schedule_rule(tables, schedule_tournament(tables, tournament).rule).entry_fee;
}

// Decides one trigger's predicate from the current progress. The "at entry" kinds compare with
// counts saved by pay_entry_fee, so they make sense only after an entry has been paid for.
bool predicate_passes(const StoryProgress& story, const ScheduleTables& tables, const TriggerRow& row)
{
    const int32_t slot = entry_slot(story);
    switch (row.predicate_kind) {
    case kPredicateNone:
    case kPredicateAlways:
        return true;
    case kPredicateNever:
        return false;
    case kPredicateRule1To4: {
        // What tournament_id_at returns is treated as a rule number here and in the comparisons
        // below.
        const int32_t rule = tournament_id_at(tables, entry_tournament(story, tables));
        return rule >= 1 && rule <= 4;
    }
    case kPredicateAreaRankerToday: {
        // predicate_a serves as slot and area alike: the ranker of area n is looked for in slot n.
        const int32_t tournament = day_tournament_slot(story, tables, story.day, row.predicate_a);
        return tournament >= 0 && tournament_id_at(tables, tournament) == kRankerRule &&
               !area_ranker_is_won(story, tables, row.predicate_a);
    }
    case kPredicateRankerBoutWon:
        // The ranker's win is 0 or 1, so a difference from the saved value means it changed since
        // the entry.
        return tournament_id_at(tables, entry_tournament(story, tables)) == kRankerRule &&
               area_ranker_won(story, tables, slot) != story.ranker_wins_at_entry;
    case kPredicateRankerBoutUnwon:
        // Also requires that the ranker was never beaten. Losing a rematch, with 1 saved and 1
        // now, fails here but passes the "any" kind below.
        return !area_ranker_is_won(story, tables, slot) &&
               tournament_id_at(tables, entry_tournament(story, tables)) == kRankerRule &&
               area_ranker_won(story, tables, slot) == story.ranker_wins_at_entry;
    case kPredicateRankerBoutUnwonAny:
        return tournament_id_at(tables, entry_tournament(story, tables)) == kRankerRule &&
               area_ranker_won(story, tables, slot) == story.ranker_wins_at_entry;
    case kPredicateStoryGe:
        // Counts class wins and area rankers together, so with three groups of eight the total can
        // reach 27.
        return total_class_wins(story, tables) >= row.predicate_b;
    case kPredicateRule23:
        return tournament_id_at(tables, entry_tournament(story, tables)) == kRule23;
    case kPredicateClassWinsChanged:
        return class_wins(story, tables, slot) != story.class_wins_at_entry;
    case kPredicateSongsGe:
        return story_count_set_bytes(story) >= row.predicate_b;
    case kPredicateClassWinsGe:
        return class_wins(story, tables, row.predicate_a) >= row.predicate_b;
    default:
        return false;
    }
}

// Checks one row against a move from src to dst; the first failed condition rejects it. Reading it
// changes nothing, so callers mark the event themselves.
bool trigger_passes(const StoryProgress& story, const ScheduleTables& tables, int index, int32_t src,
                    int32_t dst)
{
    const TriggerRow& row = tables.triggers[size_t(index)];
    if (row.enabled == 0) {
        return false;
    }
    // Source and destination have no wildcard: a row with -1 in either never matches.
    if (row.src != src || row.src < 0 || row.src > kMaxTriggerState || row.dst != dst || row.dst < 0 ||
        row.dst > kMaxTriggerState) {
        return false;
    }
    // Zero at either end switches the prerequisite off. The ends may come in either order, so 7
    // and 4 require events 4, 5, 6 and 7 to be done.
    if (row.prereq_first != 0 && row.prereq_last != 0) {
        const int first = std::min(row.prereq_first, row.prereq_last);
        const int last = std::max(row.prereq_first, row.prereq_last);
        for (int event = first; event <= last; ++event) {
            if (!event_done(story, event)) {
                return false;
            }
        }
    }
    // A row fires once, until its own event bit is cleared again.
    if (event_done(story, index)) {
        return false;
    }
    // A predicate number outside 0..kMaxPredicate skips the check, so the row passes this step
    // whatever its predicate kind is.
    if (row.predicate >= 0 && row.predicate <= kMaxPredicate && !predicate_passes(story, tables, row)) {
        return false;
    }
    const int32_t tournament = entry_tournament(story, tables);
    // In this and the following filters a value outside the valid range means no condition, so -1
    // accepts anything.
    if (row.tournament >= 0 && row.tournament < kTournamentRows && row.tournament != tournament) {
        return false;
    }
    if (row.stage >= 0 && row.stage <= 3 && row.stage != entry_slot(story)) {
        return false;
    }
    if (row.rule >= 0 && row.rule < kRuleRows && row.rule != tournament_id_at(tables, tournament)) {
        return false;
    }
    if (row.night >= 0 && row.night <= 1 && row.night != entry_night(story)) {
        return false;
    }
    return true;
}

} // namespace

bool tournament_won(const StoryProgress& story, int32_t tournament)
{
    return tournament >= 0 && tournament < StoryProgress::kTournaments &&
           story.won_tournaments[tournament] == 1;
}

// Unused places in a group may hold -1: tournament_won rejects negative ids, so they add nothing.
int class_wins(const StoryProgress& story, const ScheduleTables& tables, int32_t group)
{
    if (group < 0 || group >= kClassGroups) {
        return 0;
    }
    int wins = 0;
    for (const int32_t tournament : tables.class_tournaments[group]) {
        wins += tournament_won(story, tournament) ? 1 : 0;
    }
    return wins;
}

int area_ranker_won(const StoryProgress& story, const ScheduleTables& tables, int32_t area)
{
    if (area < 0 || area >= kAreas) {
        return 0;
    }
    // Returns a number and not a bool because callers add it up and compare it with
    // ranker_wins_at_entry.
    return tournament_won(story, tables.area_ranker_tournaments[area]) ? 1 : 0;
}

bool area_ranker_is_won(const StoryProgress& story, const ScheduleTables& tables, int32_t area)
{
    return area_ranker_won(story, tables, area) != 0;
}

int area_rankers_won_count(const StoryProgress& story, const ScheduleTables& tables)
{
    int count = 0;
    for (int32_t area = 0; area < kAreas; ++area) {
        count += area_ranker_won(story, tables, area);
    }
    return count;
}

int total_class_wins(const StoryProgress& story, const ScheduleTables& tables)
{
    int total = 0;
    for (int32_t group = 0; group < kClassGroups; ++group) {
        // One index serves for both the class group and the area, which relies on kClassGroups and
        // kAreas being equal.
        total += class_wins(story, tables, group) + area_ranker_won(story, tables, group);
    }
    return total;
}

int story_count_set_bytes(const StoryProgress& story)
{
    return int(
        std::count_if(story.songs, story.songs + kCountedSongs, [](uint8_t state) { return state != 0; }));
}

int event_done(const StoryProgress& story, int32_t event)
{
    // An event out of range reads as not done, so a prerequisite that names one is never met.
    if (event < 0 || event >= kEventBits) {
        return 0;
    }
    return int((story.events_done[event / 32] >> (event % 32)) & 1u);
}

int32_t entry_code_split(const StoryProgress& story)
{
    return entry_slot(story);
}

int32_t entry_tournament(const StoryProgress& story, const ScheduleTables& tables)
{
    const int32_t slot = entry_slot(story);
    // Slot 3 of the selection has no tournament of its own and gives -1.
    if (slot < 0 || slot > 2) {
        return -1;
    }
    // Goes through day_tournament_slot and not story.lineup, where enter_day may have put another
    // tournament in its place.
    return day_tournament_slot(story, tables, story.day, slot);
}

int entry_slot_status(const StoryProgress& story, const ScheduleTables& tables, int32_t slot)
{
    // Answered before the lineup is looked at, so the fourth slot reports the same status whatever
    // is stored there.
    if (slot == 3) {
        return kEntryFourthSlot;
    }
    if (slot < 0 || slot > 3 || story.lineup[slot] < 0) {
        return kEntryNone;
    }
    const int32_t tournament = story.lineup[slot];
    const int group = tournament_group_match(tables, slot, tournament);
    // The comparison includes equality, so the area ranker opens only with more than
    // kRankerClassWins wins in that class.
    if (group == 1 && class_wins(story, tables, slot) <= kRankerClassWins) {
        return kEntryRankerLocked;
    }
    if (group == 2 && area_rankers_won_count(story, tables) < kAreas) {
        return kEntryFirstRankerLocked;
    }
    // Both sides are compared as unsigned: a fee of -1 counts as 4294967295, which no balance kept
    // by add_money can meet.
    if (uint32_t(story.money) < uint32_t(entry_fee(tables, tournament))) {
        return kEntryNoMoney;
    }
    return kEntryOpen;
}

int count_events_done(const StoryProgress& story, const ScheduleTables& tables)
{
    int count = 0;
    for (int i = 0; i < trigger_count(tables); ++i) {
        // Rows with repeat -1 are left out because next_event_for_state clears their bits again,
        // which would make the count drop.
        if (tables.triggers[size_t(i)].repeat != -1 && event_done(story, i)) {
            ++count;
        }
    }
    return count;
}

int count_talk_triggers(const ScheduleTables& tables)
{
    return int(std::count_if(tables.triggers.begin(), tables.triggers.end(),
                             [](const TriggerRow& row) { return row.repeat != -1; }));
}

int count_filled_records(const ScheduleTables& tables)
{
    return count_talk_triggers(tables);
}

// Clears the history of a story: events, defeats, wins, songs and counters. Day, money and lineup
// are left to story_begin.
void story_reset(StoryProgress& story, const ScheduleTables& tables)
{
    std::memset(story.events_done, 0, sizeof story.events_done);
    for (int32_t p = 0; p < kPoolRows; ++p) {
        const BattlePoolRow& pool = schedule_pool(tables, p);
        // -1 marks a place with no opponent and 0 an opponent not yet beaten; story_record_event
        // later writes 1.
        story.pool_states[p][0] = pool.primary == -1 ? -1 : 0;
        for (int k = 0; k < 8; ++k) {
            story.pool_states[p][1 + k] = pool.alternates[k] == -1 ? -1 : 0;
        }
    }
    for (int32_t t = 0; t < kTournamentRows; ++t) {
        story.won_tournaments[t] =
            schedule_tournament(tables, t).fixed_opponent == -1 ? kNotWonNoFixedOpponent : 0;
    }
    std::memset(story.songs, 0, sizeof story.songs);
    // Must follow the memset, which would otherwise wipe the starting song.
    story.songs[kStartingSong] = kSongHeard;
    story.beaten = 0;
    story.cycles = 0;
    story.days_played = 0;
}

void story_begin(StoryProgress& story, const ScheduleTables& tables, int32_t index)
{
    story.day = 0;
    story.money = kStartingMoney;
    // The lineup depends on beaten and won_tournaments, so those must already hold their proper
    // values when a story begins.
    enter_day(story, tables, 0, index);
}

// Fills lineup slots 0 to 2 for the given day and stores -1 where nothing is held. The day itself
// is not stored; callers set story.day.
void enter_day(StoryProgress& story, const ScheduleTables& tables, int32_t day, int32_t index)
{
    for (int32_t slot = 0; slot < 3; ++slot) {
        int32_t tournament = day_tournament_slot(story, tables, day, slot);
        if (tournament < 0) {
            story.lineup[slot] = -1;
            continue;
        }
        // After the story is beaten, index picks which post-game ranker replaces the calendar's
        // entry. With an index outside 0..2 the entry stays as it is.
        if (tournament == tables.post_game_ranker_tournaments[0] && story.beaten && index >= 0 &&
            index < kAreas) {
            tournament = tables.post_game_ranker_tournaments[index];
        }
        // Comes after the replacement so that it judges the tournament really offered. Once won,
        // this one leaves its slot empty.
        if (tournament == kWonOnceTournament && story.won_tournaments[kWonOnceTournament] == 1) {
            tournament = -1;
        }
        story.lineup[slot] = tournament;
    }
}

void advance_day(StoryProgress& story, const ScheduleTables& tables, int32_t index)
{
    // 64 bits and >= so that a damaged day past the calendar comes back to day 0.
    int64_t day = int64_t(story.day) + 1;
    if (day >= kDayRows) {
        // Trips through the calendar are counted only after the story is beaten, and the counter
        // stops at its maximum instead of overflowing.
        if (story.beaten && story.cycles < std::numeric_limits<int32_t>::max()) {
            ++story.cycles;
        }
        day = 0;
    }
    story.day = int32_t(day);
    // Limiting before adding keeps the sum in range: at kMaxDaysPlayed it takes one less, adds 1
    // and stays there.
    story.days_played = std::min(story.days_played, kMaxDaysPlayed - 1) + 1;
    enter_day(story, tables, story.day, index);
    story.map_spin_money = 0;
}

void add_money(StoryProgress& story, int64_t amount)
{
    constexpr int64_t kMax = StoryProgress::kMoneyMax;
    // The amount is limited first, so the 64-bit sum cannot overflow even for extreme arguments.
    const int64_t money = int64_t(story.money) + std::clamp(amount, -kMax, kMax);
    // Spending too much empties the purse: 300 less 500 leaves 0, not -200.
    story.money = int32_t(std::clamp<int64_t>(money, 0, kMax));
}

void select_entry_slot(StoryProgress& story, const ScheduleTables& tables, int32_t slot)
{
    int64_t night = 0;
    if (slot >= 0 && slot < kLineupSlots && story.lineup[slot] >= 0) {
        // An empty slot keeps night 0, so area_selected still names the slot.
        night = schedule_tournament(tables, story.lineup[slot]).night;
    }
    // Wraps like the 32-bit sum for arguments no caller passes.
    story.area_selected = int32_t(uint32_t(int64_t(slot) * 2 + night));
}

void pay_entry_fee(StoryProgress& story, const ScheduleTables& tables, int32_t slot)
{
    int32_t tournament = 0;
    if (slot >= 0 && slot <= 2 && story.lineup[slot] >= 0) {
        tournament = story.lineup[slot];
    }
    // Nothing is refused here when the money falls short; entry_slot_status is what tells whether
    // the entry is affordable.
    add_money(story, -int64_t(entry_fee(tables, tournament)));
    // The counts must be saved before the result is recorded, or a new win would not show as a
    // change. The predicates compare for the slot in area_selected, so slot has to be the same
    // one.
    story.class_wins_at_entry = class_wins(story, tables, slot);
    story.ranker_wins_at_entry = area_ranker_won(story, tables, slot);
}

// Kind 0 records a beaten alternate, 1 a pool's primary and 2 a won tournament. Other kinds and
// ids out of range are ignored.
void story_record_event(StoryProgress& story, const DefeatRecord& record)
{
    switch (record.kind) {
    case 0:
        if (record.pool >= 0 && record.pool < kPoolRows && record.alternate >= 0 && record.alternate < 8) {
            // State 0 is the primary's, so alternate 3 is kept at index 4.
            story.pool_states[record.pool][1 + record.alternate] = 1;
        }
        break;
    case 1:
        if (record.pool >= 0 && record.pool < kPoolRows) {
            story.pool_states[record.pool][0] = 1;
        }
        break;
    case 2:
        if (record.tournament >= 0 && record.tournament < kTournamentRows) {
            story.won_tournaments[record.tournament] = 1;
        }
        break;
    default:
        break;
    }
}

void story_mark_flag(StoryProgress& story)
{
    // From here on post-game rankers can appear and advance_day counts cycles.
    story.beaten = 1;
}

TriggerMatch find_event_trigger(const StoryProgress& story, const ScheduleTables& tables, int32_t src,
                                int32_t dst)
{
    // Row order is priority: when several rows pass, the first one is taken.
    for (int i = 0; i < trigger_count(tables); ++i) {
        if (trigger_passes(story, tables, i, src, dst)) {
            return TriggerMatch{i, tables.triggers[size_t(i)].state};
        }
    }
    // Without a match the state is dst itself, so the caller's move goes ahead unchanged.
    return TriggerMatch{kTriggerRows, dst};
}

// Returns the state to go to. Suppose a move from 10 to 20 is caught by a trigger with state 90:
// 90 is returned, and 10 and 20 are saved. Leaving 90 searches 10 to 20 again and returns 20 once
// no further talk passes.
int32_t next_event_for_state(StoryProgress& story, const ScheduleTables& tables, int32_t state, int32_t dst)
{
    if (trigger_enabled(tables, state)) {
        // Leaving a talk: the next talk of the same chain, if any.
        const TriggerMatch next = find_event_trigger(story, tables, story.talk_src, story.talk_dst);
        if (next.index < kTriggerRows) {
            // Marked before returning, so the next search moves past this row instead of finding
            // it again.
            set_event_done(story, next.index, true);
            return next.state;
        }
        for (int i = 0; i < trigger_count(tables); ++i) {
            // The chain has ended, so repeatable rows are cleared and may play the next time.
            // Doing this earlier would let the same talk match again within its chain.
            if (tables.triggers[size_t(i)].repeat == -1) {
                set_event_done(story, i, false);
            }
        }
        return story.talk_dst;
    }
    const TriggerMatch match = find_event_trigger(story, tables, state, dst);
    if (match.index >= kTriggerRows) {
        return dst;
    }
    // Saved only when a talk begins; while the chain runs they stay fixed, and the dst argument is
    // not used.
    story.talk_src = state;
    story.talk_dst = dst;
    set_event_done(story, match.index, true);
    return match.state;
}
