/*
 * Describes the option records and the 12-byte paint records as layouts for write_part_table.
 * Neither kind holds curves, so the curve comment is left out and all columns are plain values.
 * The option table fixes its own address and count, while the paint writer takes them from its
 * caller, so one layout serves several arrays.
 */
#include "extract/tables/part_option_tables.h"

#include "extract/tables/part_columns.h"

namespace extract {

bool write_option_table(TablesContext& context)
{
    // The unused fields are still printed, so their values can be seen in the file. Bytes 38 and
    // 39 have no column, and the price at 40 ends the 44-byte record.
    const PartTableLayout layout{
        "options",
        "option",
        "sv_option_table (OptionRecord)",
        0x1C1F90,
        107,
        44,
        {part_units_comment,
         "options have plain values, no curves. style: menu class (archive). crit_chance, break_resist and "
         "laser_reduction add to the fighter's (damage_options_apply)",
         "camo_frames: optical camouflage time (rule \"No O.C.\" sums it); camo_recharge: frames. unused_1c "
         "(+0x1C), unused_21 (+0x21): no reader read"},
        {
            {"id", 0, PartForm::Index},
            {"name", 0, PartForm::Text},
            {"style", 4, PartForm::IntI32},
            {"durability", 8, PartForm::IntI32},
            {"weight", 12, PartForm::Float},
            {"sockets", 16, PartForm::IntI32},
            {"crit_chance", 20, PartForm::Float},
            {"break_resist", 24, PartForm::Float},
            {"unused_1c", 28, PartForm::IntI32},
            {"laser_reduction", 32, PartForm::IntU8},
            {"unused_21", 33, PartForm::IntU8},
            {"camo_frames", 34, PartForm::IntI16},
            {"camo_recharge", 36, PartForm::IntI16},
            {"price", 40, PartForm::IntI32},
        },
    };
    return write_part_table(context, layout);
}

// The caller must pass an array of 12-byte records with at least rows entries, as nothing here
// checks the range.
bool write_paint_table(TablesContext& context, const std::string& name, const std::string& head,
                       const std::string& source, std::uint32_t va, std::int32_t rows)
{
    const PartTableLayout layout{
        name,
        head,
        source,
        va,
        rows,
        12,
        {part_units_comment, "selector equals the row in every record (archive)"},
        {
            {"id", 0, PartForm::Index},
            {"name", 0, PartForm::Text},
            {"selector", 4, PartForm::IntI32},
            {"price", 8, PartForm::IntI32},
        },
    };
    return write_part_table(context, layout);
}

} // namespace extract
