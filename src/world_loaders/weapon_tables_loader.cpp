#include "world_loaders/weapon_tables_loader.h"

#include "world_loaders/table_fields.h"
#include "world_loaders/table_rows.h"

namespace {

BattleWeaponRow read_weapon_row(bsexp::SexpRef row)
{
    BattleWeaponRow w;
    w.geometry = read_row_int(row, "geometry");
    w.weight = read_row_curve(row, "weight");
    w.behavior = read_row_int(row, "behavior");
    w.delivery = read_row_int(row, "delivery");
    w.lock_rule = read_row_int(row, "lock_rule");
    w.impact = read_row_int(row, "impact");
    w.impact_alt = read_row_int(row, "impact_alt");
    w.impact_fx = read_row_int(row, "impact_fx");
    w.muzzle_fx = read_row_int(row, "muzzle_fx");
    w.shot_model = read_row_int(row, "shot_model");
    w.elevation_deg = read_row_int(row, "elevation_deg");
    w.refire_frames = read_row_int(row, "refire_frames");
    w.shot_life = read_row_int(row, "shot_life");
    w.shot_speed = read_row_fixed(row, "shot_speed");
    w.beam_length = read_row_fixed(row, "beam_length");
    w.beam_rate = read_row_fixed(row, "beam_rate");
    w.spread_deg = read_row_int(row, "spread_deg");
    w.turn_min_deg = read_row_fixed(row, "turn_min_deg");
    w.turn_deg = read_row_curve(row, "turn_deg");
    w.shots_min = read_row_int(row, "shots_min");
    w.shots = read_row_curve(row, "shots");
    w.damage_min = read_row_int(row, "damage_min");
    w.damage = read_row_curve(row, "damage");
    w.blast_radius_end = read_row_curve(row, "blast_radius_end");
    w.blast_radius_start = read_row_int(row, "blast_radius_start");
    w.impact_frames = read_row_curve(row, "impact_frames");
    w.impact_damage = read_row_curve(row, "impact_damage");
    w.resource_min = read_row_int(row, "resource_min");
    w.resource = read_row_curve(row, "resource");
    w.recharge_frames = read_row_curve(row, "recharge_frames");
    w.stagger = read_row_curve(row, "stagger");
    w.knockback = read_row_curve(row, "knockback");
    w.break_chance = read_row_curve(row, "break_chance");
    return w;
}

BattleChipRow read_chip_row(bsexp::SexpRef row)
{
    BattleChipRow c;
    c.lock_kind_a = read_row_int(row, "lock_kind_a");
    c.lock_range_a = read_row_curve(row, "lock_range_a");
    c.lock_rate = read_row_int(row, "lock_rate");
    c.lock_kind_b = read_row_int(row, "lock_kind_b");
    c.lock_range_b = read_row_curve(row, "lock_range_b");
    c.lock_time = read_row_int(row, "lock_time");
    c.lock_hit = read_row_curve(row, "lock_hit");
    c.crit_chance = read_row_curve(row, "crit_chance");
    c.shield_chance = read_row_curve(row, "shield_chance");
    c.break_resist = read_row_curve(row, "break_resist");
    return c;
}

BattleOptionRow read_option_row(bsexp::SexpRef row)
{
    BattleOptionRow o;
    o.durability = read_row_int(row, "durability");
    o.crit_chance = read_row_fixed(row, "crit_chance");
    o.break_resist = read_row_fixed(row, "break_resist");
    o.laser_reduction = read_row_int(row, "laser_reduction");
    o.camo_frames = read_row_int(row, "camo_frames");
    o.camo_recharge = read_row_int(row, "camo_recharge");
    return o;
}

bool read_durability(const PackFile& pack, std::string_view file, std::string_view kind, std::string& error,
                     std::vector<BattleTuneCurve>& out)
{
    return for_each_table_row(pack, file, kind, error,
                              [&](bsexp::SexpRef row) { out.push_back(read_row_curve(row, "durability")); });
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
