/*
 * Flattens a kept machine's save into the row and buttons a fight takes. Nothing is checked: a
 * save that did not read whole is copied all the same, and only read_ok tells the reader.
 */
#include "frontend/versus/vs_fight_machine.h"

#include <algorithm>

namespace {

BattleSlotEntry::Part vs_fight_part(const VsSave::Part& part)
{
    return BattleSlotEntry::Part{part.row, part.tune, 0};
}

} // namespace

FightKeptMachine vs_fight_machine(const VsSave& save)
{
    FightKeptMachine machine;
    machine.read_ok = save.valid;
    BattleSlotEntry& row = machine.row;
    row.body = vs_fight_part(save.body);
    row.leg = vs_fight_part(save.leg);
    // The save's count bounds the loop, so the row must have room for as many weapons.
    for (std::size_t w = 0; w < save.weapons.size(); ++w)
        row.weapons[w] = vs_fight_part(save.weapons[w]);
    row.chip = vs_fight_part(save.chip);
    row.color = save.colour;
    row.sticker = save.sticker;
    std::copy(save.option.begin(), save.option.end(), row.options);
    row.player = -1;
    std::copy(save.buttons.begin(), save.buttons.end(), machine.buttons.begin());
    return machine;
}
