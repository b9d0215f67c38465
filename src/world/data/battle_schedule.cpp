/*
 * Resolves the story calendar: a day picks a row, a slot in that row names a tournament, and a
 * beaten story can replace that tournament. Tournaments, pools and rules are looked up by id, with
 * a static default row for ids outside their list.
 */
#include "world/data/battle_schedule.h"

#include <cstddef>

#include "world/fixed/int_ops.h"
#include "world/game_state/story_progress.h"

namespace {

// Unlike the roster's lookup, a bad id does not fall back to row 0, so pool -1 gives a pool of
// nobody rather than the first pool's opponents.
template <class Row>
const Row& checked_row(const std::vector<Row>& rows, std::int32_t id)
{
    static const Row kFallback{};
    if (id < 0 || static_cast<std::size_t>(id) >= rows.size()) {
        return kFallback;
    }
    return rows[static_cast<std::size_t>(id)];
}

} // namespace

const BattleTournamentRow& schedule_tournament(const BattleSchedule& schedule, std::int32_t tournament)
{
    return checked_row(schedule.tournaments, tournament);
}

const BattlePoolRow& schedule_pool(const BattleSchedule& schedule, std::int32_t pool)
{
    return checked_row(schedule.pools, pool);
}

const BattleRuleRow& schedule_rule(const BattleSchedule& schedule, std::int32_t rule)
{
    return checked_row(schedule.rules, rule);
}

const BattleDayRow& schedule_day_row(const BattleSchedule& schedule, std::int32_t day)
{
    // Day 60 reads row 0 again; the bounds check still matters when fewer than 60 days are loaded.
    return checked_row(schedule.days, fixed::wrap_index(day, BattleSchedule::kDays));
}

std::int32_t tournament_id_at(const BattleSchedule& schedule, std::int32_t tournament)
{
    // The constant caps the id even if more rows are loaded, and the size test covers a shorter
    // list.
    if (tournament < 0 || tournament >= BattleSchedule::kTournaments ||
        static_cast<std::size_t>(tournament) >= schedule.tournaments.size()) {
        return -1;
    }
    return schedule.tournaments[static_cast<std::size_t>(tournament)].rule;
}

std::int32_t day_tournament_slot(const StoryProgress& story, const BattleSchedule& schedule, std::int32_t day,
                                 std::int32_t slot)
{
    if (slot < 0 || slot > 3) {
        return 0;
    }
    const std::int32_t tournament = schedule_day_row(schedule, day).tournaments[slot];
    // With the default ids, 49 becomes 52 here; the other two post-game entries are not used by
    // this lookup.
    if (tournament == schedule.first_ranker_tournament && story.beaten != 0) {
        return schedule.post_game_ranker_tournaments[0];
    }
    return tournament;
}
