/*
 * Overwrites the start countdown with value, unchecked; no layout changes.
 */
#include "battle/hud/hud_layout_mode.h"

#include "battle/hud/battle_hud.h"

void hud_set_layout_mode(BattleHud& hud, std::int32_t value)
{
    hud.start_countdown = value;
}
