/*
 * Finds roster rows by id through one shared template that substitutes a row instead of failing,
 * and prices parts from per-tune tables. The returned references point into the roster's own
 * vectors or at a static default, so they last only until those vectors are resized.
 */
#include "world/data/battle_roster.h"

#include <cstddef>

namespace {

template <class Row>
const Row& always_row(const std::vector<Row>& rows, std::int32_t id)
{
    // Static, so the reference stays valid after the return; each row type gets its own.
    static const Row kFallback{};
    if (rows.empty()) {
        return kFallback;
    }
    return id >= 0 && static_cast<std::size_t>(id) < rows.size() ? rows[static_cast<std::size_t>(id)]
                                                                 : rows[0];
}

} // namespace

const BattleOpponentRow& roster_opponent(const BattleRoster& roster, std::int32_t opponent)
{
    return always_row(roster.opponents, opponent);
}

const BattleLoadoutRow& roster_loadout(const BattleRoster& roster, std::int32_t loadout)
{
    return always_row(roster.loadouts, loadout);
}

const BattlePilotRow& roster_pilot(const BattleRoster& roster, std::int32_t pilot)
{
    return always_row(roster.pilots, pilot);
}

std::int32_t roster_part_price(const BattleRoster& roster, std::int32_t kind, std::int32_t id,
                               std::int8_t tune)
{
    if (kind < 0 || kind >= BattleRoster::kPricedKinds || id < 0) {
        return 0;
    }
    const std::vector<BattlePartPrices>& rows = roster.part_prices[kind];
    if (rows.empty()) {
        return 0;
    }
    const BattlePartPrices& row =
        static_cast<std::size_t>(id) < rows.size() ? rows[static_cast<std::size_t>(id)] : rows[0];
    // The offset maps tune -128..127 to index 0..255, so no int8 value leaves the array; tune -3
    // reads entry 125.
    return row.by_tune[tune + BattlePartPrices::kTuneOffset];
}
