#include "world_loaders/battle_roster_from_tables.h"

#include "tables/part_catalogue.h"
#include "tables/roster_tables.h"

namespace {

BattleLoadoutRow loadout_from(const RosterTables& tables, const LoadoutRow& l, const std::string& name)
{
    BattleLoadoutRow out;
    out.f_00 = l.unused_00;
    out.body = {l.body, l.body_tune};
    out.leg = {l.leg, l.leg_tune};
    for (int k = 0; k < 4; ++k) {
        out.weapons[k] = {l.weapons[k].row, l.weapons[k].tune};
    }
    out.chip = {l.chip, l.chip_tune};
    out.color = l.color;
    out.sticker = l.sticker;
    for (int k = 0; k < 10; ++k) {
        out.options[k] = l.options[k];
    }
    out.body_class = roster_body_class(tables, l);
    out.leg_class = leg_class_of(roster_leg_kind(tables, l));
    out.weight = roster_build_weight(tables, l);
    out.camo_frames = roster_options_total(tables, l);
    out.name = name;
    return out;
}

BattlePilotRow pilot_from(const PilotRow& p)
{
    BattlePilotRow out;
    out.identity = p.identity;
    out.gantrek_identity = p.gantrek_identity;
    out.team = p.team;
    out.f_06 = p.unused_06;
    // The roster keeps the curve's whole values; the entrant keeps them as floats.
    out.destruction_base = static_cast<float>(p.destruction_value[0]);
    out.destruction_at_mid = static_cast<float>(p.destruction_value[1]);
    out.destruction_at_max = static_cast<float>(p.destruction_value[2]);
    out.destruction_mid = p.destruction_mid;
    out.destruction_negative = static_cast<std::int8_t>(p.destruction_negative);
    out.reaction = p.reaction;
    out.f_1a = p.unused_1a;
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
    out.pilots.reserve(tables.pilots.size());
    for (const PilotRow& row : tables.pilots) {
        out.pilots.push_back(pilot_from(row));
    }
    out.loadouts.reserve(tables.loadouts.size());
    static const std::string kNoName;
    for (std::size_t i = 0; i < tables.loadouts.size(); ++i) {
        // A loadout past the name list takes the first name, as the entrants show it.
        const std::string& name = i < tables.loadout_names.size() ? tables.loadout_names[i]
                                  : !tables.loadout_names.empty() ? tables.loadout_names[0]
                                                                  : kNoName;
        out.loadouts.push_back(loadout_from(tables, tables.loadouts[i], name));
    }
    out.opponents.reserve(tables.opponents.size());
    for (const OpponentRow& row : tables.opponents) {
        const BattlePilotRow p = pilot_from(roster_pilot(tables, row.pilot));
        out.opponents.push_back(
            {row.pilot, row.loadout, row.ai_profile, row.level, destruction_value(p, row.level)});
    }
    out.loadout_count = static_cast<std::int32_t>(tables.loadouts.size());
    out.part_prices[kPartBody] = part_prices(tables, kPartBody, tables.bodies.size());
    out.part_prices[kPartLeg] = part_prices(tables, kPartLeg, tables.legs.size());
    out.part_prices[kPartArmWeapon] = part_prices(tables, kPartArmWeapon, tables.arm_weapons.size());
    out.part_prices[kPartBackWeapon] = part_prices(tables, kPartBackWeapon, tables.back_weapons.size());
    return out;
}
