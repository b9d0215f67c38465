/*
 * Describes the body, leg and chip records as layouts and lets write_part_table read and write
 * them. Each function only fills in a layout: the array's address, row count and record size, the
 * comment lines, and the columns with their offsets. The layouts are positional initialisers, so
 * their values must stay in the order of the PartTableLayout and PartColumn members. The three
 * arrays lie end to end in the image, which gives a check on every count and size.
 */
#include "extract/tables/part_frame_tables.h"

#include <string>
#include <vector>

#include "extract/tables/part_columns.h"

namespace extract {

namespace {

// Names for the leg geometry codes 0 to 20, found by position: 0 is hl_2leg, 7 is ph_6leg and 20
// is dr_3roller. Inserting or reordering an entry renames the later codes, and a code outside the
// list prints as unknown.
const std::vector<std::string>& frame_tables_leg_geometry_names()
{
    static const std::vector<std::string> names = {
        "hl_2leg",    "hl_4leg",    "hl_2roller", "hl_4roller", "hl_hover", "ph_2leg",  "ph_4leg",
        "ph_6leg",    "ph_3roller", "ph_6roller", "ph_hover",   "ae_2leg",  "ae_4leg",  "ae_2roller",
        "ae_4roller", "ae_6roller", "ae_hover",   "tl_4leg",    "tr_hover", "cg_hover", "dr_3roller",
    };
    return names;
}

} // namespace

// Sixteen records of 64 bytes end at 0x1B5B88 + 0x400 = 0x1B5F88, where the leg array starts.
bool write_body_table(TablesContext& context)
{
    // By these offsets an I32 or F32 curve takes 16 bytes and an I16 curve 8: weight at 24 runs up
    // to sockets at 40, and price at 48 fills the record to 64. The body class is a single byte,
    // and the three bytes after it are not read.
    const PartTableLayout layout{
        "bodies",
        "body",
        "sv_body_table (BodyRecord)",
        0x1B5B88,
        16,
        64,
        {part_curve_comment, part_units_comment,
         "body_class: Gantrek::body_class (hl holy, ph photon, ae aeron, tl, tr, cg, dr drones); names with "
         "\xE6\x95\xB5 are opponent-only parts"},
        {
            {"id", 0, PartForm::Index},
            {"name", 0, PartForm::Text},
            {"body_class", 4, PartForm::NamedI8, &part_body_class_names()},
            {"durability", 8, PartForm::CurveI32},
            {"weight", 24, PartForm::CurveF32},
            {"sockets", 40, PartForm::CurveI16},
            {"price", 48, PartForm::CurveI32},
        },
    };
    return write_part_table(context, layout);
}

// Forty-three records of 192 bytes take 0x2040 bytes and end at 0x1B7FC8, the start of the chip
// array.
bool write_leg_table(TablesContext& context)
{
    // The maker is a 32-bit code here, while the body table's class is one byte, though both use
    // the same name list. Eleven 16-byte curves run without a gap from 12 to 188, where the plain
    // float slide_decay fills the last four bytes; changing one curve's offset would make it
    // overlap a neighbour.
    const PartTableLayout layout{
        "legs",
        "leg",
        "sv_leg_table (LegRecord)",
        0x1B5F88,
        43,
        192,
        {part_curve_comment, part_units_comment, "maker (+0x04): in every row the maker's body class",
         "geometry: Gantrek::leg_class, selects the leg assets; speed km/h, jump metres",
         "turn_deg (degrees a tick), dodge_ground and dodge_air (units a tick): the rates "
         "chassis_apply_performance scales; landing: Actor.leg_6c, landing recovery scaled by (100 - it) / "
         "100",
         "slide_decay: Actor.leg_bc, a float (the game's table header types it int), scales the skid each "
         "frame"},
        {
            {"id", 0, PartForm::Index},
            {"name", 0, PartForm::Text},
            {"maker", 4, PartForm::NamedI32, &part_body_class_names()},
            {"geometry", 8, PartForm::NamedI32, &frame_tables_leg_geometry_names()},
            {"durability", 12, PartForm::CurveI32},
            {"speed", 28, PartForm::CurveF32},
            {"jump", 44, PartForm::CurveF32},
            {"turn_deg", 60, PartForm::CurveF32},
            {"weight", 76, PartForm::CurveF32},
            {"capacity", 92, PartForm::CurveF32},
            {"landing", 108, PartForm::CurveF32},
            {"knockback_resist", 124, PartForm::CurveF32},
            {"price", 140, PartForm::CurveI32},
            {"dodge_ground", 156, PartForm::CurveF32},
            {"dodge_air", 172, PartForm::CurveF32},
            {"slide_decay", 188, PartForm::Float},
        },
    };
    return write_part_table(context, layout);
}

// Ninety-six records of 124 bytes take 0x2E80 bytes and end at 0x1BAE48, the address the arm
// weapon table is read from.
bool write_chip_table(TablesContext& context)
{
    // The lock kinds are single signed bytes at 28 and 40, each followed by an unread byte before
    // the curve at the next even offset. The lock ranges and lock_hit are 8-byte curves, and the
    // price curve at 108 ends the record at 124.
    const PartTableLayout layout{
        "chips",
        "chip",
        "sv_chip_table (ChipRecord)",
        0x1B7FC8,
        96,
        124,
        {part_curve_comment, part_units_comment,
         "style: menu class (archive); bark_profile picks the battle barks (rumble_reaction_profiles row); "
         "family: "
         "with bark_profile the archive's packed family and variant",
         "lock_*: guesses from the Actor fields they fill (chip_lock_kind_a ...); lock_rate reads as /999 * "
         "0.08 + "
         "0.02, lock_hit as a percent",
         "crit_chance, shield_chance (the Repulsion Shield) and break_resist are percent chances"},
        {
            {"id", 0, PartForm::Index},
            {"name", 0, PartForm::Text},
            {"style", 4, PartForm::IntI32},
            {"weight", 8, PartForm::CurveF32},
            {"bark_profile", 24, PartForm::IntI16},
            {"family", 26, PartForm::IntI16},
            {"lock_kind_a", 28, PartForm::IntI8},
            {"lock_range_a", 30, PartForm::CurveI16},
            {"lock_rate", 38, PartForm::IntI16},
            {"lock_kind_b", 40, PartForm::IntI8},
            {"lock_range_b", 42, PartForm::CurveI16},
            {"lock_time", 50, PartForm::IntI16},
            {"lock_hit", 52, PartForm::CurveI16},
            {"crit_chance", 60, PartForm::CurveF32},
            {"shield_chance", 76, PartForm::CurveF32},
            {"break_resist", 92, PartForm::CurveF32},
            {"price", 108, PartForm::CurveI32},
        },
    };
    return write_part_table(context, layout);
}

} // namespace extract
