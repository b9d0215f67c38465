/*
 * Turns one garage's build into the loadout row of a fight. The row first gets its empty values,
 * then each place with a valid slot number is overwritten from the owned part it names.
 */
#include "frontend/garage/garage_build_loadout.h"

namespace {

// A build's place holds an owned-slot number, not a part number; one out of range, such as -1,
// gives null.
const OwnedPart* loadout_owned(const Garages& garages, std::int16_t ref)
{
    return ref >= 0 && ref < kOwnedPartSlotCount ? &garages.owned[std::size_t(ref)] : nullptr;
}

void loadout_part(BattleLoadoutRow::Part& out, const Garages& garages, std::int16_t ref)
{
    // A null part leaves out untouched, so the caller must have written the empty values before.
    if (const OwnedPart* part = loadout_owned(garages, ref)) {
        out.id = part->part;
        out.tune = part->tune;
    }
}

} // namespace

BattleLoadoutRow garage_build_loadout(const Garages& garages, std::int32_t garage)
{
    BattleLoadoutRow row;
    row.f_00 = 0;
    for (BattleLoadoutRow::Part* part :
         {&row.body, &row.leg, &row.weapons[0], &row.weapons[1], &row.weapons[2], &row.weapons[3], &row.chip})
        *part = {-1, 0};
    for (std::int16_t& option : row.options)
        option = -1;
    row.color = 0;
    row.sticker = 0;
    if (garage < 0 || garage >= Garages::kBuilds)
        return row;
    const GarageBuild& build = garages.builds[std::size_t(garage)];
    loadout_part(row.body, garages, build.body);
    loadout_part(row.leg, garages, build.leg);
    // Weapons 0 and 1 are the arms, 2 and 3 the backs.
    loadout_part(row.weapons[0], garages, build.arm[0]);
    loadout_part(row.weapons[1], garages, build.arm[1]);
    loadout_part(row.weapons[2], garages, build.back[0]);
    loadout_part(row.weapons[3], garages, build.back[1]);
    loadout_part(row.chip, garages, build.chip);
    for (std::size_t k = 0; k < build.option.size(); ++k) {
        if (const OwnedPart* part = loadout_owned(garages, build.option[k]))
            row.options[k] = part->part;
    }
    row.color = build.color;
    row.sticker = build.sticker;
    return row;
}
