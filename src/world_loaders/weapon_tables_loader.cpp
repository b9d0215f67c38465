#include "world_loaders/weapon_tables_loader.h"

#include "tables/table_curve.h"
#include "tables/table_fields.h"
#include "tables/table_row_reader.h"

namespace {

BattleWeaponRow read_weapon_row(bsexp::SexpRef row)
{
    BattleWeaponRow w;
    w.geometry = table_int_as<std::int32_t>(row, "geometry");
    w.weight = read_row_curve(row, "weight", kBattleCurveRule);
    w.behavior = table_int_as<std::int32_t>(row, "behavior");
    w.delivery = table_int_as<std::int32_t>(row, "delivery");
    w.lock_rule = table_int_as<std::int32_t>(row, "lock_rule");
    w.impact = table_int_as<std::int32_t>(row, "impact");
    w.impact_alt = table_int_as<std::int32_t>(row, "impact_alt");
    w.impact_fx = table_int_as<std::int32_t>(row, "impact_fx");
    w.muzzle_fx = table_int_as<std::int32_t>(row, "muzzle_fx");
    w.shot_model = table_int_as<std::int32_t>(row, "shot_model");
    w.elevation_deg = table_int_as<std::int32_t>(row, "elevation_deg");
    w.refire_frames = table_int_as<std::int32_t>(row, "refire_frames");
    w.shot_life = table_int_as<std::int32_t>(row, "shot_life");
    w.shot_speed = read_row_fixed(row, "shot_speed");
    w.beam_length = read_row_fixed(row, "beam_length");
    w.beam_rate = read_row_fixed(row, "beam_rate");
    w.spread_deg = table_int_as<std::int32_t>(row, "spread_deg");
    w.turn_min_deg = read_row_fixed(row, "turn_min_deg");
    w.turn_deg = read_row_curve(row, "turn_deg", kBattleCurveRule);
    w.shots_min = table_int_as<std::int32_t>(row, "shots_min");
    w.shots = read_row_curve(row, "shots", kBattleCurveRule);
    w.damage_min = table_int_as<std::int32_t>(row, "damage_min");
    w.damage = read_row_curve(row, "damage", kBattleCurveRule);
    w.blast_radius_end = read_row_curve(row, "blast_radius_end", kBattleCurveRule);
    w.blast_radius_start = table_int_as<std::int32_t>(row, "blast_radius_start");
    w.impact_frames = read_row_curve(row, "impact_frames", kBattleCurveRule);
    w.impact_damage = read_row_curve(row, "impact_damage", kBattleCurveRule);
    w.resource_min = table_int_as<std::int32_t>(row, "resource_min");
    w.resource = read_row_curve(row, "resource", kBattleCurveRule);
    w.recharge_frames = read_row_curve(row, "recharge_frames", kBattleCurveRule);
    w.stagger = read_row_curve(row, "stagger", kBattleCurveRule);
    w.knockback = read_row_curve(row, "knockback", kBattleCurveRule);
    w.break_chance = read_row_curve(row, "break_chance", kBattleCurveRule);
    return w;
}

BattleChipRow read_chip_row(bsexp::SexpRef row)
{
    BattleChipRow c;
    c.lock_kind_a = table_int_as<std::int32_t>(row, "lock_kind_a");
    c.lock_range_a = read_row_curve(row, "lock_range_a", kBattleCurveRule);
    c.lock_rate = table_int_as<std::int32_t>(row, "lock_rate");
    c.lock_kind_b = table_int_as<std::int32_t>(row, "lock_kind_b");
    c.lock_range_b = read_row_curve(row, "lock_range_b", kBattleCurveRule);
    c.lock_time = table_int_as<std::int32_t>(row, "lock_time");
    c.lock_hit = read_row_curve(row, "lock_hit", kBattleCurveRule);
    c.crit_chance = read_row_curve(row, "crit_chance", kBattleCurveRule);
    c.shield_chance = read_row_curve(row, "shield_chance", kBattleCurveRule);
    c.break_resist = read_row_curve(row, "break_resist", kBattleCurveRule);
    return c;
}

BattleOptionRow read_option_row(bsexp::SexpRef row)
{
    BattleOptionRow o;
    o.durability = table_int_as<std::int32_t>(row, "durability");
    o.crit_chance = read_row_fixed(row, "crit_chance");
    o.break_resist = read_row_fixed(row, "break_resist");
    o.laser_reduction = table_int_as<std::int32_t>(row, "laser_reduction");
    o.camo_frames = table_int_as<std::int32_t>(row, "camo_frames");
    o.camo_recharge = table_int_as<std::int32_t>(row, "camo_recharge");
    return o;
}

bool read_durability(const PackFile& pack, std::string_view file, std::string_view kind, std::string& error,
                     std::vector<BattleTuneCurve>& out)
{
    return for_each_table_row(pack, file, kind, error, [&](bsexp::SexpRef row) {
        out.push_back(read_row_curve(row, "durability", kBattleCurveRule));
    });
}

} // namespace

bool load_weapon_tables(WeaponTables& tables, const PackFile& core, std::string& error)
{
    const bool loaded =
        for_each_table_row(core, "arm_weapons.sexp", "weapon", error,
                           [&](bsexp::SexpRef row) { tables.arm_weapons.push_back(read_weapon_row(row)); }) &&
        for_each_table_row(
            core, "back_weapons.sexp", "weapon", error,
            [&](bsexp::SexpRef row) { tables.back_weapons.push_back(read_weapon_row(row)); }) &&
        for_each_table_row(core, "chips.sexp", "chip", error,
                           [&](bsexp::SexpRef row) { tables.chips.push_back(read_chip_row(row)); }) &&
        for_each_table_row(core, "options.sexp", "option", error,
                           [&](bsexp::SexpRef row) { tables.options.push_back(read_option_row(row)); }) &&
        read_durability(core, "bodies.sexp", "body", error, tables.body_durability) &&
        read_durability(core, "legs.sexp", "leg", error, tables.leg_durability);
    if (!loaded) {
        return false;
    }
    if (tables.arm_weapons.empty() || tables.back_weapons.empty()) {
        error = "weapon tables missing in the core pack";
        return false;
    }
    return true;
}
