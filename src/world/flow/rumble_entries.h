#pragma once

#include <cstdint>
#include <optional>

#include "world/flow/rumble_context.h"

struct BattleRoster;
struct BattleSchedule;
struct BattleTournamentRow;
struct StoryProgress;
struct World;

// The story's rumble contexts: building a tournament's ticket queues, drawing tickets
// into entrants, filling entrants from the roster and handing tickets back.

// The context of an "area-selected" value: 0..7 gives value / 2, anything else 0.
std::int32_t slot_pair_index(std::int32_t area_selected);

// The story's status byte of a ticket's opponent: 0 not beaten, 1 beaten, -1 none.
std::int32_t ticket_status(const StoryProgress& story, const RumbleTicket& ticket);
// Kind 2 needs a tournament, kind 1 a pool row above 0, kind 0 a row and a column.
bool ticket_valid(const RumbleTicket& ticket);

// Whether an opponent may enter a tournament under its level range and entry rule.
bool entry_rule_allows(const BattleSchedule& schedule, const BattleRoster& roster, std::int32_t opponent,
                       const BattleTournamentRow& tournament);
// Every set pool row of the context's tournament has all nine places filled.
bool rumble_fixed_unlocked(const World& world, const BattleSchedule& schedule, std::int32_t context);

// The empty state of a context, as a new game and a save reader start from.
void reset_rumble_context(RumbleContext& context);

// Context `context` for tournament `tournament`: its queues from the pools, its
// counters, and six empty entrants.
void rumble_context_build(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                          std::int32_t context, std::int32_t tournament);

struct RumbleDraw {
    RumbleTicket ticket{-1, -1, 0, -1, -1};
    std::int32_t queue = 0; // 1..3
    bool valid = false;
};
// Draws one ticket of the context; an invalid draw changes no queue.
RumbleDraw rumble_draw_ticket(World& world, std::int32_t context);

// Entrant `entrant` of the context from a drawn ticket and its queue number.
void rumble_fill_entrant(World& world, const BattleRoster& roster, std::int32_t context, std::int32_t entrant,
                         const RumbleTicket& ticket, std::int32_t queue);
// Draws and fills entrants first..5; an invalid draw leaves nobody there.
void rumble_fill_entrants(World& world, const BattleRoster& roster, std::int32_t context, std::int32_t first);
// Queues the tournament's fixed entrant once it is unlocked and not yet won.
void rumble_queue_fixed(World& world, const BattleSchedule& schedule, std::int32_t context);
// An entrant's ticket back into its queue after a fight (into queue 1 when a
// not-yet-beaten opponent was beaten), then newly unlocked primaries.
void rumble_return_ticket(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                          std::int32_t context, std::int32_t entrant, bool beaten, bool also_fixed);

// Rebuilds contexts 0..2 for the tournaments of a day and draws their entrants.
void rumble_contexts_for_day(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                             std::int32_t day);
// A new story: every context built for tournament 0 with the first six opponents.
void rumble_contexts_reset(World& world, const BattleSchedule& schedule, const BattleRoster& roster);

// The roster loadout of an opponent (the first row's for an unknown id).
std::int32_t rumble_opponent_loadout(const BattleRoster& roster, std::int32_t opponent);

// The day's line-up for the three entry groups (the shell passes day 0 at start).
void equip_slot_loadouts(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                         std::int32_t day);

// The developer entry: with a loadout (the app's parsed GRAVELSTORM_DEV_ENTRY), the
// current context's entrant 0 becomes that build for seat 0 and the fight result is
// cleared; without one nothing happens.
void dev_force_entry(World& world, const BattleRoster& roster, std::optional<std::int32_t> loadout);
