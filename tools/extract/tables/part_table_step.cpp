// The part-tables step of the tables family: the eight part catalogue files in order.

#include "extract/tables/part_frame_tables.h"
#include "extract/tables/part_option_tables.h"
#include "extract/tables/part_weapon_table.h"
#include "extract/tables/table_steps.h"

namespace extract {

// Stops at the first writer that fails; nothing here undoes the files already written, and the
// return value does not tell which one failed.
bool run_part_table_writers(TablesContext& context)
{
    // The arm array ends where the back array starts: 0x1BAE48 + 76 * 200 = 0x1BE9A8. The back
    // array in turn ends at the option array, 0x1C1F90.
    return write_body_table(context) && write_leg_table(context) && write_chip_table(context) &&
           write_weapon_table(context, "arm_weapons", "sv_arm_table (WeaponRecord)", 0x1BAE48, 76) &&
           write_weapon_table(context, "back_weapons", "sv_back_table (WeaponRecord)", 0x1BE9A8, 69) &&
           write_option_table(context) &&
           write_paint_table(context, "colors", "color", "sv_color_table (PaintRecord)", 0x1C31F8, 57) &&
           write_paint_table(context, "stickers", "sticker", "sv_sticker_table (PaintRecord)", 0x1C34A8, 206);
}

} // namespace extract
