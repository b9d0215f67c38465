#include "world_loaders/battle_roster_from_tables.h"

#include "tables/part_catalogue.h"
#include "tables/roster_tables.h"

namespace {

// The facts the entry rules ask of a loadout, worked out from the roster's part rows.
BattleLoadoutRow loadout_from(const RosterTables& tables, const BattleLoadoutRow& l, const std::string& name)
{
    BattleLoadoutRow out = l;
    out.body_class = roster_body_class(tables, l);
    out.leg_class = leg_class_of(roster_leg_kind(tables, l));
    out.weight = roster_build_weight(tables, l);
    out.camo_frames = roster_options_total(tables, l);
    out.name = name;
    return out;
}

// The destruction value of an opponent's pilot at the opponent's level, from the curve
// in the float form an entrant keeps it.
std::int32_t destruction_value(const BattlePilotRow& p, std::int32_t level)
{
    RosterCurve c;
    c.base = p.destruction_base;
    c.at_mid = p.destruction_at_mid;
    c.at_max = p.destruction_at_max;
    c.mid = p.destruction_mid;
    c.negative = p.destruction_negative;
    c.present = true;
    return int_curve_value(c, static_cast<std::int16_t>(level));
}

// Every row of one part kind priced at every tune an entrant can hold.
std::vector<BattlePartPrices> part_prices(const RosterTables& tables, std::int32_t kind, std::size_t rows)
{
    std::vector<BattlePartPrices> out(rows);
    for (std::size_t id = 0; id < rows; ++id) {
        for (int t = 0; t < BattlePartPrices::kTunes; ++t) {
            out[id].by_tune[t] = roster_part_price(tables, kind, static_cast<std::int32_t>(id),
                                                   t - BattlePartPrices::kTuneOffset);
        }
    }
    return out;
}

} // namespace

BattleRoster battle_roster_from_tables(const RosterTables& tables)
{
    BattleRoster out;
    out.pilots = tables.pilots;
    out.loadouts.reserve(tables.loadouts.size());
    static const std::string kNoName;
    for (std::size_t i = 0; i < tables.loadouts.size(); ++i) {
        // A loadout past the name list takes the first name, as the entrants show it.
        const std::string& name = i < tables.loadout_names.size() ? tables.loadout_names[i]
                                  : !tables.loadout_names.empty() ? tables.loadout_names[0]
                                                                  : kNoName;
        out.loadouts.push_back(loadout_from(tables, tables.loadouts[i], name));
    }
    out.opponents = tables.opponents;
    for (BattleOpponentRow& row : out.opponents) {
        row.value = destruction_value(roster_pilot(tables, row.pilot), row.level);
    }
    out.loadout_count = static_cast<std::int32_t>(tables.loadouts.size());
    out.part_prices[kPartBody] = part_prices(tables, kPartBody, tables.bodies.size());
    out.part_prices[kPartLeg] = part_prices(tables, kPartLeg, tables.legs.size());
    out.part_prices[kPartArmWeapon] = part_prices(tables, kPartArmWeapon, tables.arm_weapons.size());
    out.part_prices[kPartBackWeapon] = part_prices(tables, kPartBackWeapon, tables.back_weapons.size());
    return out;
}
