/*
 * Describes the 200-byte weapon record once, so that arm and back weapons come out with the same
 * columns. The caller supplies the file name, source label, address and row count;
 * write_part_table does the reading and writing. The two local lists name the behavior and
 * delivery codes by position, and codes beyond them print as unknown.
 */
#include "extract/tables/part_weapon_table.h"

#include <vector>

#include "extract/tables/part_columns.h"

namespace extract {

namespace {

// The controller numbers: 0 to 4 fire, 5 laser, 6 melee.
const std::vector<std::string>& weapon_table_behavior_names()
{
    // The first five controllers share one label, but the number is printed beside it, so 0 and 3
    // can still be told apart. The repeated entries are needed: with a single fire, laser would
    // move from 5 to 1.
    static const std::vector<std::string> names = {"fire", "fire", "fire", "fire", "fire", "laser", "melee"};
    return names;
}

const std::vector<std::string>& weapon_table_delivery_names()
{
    // Codes 0 to 2; a stored 3 prints as unknown.
    static const std::vector<std::string> names = {"straight", "rotating", "guided"};
    return names;
}

} // namespace

// Every row starts with weapon in either file, so a row's table is known only from its file name,
// and the same id in the two files means different weapons.
bool write_weapon_table(TablesContext& context, const std::string& name, const std::string& source,
                        std::uint32_t va, std::int32_t rows)
{
    // Geometry stays a bare number because no name list is given for it, unlike the leg table's.
    // The single-byte codes from 28 to 35 are read unsigned, so a none marker of 255 stays 255 and
    // does not become -1. A lower limit is a separate field placed before its curve: shots_min at
    // 80 takes two bytes and the shots curve runs from 82 to 90. The bytes at 42, 43 and 57 to 59
    // are not read. The price curve at 184 ends the record at 200, so a column reaching past that
    // would read the next weapon.
    const PartTableLayout layout{
        name,
        "weapon",
        source,
        va,
        rows,
        200,
        {part_curve_comment, part_units_comment,
         "a fitted record is copied to Weapon +0x20; stat+N in the game's table header is Weapon +0x20+N. "
         "maker "
         "(+0x04): in every row the maker's body class",
         "geometry: Gantrek::weapon_class, selects the weapon assets (-1 none). behavior: the controller "
         "(0..4 "
         "fire, 5 laser, 6 melee), 1 takes a lock",
         "delivery: shot update (straight, rotating, guided); lock_rule: AiWeapon; impact/impact_alt: impact "
         "profile (0x98E5A)",
         "muzzle_fx: 0, 1 flash models 0x39E/0x39F, 2 model 0x3F3, 3 and 4 a sound only, 5 the laser's, 6 "
         "none; "
         "shot_model: row of the shot look table 0x2533C0, 255 none",
         "impact_fx: row of impact_fx.sexp. *_deg fields hold degrees the game turns to radians; shot_speed, "
         "beam_length and beam_rate are floats (the game's table header types them int)",
         "elevation_deg (+0x24): stat+0x04; blast_radius_end (+0x64): stat+0x2C; blast_radius_start (+0x6C): "
         "stat+0x30; *_min: lower limit of the curve's value"},
        {
            {"id", 0, PartForm::Index},
            {"name", 0, PartForm::Text},
            {"maker", 4, PartForm::NamedI32, &part_body_class_names()},
            {"geometry", 8, PartForm::IntI32},
            {"weight", 12, PartForm::CurveF32},
            {"behavior", 28, PartForm::NamedU8, &weapon_table_behavior_names()},
            {"delivery", 29, PartForm::NamedU8, &weapon_table_delivery_names()},
            {"lock_rule", 30, PartForm::IntU8},
            {"impact", 31, PartForm::IntU8},
            {"impact_alt", 32, PartForm::IntU8},
            {"muzzle_fx", 33, PartForm::IntU8},
            {"shot_model", 34, PartForm::IntU8},
            {"impact_fx", 35, PartForm::IntU8},
            {"elevation_deg", 36, PartForm::IntI16},
            {"refire_frames", 38, PartForm::IntU16},
            {"shot_life", 40, PartForm::IntU16},
            {"shot_speed", 44, PartForm::Float},
            {"beam_length", 48, PartForm::Float},
            {"beam_rate", 52, PartForm::Float},
            {"spread_deg", 56, PartForm::IntU8},
            {"turn_min_deg", 60, PartForm::Float},
            {"turn_deg", 64, PartForm::CurveF32},
            {"shots_min", 80, PartForm::IntI16},
            {"shots", 82, PartForm::CurveI16},
            {"damage_min", 90, PartForm::IntI16},
            {"damage", 92, PartForm::CurveI16},
            {"blast_radius_end", 100, PartForm::CurveI16},
            {"blast_radius_start", 108, PartForm::IntI16},
            {"impact_frames", 110, PartForm::CurveI16},
            {"impact_damage", 118, PartForm::CurveI16},
            {"resource_min", 126, PartForm::IntI16},
            {"resource", 128, PartForm::CurveI16},
            {"recharge_frames", 136, PartForm::CurveI16},
            {"stagger", 144, PartForm::CurveI16},
            {"knockback", 152, PartForm::CurveF32},
            {"break_chance", 168, PartForm::CurveF32},
            {"price", 184, PartForm::CurveI32},
        },
    };
    return write_part_table(context, layout);
}

} // namespace extract
