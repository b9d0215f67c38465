/*
 * Collects the build ids a group's fight may call for, so that its data can be made before the
 * fight. battle_roster_build first refills the group's rumble context in the World when the set-up
 * is show-only, then reads that context's seats and queued tickets and the group's tournament row.
 * The entrant and opponent helpers turn each of them into a build id, and the ids are sorted and
 * made unique at the end.
 */
#include "world_loaders/fight_roster_build.h"

#include <algorithm>

#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

// Seats with this player value add no build; other negative values stand for computer pilots.
constexpr std::int32_t kEmptySeat = -2;
constexpr int kGroupSlots = 6;

std::int32_t opponent_build(const RosterTables& roster, std::int32_t opponent)
{
    return opponent < 0 ? 0 : roster_opponent(roster, opponent).loadout;
}

} // namespace

FighterBuildRecord slot_entry_build_record(const BattleSlotEntry& entry)
{
    FighterBuildRecord record{};
    record.body = entry.body.id;
    record.body_tune = entry.body.tune;
    record.leg = entry.leg.id;
    record.leg_tune = entry.leg.tune;
    record.chip = entry.chip.id;
    record.chip_tune = entry.chip.tune;
    for (int k = 0; k < 4; ++k) {
        record.weapons[k] = entry.weapons[k].id;
        record.weapon_tunes[k] = entry.weapons[k].tune;
    }
    record.color = entry.color;
    record.sticker = entry.sticker;
    for (int k = 0; k < 10; ++k)
        record.options[k] = entry.options[k];
    return record;
}

std::int32_t entrant_build_id(bool chosen_build_flag, const BattleSlotEntry& entry, const FightSetup& setup,
                              const RosterTables& roster)
{
    // The sign of player is tested first, so a chosen build never replaces a computer pilot's
    // loadout.
    if (entry.player < 0)
        return opponent_build(roster, entry.ticket.opponent);
    // One past the last stock id: with 40 loadouts the stock builds are 0 to 39 and the player's
    // own is 40.
    const std::int32_t own = std::int32_t(roster.loadouts.size());
    if (chosen_build_flag && setup.chosen_build >= 0)
        return setup.chosen_build;
    return own;
}

std::int32_t entrant_build_id(const World& world, const BattleSlotEntry& entry, const FightSetup& setup,
                              const RosterTables& roster)
{
    return entrant_build_id(world.battle_state.result.front_end_flag != 0, entry, setup, roster);
}

FightRoster battle_roster_build(World& world, const FightSetup& setup, const RosterTables& roster,
                                const ScheduleTables& schedule)
{
    const std::int32_t group = slot_pair_index(world.story.area_selected);
    // Only a show-only set-up changes the World here. Otherwise the group's context must already
    // be filled, because the seats and queues below are read from it.
    if (setup.show_only) {
        const std::int32_t lineup =
            setup.demo_tournament >= 0 ? setup.demo_tournament : world.story.lineup[group];
        if (lineup >= 0)
            rumble_context_build(world, schedule, roster, group, lineup);
        rumble_fill_entrants(world, roster, group, 0);
        world.rumble[group].entrants = kGroupSlots;
    }
    const RumbleContext& context = world.rumble[group];

    FightRoster out;
    out.records.push_back(slot_entry_build_record(context.roster[0]));
    out.first_build = entrant_build_id(world, context.roster[0], setup, roster);

    for (int j = 0; j < kGroupSlots; ++j) {
        if (context.roster[j].player != kEmptySeat)
            out.build_ids.push_back(entrant_build_id(world, context.roster[j], setup, roster));
    }
    for (const RumbleContext::Queue& queue : context.queues) {
        // The clamp keeps a negative or oversized count from running the loop past the tickets
        // array.
        const std::int32_t count = std::clamp(queue.count, 0, RumbleContext::Queue::kTickets);
        for (std::int32_t k = 0; k < count; ++k) {
            // Skipped here because opponent_build turns a negative opponent into build 0, which
            // would add a build nobody asked for.
            if (queue.tickets[k].opponent >= 0)
                out.build_ids.push_back(opponent_build(roster, queue.tickets[k].opponent));
        }
    }
    const std::int32_t tournament = world.story.lineup[group];
    // The sign is checked before the cast, since -1 as a size_t would be a huge index. A group
    // without a valid tournament simply adds nothing more.
    if (tournament >= 0 && std::size_t(tournament) < schedule.tournaments.size()) {
        const BattleTournamentRow& row = schedule.tournaments[std::size_t(tournament)];
        if (row.fixed_opponent >= 0)
            out.build_ids.push_back(opponent_build(roster, row.fixed_opponent));
        for (const std::int32_t pool : row.pools) {
            if (pool < 0 || std::size_t(pool) >= schedule.pools.size())
                continue;
            // Only the pool's primary opponent is added, and a negative one is left out.
            const std::int32_t first = schedule.pools[std::size_t(pool)].primary;
            if (first >= 0)
                out.build_ids.push_back(opponent_build(roster, first));
        }
    }
    // std::unique drops only neighbouring duplicates, so the sort must come first: 7, 3, 7, 40
    // becomes 3, 7, 40.
    std::sort(out.build_ids.begin(), out.build_ids.end());
    out.build_ids.erase(std::unique(out.build_ids.begin(), out.build_ids.end()), out.build_ids.end());
    return out;
}
